#include "lumetra/ui/windowframe.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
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

xcb_atom_t Atom(xcb_connection_t *connection, const char *name) { return Atoms<1>(connection, {name})[0]; }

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

// The Motif hints' fields (flags, functions, decorations, input mode, status) and their bits.
constexpr uint32_t kMwmFunctions = 1u << 0;
constexpr uint32_t kMwmDecorations = 1u << 1;
constexpr uint32_t kMwmFunctionMove = 1u << 2;
constexpr uint32_t kMwmDecorationBorder = 1u << 1;
constexpr uint32_t kMwmDecorationTitle = 1u << 3;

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

// Writes the kind when the window is about to be shown: the show event comes before the window
// is mapped, and after every time the toolkit wrote its own kind (creating the window, or
// giving it a new parent). Maps the window again when the window manager has minimised it
// (ICCCM: WM_STATE Iconic), which every window manager takes as the request to show it again.
class TFrameKeeper final : public QObject, public QAbstractNativeEventFilter {
public:
    TFrameKeeper(QWidget &window, TFrameKind kind) : QObject(&window), F_Window(window), F_Kind(kind)
    {
        window.installEventFilter(this);
        if (xcb_connection_t *connection = XConnection()) {
            F_WmState = Atom(connection, "WM_STATE");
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

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &F_Window && event->type() == QEvent::Show && F_Window.isWindow())
            if (xcb_connection_t *connection = XConnection())
                WriteFrameKind(connection, static_cast<xcb_window_t>(F_Window.winId()), F_Kind,
                               WindowManagerName(connection).compare(u"Openbox", Qt::CaseInsensitive) == 0);
        return false;
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t" || !F_Window.isWindow() || !F_Window.isVisible() ||
            !F_Window.internalWinId())
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *property = static_cast<const xcb_property_notify_event_t *>(message);
        const auto window = static_cast<xcb_window_t>(F_Window.internalWinId());
        if (property->window != window || property->state != XCB_PROPERTY_NEW_VALUE)
            return false;
        xcb_connection_t *connection = XConnection();
        constexpr uint32_t kIconic = 3;
        if (!connection || F_WmState == XCB_ATOM_NONE || property->atom != F_WmState ||
            FirstValue(connection, window, F_WmState, F_WmState) != kIconic)
            return false;
        xcb_map_window(connection, window);
        xcb_flush(connection);
        return false;
    }

private:
    QWidget &F_Window;
    const TFrameKind F_Kind;
    xcb_atom_t F_WmState = XCB_ATOM_NONE;
};

} // namespace

void KeepFrame(QWidget &window, TFrameKind kind) { new TFrameKeeper(window, kind); }

QString WindowManagerName()
{
    xcb_connection_t *connection = XConnection();
    return connection ? WindowManagerName(connection) : QString();
}

} // namespace lumetra
