// The calculator's window across restarts of the real program under a window manager: it comes
// back exactly where it was left (the frame's corner where the settings put it, the inside at the
// size they hold), round after round, also after the user dragged it or maximised it. Positions
// are read from the X server; the program is closed as a user does (Alt+F4 to the window manager).
#include "platform/inifile.h"
#include "programenv.h"
#include "support/modalwatch.h"
#include "support/xwindows.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using testsupport::TScopedProgramFolders;
using testsupport::TXPlacement;
using testsupport::WaitUntil;

namespace {

// What the settings file holds of the window.
struct TStoredPlace {
    QPoint Corner;
    QSize Size;
    int State = 0;
};

class Restart : public testsupport::TXDisplayTest {
protected:
    void TearDown() override
    {
        if (Program.state() != QProcess::NotRunning) {
            Program.kill();
            Program.waitForFinished(10000);
        }
    }

    // Starts the program and waits until its main window is shown, framed and still.
    void Start()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        Program.setProcessEnvironment(env);
        Program.start(QCoreApplication::applicationDirPath() + "/pivora", QStringList());
        ASSERT_TRUE(Program.waitForStarted(10000)) << "the calculator did not start";
        Window = 0;
        ASSERT_TRUE(WaitUntil(
            [&] {
                for (const testsupport::TShownWindow &w : testsupport::ShownWindows(Program.processId()))
                    if (w.Title == QStringLiteral("Pivora - [Untitled]"))
                        Window = w.Id;
                return Window != 0;
            },
            60s))
            << "the calculator's window was not shown";
        ASSERT_TRUE(Settle()) << "the window manager did not frame the window";
    }

    // Waits until the window is framed and lies where it lay 100 ms before.
    bool Settle()
    {
        std::optional<TXPlacement> last;
        return WaitUntil(
            [&] {
                const std::optional<TXPlacement> now = testsupport::XPlacement(Window);
                const bool still = now && now->Framed && last && now->Inside == last->Inside &&
                                   now->Frame == last->Frame;
                last = now;
                if (!still)
                    QThread::msleep(100);
                return still;
            },
            60s);
    }

    TXPlacement Placement()
    {
        const std::optional<TXPlacement> placement = testsupport::XPlacement(Window);
        EXPECT_TRUE(placement.has_value()) << "the window is gone";
        return placement.value_or(TXPlacement());
    }

    // Closes the program with Alt+F4, as a user does, and waits until it has ended.
    void Close()
    {
        ASSERT_TRUE(testsupport::PressKeysIn(Window, QStringLiteral("alt+F4")));
        ASSERT_TRUE(Program.waitForFinished(60000)) << "the calculator did not end on Alt+F4";
        EXPECT_EQ(Program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(Program.exitCode(), 0);
    }

    TStoredPlace Stored() const
    {
        const platform::TIniFile ini(Folders.AppData() + "Pivora.cfg");
        const QString section = QStringLiteral("Main Window");
        return {QPoint(ini.ReadInteger(section, QStringLiteral("Left"), -1),
                       ini.ReadInteger(section, QStringLiteral("Top"), -1)),
                QSize(ini.ReadInteger(section, QStringLiteral("Width"), -1),
                      ini.ReadInteger(section, QStringLiteral("Height"), -1)),
                ini.ReadInteger(section, QStringLiteral("Window State"), -1)};
    }

    // Drags the window by its title bar until its frame's corner lies at Corner. The window
    // manager moves the window with the pointer once it takes the press as a drag, which it may
    // do a few pointer moves late: the pointer goes on by what is missing until the frame is
    // there (and back when it went too far).
    bool DragTo(const QPoint &corner)
    {
        QPoint pointer = TitleBar();
        if (!testsupport::PressMouseAt(pointer))
            return false;
        // A pointer move is made at once, then when the window has followed the last one or
        // seems not to follow it at all.
        constexpr int kPatience = 5;
        int unmoved = kPatience;
        QPoint last = Placement().FrameRect().topLeft();
        const bool there = WaitUntil(
            [&] {
                const QPoint now = Placement().FrameRect().topLeft();
                if (now == corner)
                    return true;
                if (now != last || ++unmoved > kPatience) {
                    unmoved = 0;
                    pointer += corner - now;
                    testsupport::MoveMouseTo(pointer);
                }
                last = now;
                QThread::msleep(50);
                return false;
            },
            30s);
        return testsupport::ReleaseMouse() && there;
    }

    // The middle of the window's title bar.
    QPoint TitleBar()
    {
        const TXPlacement p = Placement();
        return QPoint(p.FrameRect().center().x(), p.FrameRect().top() + p.Frame.top() / 2);
    }

    TScopedProgramFolders Folders;
    QProcess Program;
    quint64 Window = 0;
};

TEST_F(Restart, TheWindowComesBackWhereItWasLeft)
{
    // Five rounds: the first at the first start's place, each further one where the last ended.
    QPoint corner(100, 50);
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NO_FATAL_FAILURE(Start());
        const TXPlacement shown = Placement();
        EXPECT_EQ(shown.FrameRect().topLeft(), corner);
        if (round > 1) {
            EXPECT_EQ(shown.Inside.size(), Stored().Size);
        }
        ASSERT_NO_FATAL_FAILURE(Close());
        const TStoredPlace stored = Stored();
        EXPECT_EQ(stored.Corner, corner);
        EXPECT_EQ(stored.Size, shown.Inside.size());
        EXPECT_EQ(stored.State, 0);
    }

    // Dragged by its title bar to 150, 120 (the whole frame on the screen): it comes back there.
    const QPoint kDragged(150, 120);
    ASSERT_NO_FATAL_FAILURE(Start());
    const QSize size = Placement().Inside.size();
    ASSERT_TRUE(DragTo(kDragged)) << "the window could not be dragged; its frame is at "
                                          << testing::PrintToString(Placement().FrameRect().topLeft());
    ASSERT_NO_FATAL_FAILURE(Close());
    EXPECT_EQ(Stored().Corner, kDragged);
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Placement().FrameRect().topLeft(), kDragged);
    EXPECT_EQ(Placement().Inside.size(), size);

    // Maximised with a double click on the title bar: it comes back maximised, and restored it
    // lies where it lay before.
    ASSERT_TRUE(testsupport::DoubleClickAt(TitleBar()));
    ASSERT_TRUE(WaitUntil([&] { return testsupport::XMaximized(Window); }, 10s)) << "the window was not maximised";
    ASSERT_TRUE(Settle());
    const QRect maximized = Placement().Inside;
    ASSERT_NO_FATAL_FAILURE(Close());
    EXPECT_EQ(Stored().State, 2);
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_TRUE(testsupport::XMaximized(Window));
    EXPECT_EQ(Placement().Inside, maximized);
    ASSERT_TRUE(testsupport::DoubleClickAt(TitleBar()));
    ASSERT_TRUE(WaitUntil([&] { return !testsupport::XMaximized(Window); }, 10s)) << "the window stays maximised";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Placement().FrameRect().topLeft(), kDragged);
    EXPECT_EQ(Placement().Inside.size(), size);
    ASSERT_NO_FATAL_FAILURE(Close());
    EXPECT_EQ(Stored().State, 0);
    EXPECT_EQ(Stored().Corner, kDragged);
    EXPECT_EQ(Stored().Size, size);
}

// A place in the settings whose window would reach past the screen's corner: the whole frame,
// title bar and borders counted, is kept within the screen's available area, and the window
// comes back there after a restart.
TEST_F(Restart, TheWholeFrameIsKeptOnTheScreen)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    {
        ASSERT_TRUE(QDir().mkpath(Folders.AppData()));
        platform::TIniFile ini(Folders.AppData() + "Pivora.cfg");
        const QString section = QStringLiteral("Main Window");
        ini.WriteInteger(section, QStringLiteral("Left"), area.right() - 20);
        ini.WriteInteger(section, QStringLiteral("Top"), area.bottom() - 20);
        ini.WriteInteger(section, QStringLiteral("Width"), 1000);
        ini.WriteInteger(section, QStringLiteral("Height"), 1000);
        ini.WriteInteger(section, QStringLiteral("Window State"), 0);
        ASSERT_TRUE(ini.UpdateFile());
    }
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NO_FATAL_FAILURE(Start());
        // The program fits the place again once the window manager has framed the window, which a
        // busy program does a while after the frame first holds still.
        TXPlacement shown;
        const bool inside = WaitUntil(
            [&] {
                shown = Placement();
                return !shown.Frame.isNull() && area.contains(shown.FrameRect());
            },
            30s);
        ASSERT_FALSE(shown.Frame.isNull()) << "the window has no frame";
        EXPECT_TRUE(inside) << "the frame lies at " << testing::PrintToString(shown.FrameRect())
                            << ", the screen's area is " << testing::PrintToString(area);
        ASSERT_TRUE(Settle());
        shown = Placement();
        // Moved in as far as needed, no further, at the size asked for.
        EXPECT_EQ(shown.FrameRect().bottomRight(), area.bottomRight());
        EXPECT_EQ(shown.Inside.size(), QSize(1000, 1000));
        ASSERT_NO_FATAL_FAILURE(Close());
        EXPECT_EQ(Stored().Corner, shown.FrameRect().topLeft());
        EXPECT_EQ(Stored().Size, QSize(1000, 1000));
    }
}

} // namespace

int main(int argc, char **argv) { return testsupport::RunXDisplayTests(argc, argv); }
