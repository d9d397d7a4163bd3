#include "lumetra/ui/windowframe.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>

namespace lumetra {

namespace {

xcb_connection_t *XConnection()
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

struct TFreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename T> using TReply = std::unique_ptr<T, TFreeReply>;

// The atoms of the names, asked for together; 0 for a name the server did not answer.
template <std::size_t N>
std::array<xcb_atom_t, N> Atoms(xcb_connection_t *connection, const std::array<const char *, N> &names)
{
    std::array<xcb_intern_atom_cookie_t, N> cookies{};
    for (std::size_t i = 0; i < N; ++i)
        cookies[i] = xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(names[i])), names[i]);
    std::array<xcb_atom_t, N> atoms{};
    for (std::size_t i = 0; i < N; ++i) {
        const TReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookies[i], nullptr));
        atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    return atoms;
}

// A property's first 32-bit value of the type; nothing when the window has none.
std::optional<uint32_t> FirstValue(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property,
                                   xcb_atom_t type)
{
    const TReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, 1), nullptr));
    if (!reply || reply->format != 32 || reply->type != type || xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    return *static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
}

QString WindowManagerName(xcb_connection_t *connection)
{
    const auto atoms = Atoms<3>(connection, {"_NET_SUPPORTING_WM_CHECK", "_NET_WM_NAME", "UTF8_STRING"});
    const xcb_setup_t *setup = xcb_get_setup(connection);
    const xcb_screen_iterator_t screens = setup ? xcb_setup_roots_iterator(setup) : xcb_screen_iterator_t{};
    if (!screens.data || atoms[0] == XCB_ATOM_NONE)
        return {};
    // The window manager's check window names itself too; a check window left by a window
    // manager that has ended is gone, and names nothing.
    const auto check = FirstValue(connection, screens.data->root, atoms[0], XCB_ATOM_WINDOW);
    if (!check || FirstValue(connection, *check, atoms[0], XCB_ATOM_WINDOW) != check)
        return {};
    const TReply<xcb_get_property_reply_t> name(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, *check, atoms[1], atoms[2], 0, 256), nullptr));
    if (!name || name->format != 8)
        return {};
    return QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(name.get())),
                             xcb_get_property_value_length(name.get()));
}

// The root window of the connection's first screen.
xcb_window_t Root(xcb_connection_t *connection)
{
    const xcb_setup_t *setup = xcb_get_setup(connection);
    const xcb_screen_iterator_t screens = setup ? xcb_setup_roots_iterator(setup) : xcb_screen_iterator_t{};
    return screens.data ? screens.data->root : xcb_window_t{XCB_NONE};
}

// Where the window's client area lies on the screen, as the X server has it; nothing when the
// window is gone.
std::optional<QPoint> ServerPosition(xcb_connection_t *connection, xcb_window_t window)
{
    const TReply<xcb_translate_coordinates_reply_t> reply(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, Root(connection), 0, 0), nullptr));
    if (!reply)
        return std::nullopt;
    return QPoint(reply->dst_x, reply->dst_y);
}

// The Motif hints' fields (flags, functions, decorations, input mode, status) and their bits.
constexpr uint32_t kMwmFunctions = 1u << 0;
constexpr uint32_t kMwmDecorations = 1u << 1;
constexpr uint32_t kMwmFunctionMove = 1u << 2;
constexpr uint32_t kMwmDecorationBorder = 1u << 1;
constexpr uint32_t kMwmDecorationTitle = 1u << 3;

// ICCCM's WM_STATE values.
constexpr uint32_t kNormal = 1;
constexpr uint32_t kIconic = 3;

// The atoms the keeper reads and asks for. ServerTime is the keeper's own: appending nothing to it
// on the window has the X server name its time in the property event.
enum TAtom : std::size_t {
    WmState,
    NetWmState,
    FrameExtents,
    MaximizedVert,
    MaximizedHorz,
    FullScreen,
    Modal,
    ActiveWindow,
    UserTimeWindow,
    UserTime,
    ServerTime,
    AtomCount
};
constexpr std::array<const char *, AtomCount> kAtomNames = {
    "WM_STATE", "_NET_WM_STATE", "_NET_FRAME_EXTENTS", "_NET_WM_STATE_MAXIMIZED_VERT",
    "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_MODAL", "_NET_ACTIVE_WINDOW",
    "_NET_WM_USER_TIME_WINDOW", "_NET_WM_USER_TIME", "_LUMETRA_SERVER_TIME"};
using TAtoms = std::array<xcb_atom_t, AtomCount>;

// Under openbox: the kinds that keep minimising and maximising out of the frame (see the header).
// Other window managers read the hints the toolkit writes from the window flags, but for a window
// with no title-bar buttons: the toolkit asks for the title bar by leaving the decorations out of
// the hints, which some (xfwm4) take for all of them, with the window menu's button; so it asks
// for the border and title alone.
void WriteFrameKind(xcb_connection_t *connection, xcb_window_t window, TFrameKind kind, bool openbox)
{
    enum { Type, Toolbar, Utility, Dialog, Normal, Motif };
    const auto atoms = Atoms<6>(connection, {"_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_TOOLBAR",
                                             "_NET_WM_WINDOW_TYPE_UTILITY", "_NET_WM_WINDOW_TYPE_DIALOG",
                                             "_NET_WM_WINDOW_TYPE_NORMAL", "_MOTIF_WM_HINTS"});
    for (const xcb_atom_t atom : atoms)
        if (atom == XCB_ATOM_NONE)
            return;
    if (openbox) {
        // Most wanted first; "normal" last, as the toolkit writes it.
        const std::array<xcb_atom_t, 3> types = {
            atoms[Toolbar], atoms[kind == TFrameKind::ToolWindow ? Utility : Dialog], atoms[Normal]};
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atoms[Type], XCB_ATOM_ATOM, 32,
                            static_cast<uint32_t>(types.size()), types.data());
    }
    if (kind == TFrameKind::NoButtons) {
        // Moved, not sized. Under openbox a border alone: it draws a title bar only with a close
        // button.
        const std::array<uint32_t, 5> hints = {
            kMwmFunctions | kMwmDecorations, kMwmFunctionMove,
            openbox ? kMwmDecorationBorder : kMwmDecorationBorder | kMwmDecorationTitle, 0, 0};
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atoms[Motif], atoms[Motif], 32,
                            static_cast<uint32_t>(hints.size()), hints.data());
    }
}

// What the window manager says of a window now: its WM_STATE, its frame's widths
// (_NET_FRAME_EXTENTS: left, right, top, bottom) and whether it shows it maximised (either way)
// or full-screen, and modal (_NET_WM_STATE).
struct TManagedState {
    std::optional<uint32_t> State;
    std::optional<QMargins> Frame;
    bool Maximised = false;
    bool FullScreen = false;
    bool Modal = false;
};

TManagedState ManagedState(xcb_connection_t *connection, xcb_window_t window, const TAtoms &atoms)
{
    const xcb_get_property_cookie_t asked[] = {
        xcb_get_property(connection, 0, window, atoms[WmState], atoms[WmState], 0, 1),
        xcb_get_property(connection, 0, window, atoms[FrameExtents], XCB_ATOM_CARDINAL, 0, 4),
        xcb_get_property(connection, 0, window, atoms[NetWmState], XCB_ATOM_ATOM, 0, 64)};
    TManagedState state;
    const TReply<xcb_get_property_reply_t> wmState(xcb_get_property_reply(connection, asked[0], nullptr));
    if (wmState && wmState->format == 32 && xcb_get_property_value_length(wmState.get()) >= 4)
        state.State = *static_cast<const uint32_t *>(xcb_get_property_value(wmState.get()));
    const TReply<xcb_get_property_reply_t> extents(xcb_get_property_reply(connection, asked[1], nullptr));
    if (extents && extents->format == 32 && extents->type == XCB_ATOM_CARDINAL &&
        xcb_get_property_value_length(extents.get()) >= 16) {
        const auto *e = static_cast<const uint32_t *>(xcb_get_property_value(extents.get()));
        state.Frame = QMargins(static_cast<int>(e[0]), static_cast<int>(e[2]), static_cast<int>(e[1]),
                               static_cast<int>(e[3]));
    }
    const TReply<xcb_get_property_reply_t> netState(xcb_get_property_reply(connection, asked[2], nullptr));
    if (netState && netState->format == 32 && netState->type == XCB_ATOM_ATOM) {
        const auto *values = static_cast<const xcb_atom_t *>(xcb_get_property_value(netState.get()));
        const int count = xcb_get_property_value_length(netState.get()) / 4;
        for (int i = 0; i < count; ++i) {
            state.Maximised |= values[i] == atoms[MaximizedVert] || values[i] == atoms[MaximizedHorz];
            state.FullScreen |= values[i] == atoms[FullScreen];
            state.Modal |= values[i] == atoms[Modal];
        }
    }
    return state;
}

// Sends the window manager an EWMH request about the window (to the root window, as EWMH has a
// program send them).
void SendToWindowManager(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t type,
                         const std::array<uint32_t, 5> &data)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    for (std::size_t i = 0; i < data.size(); ++i)
        message.data.data32[i] = data[i];
    xcb_send_event(connection, 0, Root(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
}

// Asks the window manager to add states to the window, or to take them off; for the program itself.
void AskStates(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t netWmState, bool add, xcb_atom_t first,
               xcb_atom_t second = XCB_ATOM_NONE)
{
    SendToWindowManager(connection, window, netWmState, {add ? 1u : 0u, first, second, 1, 0});
}

// Asks the window manager to activate the window, for the program itself, as of the server time At
// (a window manager that weighs activations by their time refuses one older than the user's last
// turn to another window).
void AskActivation(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t activeWindow, xcb_timestamp_t at)
{
    SendToWindowManager(connection, window, activeWindow, {1 /* a program */, at, XCB_NONE, 0, 0});
}

// The window the window manager names active (_NET_ACTIVE_WINDOW); none when it names none.
xcb_window_t NamedActive(xcb_connection_t *connection, xcb_atom_t activeWindow)
{
    return FirstValue(connection, Root(connection), activeWindow, XCB_ATOM_WINDOW).value_or(XCB_NONE);
}

// Tells the window manager not to give the window the focus when it maps it (EWMH: a user time of
// zero), on the window that holds the window's user time.
void MapWithoutFocus(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t userTimeWindow, xcb_atom_t userTime)
{
    const xcb_window_t holder = FirstValue(connection, window, userTimeWindow, XCB_ATOM_WINDOW).value_or(window);
    const uint32_t never = 0;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, holder, userTime, XCB_ATOM_CARDINAL, 32, 1, &never);
}

// One of the application's own windows.
bool OwnWindow(xcb_window_t window)
{
    const QWindowList windows = QGuiApplication::allWindows();
    return window != XCB_NONE && std::any_of(windows.begin(), windows.end(), [window](const QWindow *own) {
               return own->handle() && static_cast<xcb_window_t>(own->winId()) == window;
           });
}

// A focus event that tells of the focus entering or leaving the window itself: not one that only
// follows the pointer, nor the focus moving to or from a window inside it.
bool FocusOfTheWindow(const xcb_focus_in_event_t &focus)
{
    return focus.detail != XCB_NOTIFY_DETAIL_POINTER && focus.detail != XCB_NOTIFY_DETAIL_POINTER_ROOT &&
           focus.detail != XCB_NOTIFY_DETAIL_NONE && focus.detail != XCB_NOTIFY_DETAIL_INFERIOR;
}

// The milliseconds from one server time to a later one (the server's clock wraps after 49 days).
std::chrono::milliseconds ServerSpan(xcb_timestamp_t from, xcb_timestamp_t to)
{
    return std::chrono::milliseconds(static_cast<uint32_t>(to - from));
}

// How long a window shown again after a minimise is held at its place (the window manager's own
// move, if any, comes with its showing again).
constexpr std::chrono::milliseconds kHoldAfterMinimise(3000);

// A maximised or full-screen state is asked off at once each time the window shows it, but no more
// than kMaxStateRemovals times within kStateRemovalSpan: then the window leaves the state to the
// window manager until the window is next shown or activated, and asks it off then, under the same
// bound. A pager that asks for the state again whenever it goes (36 requests in 10 s under KWin)
// kept the window flickering between full screen and its own size, drawn anew at each change.
constexpr int kMaxStateRemovals = 3;
constexpr std::chrono::milliseconds kStateRemovalSpan(5000);

// A window whose maximised or full-screen state is asked off is not painted at that size: the
// toolkit would draw the whole screen's worth of it (the viewer's picture and the composing of its
// OpenGL view) for a state gone a moment later. Painting comes back when the window is at its own
// size again, when the state is left to the window manager, or at the latest after this time.
constexpr std::chrono::milliseconds kPaintHold(1000);

// A minimise the program saw within this time of it, by the X server's clock, it saw at once: a
// program that is not busy sees it within milliseconds, and the user has not turned to another
// program meanwhile. Later, the program was busy, and the user may have.
constexpr std::chrono::milliseconds kSeenAtOnce(1000);

// Writes the kind when the window is about to be shown: the show event comes before the window
// is mapped, and after every time the toolkit wrote its own kind (creating the window, or
// giving it a new parent). Watches what the window manager does to the window (see the header).
//
// The keys, read from the X server's events in their order: the window has them from a focus-in
// until, once it lost the focus, the window manager names another window active. A minimise takes
// the focus first and names the next active window after it, so a window minimised in between
// had the keys. Shown again, such a window asks the window manager to activate it (with the
// minimise's server time): when the program saw the minimise at once, or, seen later, while the
// window manager names none of another program's windows active. When the program was busy (saw
// the minimise late) and another program is active, the user may have turned to it (also to the
// very window the window manager handed the keys to, which leaves no trace): the window is shown
// again without the keys, and the user takes them back by clicking one of the program's windows.
class TFrameKeeper final : public QObject, public QAbstractNativeEventFilter {
public:
    TFrameKeeper(QWidget &window, TFrameKind kind) : QObject(&window), F_Window(window), F_Kind(kind)
    {
        window.installEventFilter(this);
        F_Hold.setSingleShot(true);
        F_Hold.callOnTimeout(this, [this] { F_Kept.reset(); });
        F_PaintHold.setSingleShot(true);
        F_PaintHold.callOnTimeout(this, &TFrameKeeper::ReleasePainting);
        if (xcb_connection_t *connection = XConnection()) {
            F_Atoms = Atoms<AtomCount>(connection, kAtomNames);
            QCoreApplication::instance()->installNativeEventFilter(this);
        }
    }
    ~TFrameKeeper() override
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
    }
    TFrameKeeper(const TFrameKeeper &) = delete;
    TFrameKeeper &operator=(const TFrameKeeper &) = delete;

    void Place(const TFramePlace &place)
    {
        xcb_connection_t *connection = XConnection();
        if (!connection) {
            F_Window.move(place(F_Window.frameGeometry().size()));
            return;
        }
        // The widths the window manager gives the frame now, else as it gave them last.
        if (F_Window.internalWinId()) {
            const TManagedState now = ManagedState(connection, XWindow(), F_Atoms);
            if (now.State == kNormal && now.Frame && !now.Maximised && !now.FullScreen)
                F_Frame = now.Frame;
        }
        const QMargins frame = F_Frame.value_or(QMargins());
        const QSize size = F_Window.size();
        const QPoint corner = place(size.grownBy(frame));
        F_Window.setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), size));
        F_Pending = F_Frame ? TFramePlace() : place;
    }

    QRect FrameGeometry() const
    {
        xcb_connection_t *connection = XConnection();
        const std::optional<QPoint> at =
            connection && F_Window.internalWinId() ? ServerPosition(connection, XWindow()) : std::nullopt;
        if (!at)
            return F_Window.frameGeometry();
        return QRect(*at, F_Window.size()).marginsAdded(F_Frame.value_or(QMargins()));
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // (The toolkit's own show and hide events, as a minimised window is hidden and shown again,
        // are no showing of the program's.)
        if (watched != &F_Window || !F_Window.isWindow() || event->spontaneous())
            return false;
        if (event->type() == QEvent::Show) {
            F_Pending = {};
            F_Kept.reset();
            F_Return.reset();
            LeaveStatesToManager(false);
            if (xcb_connection_t *connection = XConnection())
                WriteFrameKind(connection, static_cast<xcb_window_t>(F_Window.winId()), F_Kind,
                               WindowManagerName(connection).compare(u"Openbox", Qt::CaseInsensitive) == 0);
            // The window's handle is made anew when the window gets a new parent: looked at on
            // every showing.
            if (QWindow *handle = F_Window.windowHandle())
                connect(handle, &QWindow::visibleChanged, this, &TFrameKeeper::VisibleChanged, Qt::UniqueConnection);
        } else if (event->type() == QEvent::Hide) {
            ReleasePainting();
            F_Return.reset();
            F_Keys = TKeys::None;
        }
        return false;
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t" || !F_Window.isWindow() || !F_Window.isVisible() ||
            !F_Window.internalWinId())
            return false;
        auto *event = static_cast<xcb_generic_event_t *>(message);
        const xcb_window_t window = XWindow();
        switch (event->response_type & 0x7f) {
        case XCB_FOCUS_IN:
        case XCB_FOCUS_OUT: {
            // (A focus-out event has the focus-in event's fields.)
            const bool in = (event->response_type & 0x7f) == XCB_FOCUS_IN;
            FocusChanged(*static_cast<const xcb_focus_in_event_t *>(message), in);
            return false;
        }
        case XCB_CONFIGURE_NOTIFY: {
            auto *configure = static_cast<xcb_configure_notify_event_t *>(message);
            if (configure->window != window || configure->event != window)
                return false;
            // A new size may come before the state that gave it.
            if (configure->width != F_Window.width() || configure->height != F_Window.height())
                HoldPaintingForState();
            // The window manager's word on the place (see the header) taken from the server.
            if (event->response_type & 0x80)
                if (const auto at = ServerPosition(XConnection(), window)) {
                    configure->x = static_cast<int16_t>(at->x());
                    configure->y = static_cast<int16_t>(at->y());
                }
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto *property = static_cast<const xcb_property_notify_event_t *>(message);
            if (property->atom == F_Atoms[ActiveWindow] && property->window == Root(XConnection())) {
                // The window manager names another active window: a window that lost the focus
                // no longer has the keys.
                if (F_Keys == TKeys::Leaving)
                    F_Keys = TKeys::None;
                return false;
            }
            if (property->window != window)
                return false;
            if (property->atom == F_Atoms[ServerTime]) {
                if (property->state == XCB_PROPERTY_NEW_VALUE)
                    MinimiseSeenAt(property->time);
                return false;
            }
            if (property->atom != F_Atoms[WmState] && property->atom != F_Atoms[NetWmState] &&
                property->atom != F_Atoms[FrameExtents])
                return false;
            if (property->atom == F_Atoms[WmState] && property->state == XCB_PROPERTY_NEW_VALUE)
                WmStateChanged(property->time);
            if (property->atom == F_Atoms[NetWmState]) {
                ++F_StateShowings;
                // At once, before the toolkit takes in the new size that may come with the state.
                if (property->state == XCB_PROPERTY_NEW_VALUE)
                    HoldPaintingForState();
            }
            break;
        }
        default:
            return false;
        }
        // Once the toolkit has taken the event in.
        QMetaObject::invokeMethod(this, &TFrameKeeper::Check, Qt::QueuedConnection);
        return false;
    }

    // Without a window manager, no frame ever comes.
    bool Placed() const { return !F_Pending || !XConnection() || WindowManagerName(XConnection()).isEmpty(); }

private:
    // Whether the window has the keys (see the class).
    enum class TKeys { None, Held, Leaving };
    // A minimise being answered: its server time, whether the window had the keys then, how far
    // the answer has come (the server's time asked, to tell how late the program saw it; or shown
    // again, the window manager's word awaited), whether the window is to have the keys back, and
    // whether it was asked out of its modal state while it is shown again.
    struct TReturn {
        enum TStep { Timing, Shown };
        xcb_timestamp_t At = 0;
        bool HadKeys = false;
        TStep Step = Timing;
        bool Activate = false;
        bool Modal = false;
    };

    xcb_window_t XWindow() const { return static_cast<xcb_window_t>(F_Window.internalWinId()); }

    void FocusChanged(const xcb_focus_in_event_t &focus, bool in)
    {
        if (!FocusOfTheWindow(focus))
            return;
        if (focus.event == XWindow()) {
            if (!in) {
                if (F_Keys == TKeys::Held)
                    F_Keys = TKeys::Leaving;
                return;
            }
            // Activated: the keys came from another window (not back from a grab).
            const bool activated = F_Keys == TKeys::None && focus.mode != XCB_NOTIFY_MODE_UNGRAB;
            F_Keys = TKeys::Held;
            if (activated) {
                LeaveStatesToManager(false);
                QMetaObject::invokeMethod(this, &TFrameKeeper::Check, Qt::QueuedConnection);
            }
        }
    }

    void WmStateChanged(xcb_timestamp_t at)
    {
        xcb_connection_t *connection = XConnection();
        const std::optional<uint32_t> state = ManagedState(connection, XWindow(), F_Atoms).State;
        if (state == kIconic)
            Minimised(at);
        else if (state == kNormal && F_Return && F_Return->Step == TReturn::Shown)
            ShownAgain();
        else if (state == kNormal)
            F_Return.reset(); // shown again before the program answered (by the user)
    }

    // The window manager has minimised the window: its place is kept to be put back, and the
    // server's time asked, to tell whether the program saw the minimise at once.
    void Minimised(xcb_timestamp_t at)
    {
        if (F_Return && F_Return->Step == TReturn::Timing)
            return;
        xcb_connection_t *connection = XConnection();
        F_Hold.stop();
        if (!F_Kept)
            F_Kept = ServerPosition(connection, XWindow());
        // (Minimised again before it was shown again: it had the keys if it had them the first time.)
        const bool hadKeys = F_Keys != TKeys::None || (F_Return && F_Return->HadKeys);
        F_Return = TReturn{at, hadKeys, TReturn::Timing, false, false};
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, XWindow(), F_Atoms[ServerTime], XCB_ATOM_CARDINAL, 32,
                            0, nullptr);
        xcb_flush(connection);
    }

    // The server's time when the program answers the minimise (see the class). The window is
    // mapped again, which every window manager takes as the request to show it again.
    void MinimiseSeenAt(xcb_timestamp_t now)
    {
        if (!F_Return || F_Return->Step != TReturn::Timing)
            return;
        xcb_connection_t *connection = XConnection();
        const bool atOnce = ServerSpan(F_Return->At, now) <= kSeenAtOnce;
        const xcb_window_t active = atOnce ? XCB_NONE : NamedActive(connection, F_Atoms[ActiveWindow]);
        const bool noOtherActive = active == XCB_NONE || OwnWindow(active);
        F_Return->Step = TReturn::Shown;
        F_Return->Activate = F_Return->HadKeys && (atOnce || noOtherActive);
        if (!F_Return->Activate) {
            // Without the keys: xfwm4 gives the focus to a window it shows again unless it is told
            // not to, and to a modal dialog always, so the window is not modal until it is shown.
            MapWithoutFocus(connection, XWindow(), F_Atoms[UserTimeWindow], F_Atoms[UserTime]);
            F_Return->Modal = ManagedState(connection, XWindow(), F_Atoms).Modal;
            if (F_Return->Modal)
                AskStates(connection, XWindow(), F_Atoms[NetWmState], false, F_Atoms[Modal]);
        }
        xcb_map_window(connection, XWindow());
        xcb_flush(connection);
    }

    // Shown again after a minimise: modal again if it was, and activated when it is to have the
    // keys back.
    void ShownAgain()
    {
        xcb_connection_t *connection = XConnection();
        if (F_Return->Modal)
            AskStates(connection, XWindow(), F_Atoms[NetWmState], true, F_Atoms[Modal]);
        if (F_Return->Activate)
            AskActivation(connection, XWindow(), F_Atoms[ActiveWindow], F_Return->At);
        xcb_flush(connection);
        F_Return.reset();
    }

    // The window is hidden, before the window system is asked to unmap it: with the keys (also
    // while a key the window manager took, as Alt+F4, holds them), it asks for the activation of the
    // window it was opened from first, which the window manager then has when it sees this one go.
    void VisibleChanged(bool visible)
    {
        const QWindow *handle = F_Window.windowHandle();
        if (visible || !handle || F_Keys == TKeys::None)
            return;
        for (QWindow *from = handle->transientParent(); from; from = from->transientParent())
            if (from->isVisible()) {
                from->requestActivate();
                return;
            }
    }

    // The bound on asking a state off starts afresh (Left false), or is spent (true).
    void LeaveStatesToManager(bool left)
    {
        F_StatesLeft = left;
        F_Removals.clear();
    }

    // A maximised or full-screen state is asked off once each time the window shows it (each
    // change of its _NET_WM_STATE), within the bound. Whether to ask now.
    bool RemoveStatesNow()
    {
        if (!StateToBeRemoved()) {
            if (!F_StatesLeft && F_RemovedAt != F_StateShowings)
                LeaveStatesToManager(true);
            return false;
        }
        F_Removals.push_back(std::chrono::steady_clock::now());
        F_RemovedAt = F_StateShowings;
        return true;
    }

    // Whether the state the window shows now is to be asked off (see RemoveStatesNow).
    bool StateToBeRemoved()
    {
        if (F_StatesLeft || F_RemovedAt == F_StateShowings)
            return false;
        const auto now = std::chrono::steady_clock::now();
        while (!F_Removals.empty() && now - F_Removals.front() >= kStateRemovalSpan)
            F_Removals.pop_front();
        return static_cast<int>(F_Removals.size()) < kMaxStateRemovals;
    }

    // The window manager changed the window's states: painting is held (see kPaintHold) when a
    // maximised or full-screen state is to be asked off.
    void HoldPaintingForState()
    {
        const TManagedState now = ManagedState(XConnection(), XWindow(), F_Atoms);
        if (now.State != kNormal || !(now.Maximised || now.FullScreen) || !StateToBeRemoved())
            return;
        if (!F_PaintHeld) {
            F_PaintHeld = true;
            F_Window.setUpdatesEnabled(false);
        }
        F_PaintHold.start(kPaintHold);
    }

    void ReleasePainting()
    {
        if (!F_PaintHeld)
            return;
        F_PaintHeld = false;
        F_PaintHold.stop();
        F_Window.setUpdatesEnabled(true);
    }

    // What the window manager has done to the shown window: framed it (a placement made before the
    // frame was known is made again), shown it again after a minimise (put back where it was, if
    // it lies elsewhere), maximised it or made it full-screen (asked back).
    void Check()
    {
        xcb_connection_t *connection = XConnection();
        if (!connection || !F_Window.isVisible() || !F_Window.internalWinId())
            return;
        const TManagedState now = ManagedState(connection, XWindow(), F_Atoms);
        if (now.State != kNormal)
            return;
        if (now.Maximised || now.FullScreen) {
            if (RemoveStatesNow()) {
                if (now.Maximised)
                    AskStates(connection, XWindow(), F_Atoms[NetWmState], false, F_Atoms[MaximizedVert],
                              F_Atoms[MaximizedHorz]);
                if (now.FullScreen)
                    AskStates(connection, XWindow(), F_Atoms[NetWmState], false, F_Atoms[FullScreen]);
                xcb_flush(connection);
            } else if (F_StatesLeft) {
                // Left to the window manager: drawn at the size it gave.
                ReleasePainting();
            }
            return;
        }
        // Back in its own state: painted again once back at its own size.
        if (!F_PaintHeld)
            F_NormalSize = F_Window.size();
        else if (F_Window.size() == F_NormalSize)
            ReleasePainting();
        if (!now.Frame)
            return;
        F_Frame = now.Frame;
        const std::optional<QPoint> at = ServerPosition(connection, XWindow());
        if (!at)
            return;
        const QSize size = F_Window.size();
        if (F_Pending) {
            const QPoint corner = F_Pending(size.grownBy(*now.Frame));
            F_Pending = {};
            const QPoint client = corner + QPoint(now.Frame->left(), now.Frame->top());
            if (*at != client)
                F_Window.setGeometry(QRect(client, size));
        } else if (F_Kept) {
            if (!F_Hold.isActive())
                F_Hold.start(kHoldAfterMinimise);
            if (*at != *F_Kept)
                F_Window.setGeometry(QRect(*F_Kept, size));
        }
    }

    QWidget &F_Window;
    const TFrameKind F_Kind;
    TAtoms F_Atoms{};
    // The frame's widths as the window manager last gave them.
    std::optional<QMargins> F_Frame;
    // A placement made before the frame was known, made again once it is.
    TFramePlace F_Pending;
    // Where the client area lay when the window was minimised, held for a while after it is shown
    // again.
    std::optional<QPoint> F_Kept;
    QTimer F_Hold;
    TKeys F_Keys = TKeys::None;
    std::optional<TReturn> F_Return;
    // The changes of the window's _NET_WM_STATE seen, and the one whose state was asked off last;
    // when a maximised or full-screen state was asked off lately; whether the bound is spent.
    std::uint64_t F_StateShowings = 0;
    std::uint64_t F_RemovedAt = std::uint64_t(-1);
    std::deque<std::chrono::steady_clock::time_point> F_Removals;
    bool F_StatesLeft = false;
    // Painting held while a maximised or full-screen state is asked off (see kPaintHold), and the
    // window's size in its normal state.
    bool F_PaintHeld = false;
    QTimer F_PaintHold;
    QSize F_NormalSize;
};

TFrameKeeper *KeeperOf(const QWidget &window)
{
    for (QObject *child : window.children())
        if (auto *keeper = dynamic_cast<TFrameKeeper *>(child))
            return keeper;
    return nullptr;
}

} // namespace

void KeepFrame(QWidget &window, TFrameKind kind) { new TFrameKeeper(window, kind); }

void PlaceFrame(QWidget &window, const TFramePlace &place)
{
    if (TFrameKeeper *keeper = KeeperOf(window))
        keeper->Place(place);
    else
        window.move(place(window.frameGeometry().size()));
}

void PlaceFrame(QWidget &window, const QPoint &corner)
{
    PlaceFrame(window, [corner](const QSize &) { return corner; });
}

QRect FrameGeometry(const QWidget &window)
{
    const TFrameKeeper *keeper = KeeperOf(window);
    return keeper ? keeper->FrameGeometry() : window.frameGeometry();
}

bool FramePlaced(const QWidget &window)
{
    const TFrameKeeper *keeper = KeeperOf(window);
    return !keeper || keeper->Placed();
}

TFramePlace CentredOn(const QRect &area)
{
    return [area](const QSize &frame) {
        return QPoint(area.left() + (area.width() - frame.width()) / 2, area.top() + (area.height() - frame.height()) / 2);
    };
}

QString WindowManagerName()
{
    xcb_connection_t *connection = XConnection();
    return connection ? WindowManagerName(connection) : QString();
}

} // namespace lumetra
