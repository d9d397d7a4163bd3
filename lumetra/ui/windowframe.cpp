#include "lumetra/ui/windowframe.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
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

// The atoms the keeper reads and asks for.
enum TAtom : std::size_t {
    WmState,
    NetWmState,
    FrameExtents,
    MaximizedVert,
    MaximizedHorz,
    FullScreen,
    AtomCount
};
constexpr std::array<const char *, AtomCount> kAtomNames = {
    "WM_STATE", "_NET_WM_STATE", "_NET_FRAME_EXTENTS", "_NET_WM_STATE_MAXIMIZED_VERT",
    "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_FULLSCREEN"};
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
// or full-screen (_NET_WM_STATE).
struct TManagedState {
    std::optional<uint32_t> State;
    std::optional<QMargins> Frame;
    bool Maximised = false;
    bool FullScreen = false;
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
        }
    }
    return state;
}

// Asks the window manager, as EWMH has a program ask, to take states off the window.
void RemoveStates(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t netWmState, xcb_atom_t first,
                  xcb_atom_t second)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = netWmState;
    message.data.data32[0] = 0; // remove
    message.data.data32[1] = first;
    message.data.data32[2] = second;
    message.data.data32[3] = 1; // from the program itself
    xcb_send_event(connection, 0, Root(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
}

// How long a window shown again after a minimise is held at its place (the window manager's own
// move, if any, comes with its showing again), and how often a state the window manager keeps is
// asked off again.
constexpr std::chrono::milliseconds kHoldAfterMinimise(3000);
constexpr std::chrono::milliseconds kAskAgain(500);
constexpr int kAskTimes = 20;

// Writes the kind when the window is about to be shown: the show event comes before the window
// is mapped, and after every time the toolkit wrote its own kind (creating the window, or
// giving it a new parent). Watches what the window manager does to the window (see the header).
class TFrameKeeper final : public QObject, public QAbstractNativeEventFilter {
public:
    TFrameKeeper(QWidget &window, TFrameKind kind) : QObject(&window), F_Window(window), F_Kind(kind)
    {
        window.installEventFilter(this);
        F_Hold.setSingleShot(true);
        F_Hold.callOnTimeout(this, [this] { F_Kept.reset(); });
        F_AskAgain.setSingleShot(true);
        F_AskAgain.callOnTimeout(this, [this] { Check(); });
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
        if (watched != &F_Window || !F_Window.isWindow())
            return false;
        if (event->type() == QEvent::Show) {
            F_Pending = {};
            F_Kept.reset();
            F_Asked = 0;
            if (xcb_connection_t *connection = XConnection())
                WriteFrameKind(connection, static_cast<xcb_window_t>(F_Window.winId()), F_Kind,
                               WindowManagerName(connection).compare(u"Openbox", Qt::CaseInsensitive) == 0);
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
        case XCB_CONFIGURE_NOTIFY: {
            auto *configure = static_cast<xcb_configure_notify_event_t *>(message);
            if (configure->window != window || configure->event != window)
                return false;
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
            if (property->window != window ||
                (property->atom != F_Atoms[WmState] && property->atom != F_Atoms[NetWmState] &&
                 property->atom != F_Atoms[FrameExtents]))
                return false;
            if (property->atom == F_Atoms[WmState] && property->state == XCB_PROPERTY_NEW_VALUE)
                ShowAgainWhenMinimised();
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
    xcb_window_t XWindow() const { return static_cast<xcb_window_t>(F_Window.internalWinId()); }

    // A minimised window mapped again, which every window manager takes as the request to show it
    // again; its place kept to be put back.
    void ShowAgainWhenMinimised()
    {
        xcb_connection_t *connection = XConnection();
        if (ManagedState(connection, XWindow(), F_Atoms).State != kIconic)
            return;
        F_Hold.stop();
        if (!F_Kept)
            F_Kept = ServerPosition(connection, XWindow());
        xcb_map_window(connection, XWindow());
        xcb_flush(connection);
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
            if (now.Maximised)
                RemoveStates(connection, XWindow(), F_Atoms[NetWmState], F_Atoms[MaximizedVert], F_Atoms[MaximizedHorz]);
            if (now.FullScreen)
                RemoveStates(connection, XWindow(), F_Atoms[NetWmState], F_Atoms[FullScreen], XCB_ATOM_NONE);
            xcb_flush(connection);
            // Asked again while the window manager keeps the state.
            if (F_Asked++ < kAskTimes)
                F_AskAgain.start(kAskAgain);
            return;
        }
        F_Asked = 0;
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
    // How often a maximised or full-screen state has been asked off in a row.
    int F_Asked = 0;
    QTimer F_AskAgain;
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
