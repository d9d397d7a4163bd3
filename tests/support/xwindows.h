// What the X server shows and what a user's mouse does there, for tests of the real programs on a
// display: the shown top-level windows of a process with the titles the window system has for them
// (_NET_WM_NAME) and their placement, and clicks, keys and drags as real input events. Uses the
// tools xdotool, xprop and xwininfo (packages xdotool and x11-utils).
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

class QProcess;

#include <memory>
#include <optional>
#include <ostream>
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

// A shown window whose title is exactly Title (WM_NAME or _NET_WM_NAME), for programs that do not
// name their process on their windows (xmessage); 0 when none is shown.
quint64 XShownWindowTitled(const QString &title);

// The title the window system shows for the window (_NET_WM_NAME); null when it has none.
QString XWindowTitle(quint64 window);

// A left click at the screen point, sent as input through the X server.
bool ClickAt(const QPoint &point);
// Whether no client holds the pointer grabbed now (a grab of the test's own is granted, and let go
// at once). A window manager holds it a moment after a click on a title bar, to tell a click from
// a double click or a drag, and the next click anywhere goes to it meanwhile, not to the window
// under the pointer; no user clicks elsewhere that fast. Ask after the window manager has taken
// the click (its grab starts as it does).
bool XPointerFree();

// Where a top-level window lies on the screen as the X server has it: the inside (the client
// window) and the window manager's frame around it (_NET_FRAME_EXTENTS; no margins while the
// window manager has not framed it yet). Nothing when the window is gone.
struct TXPlacement {
    QRect Inside;
    QMargins Frame;
    bool Framed = false;   // the window manager has set the frame's extents
    bool Viewable = false; // mapped, and so are its ancestors
    QRect FrameRect() const { return Inside.marginsAdded(Frame); }
};
std::optional<TXPlacement> XPlacement(quint64 window);
// The placement of a window shown in its frame (viewable, and framed by the window manager);
// nothing before.
std::optional<TXPlacement> XFramedPlacement(quint64 window);

// The stacking of the screen as the X server has it (the root window's children in XQueryTree
// order, the bottom one first; under a window manager these are its frames and the windows it
// does not manage, such as menus):
// - the root's child that holds Window (its frame once a window manager framed it, else the
//   window itself); 0 when the window is gone;
// - the top-most viewable root child whose rectangle (border included) holds the screen point,
//   what the mouse meets there; 0 when none does.
// - whether the root's child that holds Upper lies above the one that holds Lower.
quint64 XTopLevelOf(quint64 window);
quint64 XTopWindowAt(const QPoint &point);
bool XStackedAbove(quint64 upper, quint64 lower);

// Whether the window manager shows the window maximised (_NET_WM_STATE holds both maximised states).
bool XMaximized(quint64 window);

// The names a property of atoms holds (_NET_WM_ALLOWED_ACTIONS, _NET_WM_STATE,
// _NET_WM_WINDOW_TYPE), in its order; none when the window has no such property.
QStringList XAtomNames(quint64 window, const QString &property);

// The window's state as the window manager keeps it (WM_STATE): "Normal", "Iconic" or
// "Withdrawn"; empty when it has none.
QString XWmState(quint64 window);

// Asks the window manager to minimise the window as a program does (WM_CHANGE_STATE to
// IconicState, xdotool's windowminimize).
bool MinimizeXWindow(quint64 window);

// Asks the window manager, as a pager does on the user's behalf, to add one or two states to the
// window's _NET_WM_STATE ("_NET_WM_STATE_HIDDEN"; both maximised states). Needs this program on
// the X display (the xcb platform).
bool AskXWindowState(quint64 window, const QString &state, const QString &second = QString());

// Asks the window manager to activate the window (raised and given the focus), as a user's click
// on it does, and waits until it has.
bool ActivateXWindow(quint64 window);

// The window the window manager has made active (_NET_ACTIVE_WINDOW); 0 for none.
quint64 XActiveWindow();

// Keys ("ctrl+s", "Return") pressed as a user presses them, through the X server: they go to the
// window that has the focus, whichever that is.
bool PressKeys(const QString &keys);

// Every window the window manager makes active while the spy lives, as xprop reports each change
// of _NET_ACTIVE_WINDOW (0 where none is active). A window active only for a moment is reported
// too, unless the next change came before xprop read the first.
class TXActiveWindowSpy {
public:
    TXActiveWindowSpy();
    ~TXActiveWindowSpy();
    TXActiveWindowSpy(const TXActiveWindowSpy &) = delete;
    TXActiveWindowSpy &operator=(const TXActiveWindowSpy &) = delete;

    bool Started() const;
    // The windows made active since the last call, in their order.
    std::vector<quint64> Take();

private:
    std::unique_ptr<QProcess> F_Xprop;
    QByteArray F_Pending; // the start of a line not yet ended
};

// Asks the window manager to activate the window, as a taskbar's button does, without waiting:
// the window manager may give the focus to another (a modal dialog of the window's).
bool AskToActivateXWindow(quint64 window);

// The X server's input focus given to the window by a client, past the window manager (as a
// program that takes the focus itself does), without waiting; and the window that has it now (0
// for none).
bool FocusXWindow(quint64 window);
quint64 XInputFocus();

// As a user's input through the X server: the window activated and Keys ("alt+F4") pressed; a
// double click at a point; the left button pressed at a point, the pointer moved (with the button
// held: a drag) and the button released.
bool PressKeysIn(quint64 window, const QString &keys);
bool DoubleClickAt(const QPoint &point);
bool PressMouseAt(const QPoint &point);
bool MoveMouseTo(const QPoint &point);
bool ReleaseMouse();

// Asks the window manager to move the top-level window to the screen point, as a user's drag would.
bool MoveXWindow(quint64 window, const QPoint &to);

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

// Positions, sizes and margins in test messages as x,y and w x h (found by gtest beside the Qt types).
inline void PrintTo(const QPoint &p, std::ostream *os) { *os << p.x() << "," << p.y(); }
inline void PrintTo(const QSize &s, std::ostream *os) { *os << s.width() << "x" << s.height(); }
inline void PrintTo(const QRect &r, std::ostream *os)
{
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}
inline void PrintTo(const QMargins &m, std::ostream *os)
{
    *os << "left " << m.left() << ", top " << m.top() << ", right " << m.right() << ", bottom " << m.bottom();
}

namespace testsupport {

// The sizes a window asks the window manager for (WM_NORMAL_HINTS): its smallest and its largest;
// nothing where it names none (or the window is gone).
struct TXSizeHints {
    std::optional<QSize> Minimum;
    std::optional<QSize> Maximum;
};
TXSizeHints XSizeHints(quint64 window);

} // namespace testsupport

#include <chrono>

namespace testsupport {

// What a pager's burst of requests met: how often it asked, and when (from the burst's start, by
// the test's clock) other programs asked the window manager to take a state off the window (EWMH
// _NET_WM_STATE removals, which reach every program that watches the root window's substructure).
struct TXStateBurst {
    int Asked = 0;
    std::vector<std::chrono::milliseconds> Removed;
};

// For Duration, asks the window manager, as a pager asks for the user, to add State (and Second)
// to the window: at once (unless the window shows State), and again each time the window stops
// showing it (its _NET_WM_STATE changes and lacks State, which it held). Uses a connection of its
// own.
TXStateBurst AskXWindowStateAgainAndAgain(quint64 window, const QString &state, const QString &second,
                                          std::chrono::milliseconds duration);

} // namespace testsupport

namespace testsupport {

// Turns the display's key repeat off, for every program on it: on a busy machine the X server can
// take long enough between a key's press and its release, as xdotool sends them, to repeat the key.
bool TurnOffXKeyRepeat();

} // namespace testsupport
