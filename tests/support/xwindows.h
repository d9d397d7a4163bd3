// What the X server shows and what a user's mouse does there, for tests of the real programs on a
// display: the shown top-level windows of a process with the titles the window system has for them
// (_NET_WM_NAME), and clicks as real input events. Uses the tools xdotool and xprop (packages
// xdotool and x11-utils).
#pragma once

#include <QPoint>
#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace testsupport {

// Why these tests cannot run here (a tool missing), or null.
const char *MissingXTools();

struct TShownWindow {
    quint64 Id = 0;
    QString Title; // _NET_WM_NAME
};

// The windows of process Pid that are mapped and viewable now.
std::vector<TShownWindow> ShownWindows(qint64 pid);

// The title the window system shows for the window (_NET_WM_NAME); null when it has none.
QString XWindowTitle(quint64 window);

// A left click at the screen point, sent as input through the X server.
bool ClickAt(const QPoint &point);

// The main() of a test program built on TXDisplayTest: Google Test, the platform (xcb where the
// display opens; else the tests skip, saying why), the application, the tests.
int RunXDisplayTests(int argc, char **argv);

// The fixture of tests that run real programs on the X display: skipped, saying why, without a
// display, and failed when a tool is missing.
class TXDisplayTest : public ::testing::Test {
public:
    // Why there is no display, or null; set by the test program's main().
    static inline const char *NoDisplay = nullptr;

protected:
    void SetUp() override
    {
        if (NoDisplay)
            GTEST_SKIP() << "no display: " << NoDisplay;
        if (const char *missing = MissingXTools())
            FAIL() << missing << " (scripts/deps.sh installs it)";
    }
};

} // namespace testsupport
