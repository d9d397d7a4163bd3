/*
 * Talks to the X server directly over the toolkit's own XCB connection, for what the toolkit's
 * view of windows lacks or gets wrong. Every query sends its request and waits for the reply at
 * once, and TReply frees each reply. RootValues reads root-window properties as arrays of 32-bit
 * values. Each request to the window manager is a client message or configure request sent to the
 * root window and flushed. The functions that fetch the connection themselves answer nothing or
 * false when there is none.
 */
#include "pivora/ui/x11.h"

#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace pivora {

namespace {
// XCB hands back each reply in memory the caller must release with free(); with this deleter a
// unique_ptr does that on every return path.
struct TFreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename T> using TReply = std::unique_ptr<T, TFreeReply>;

// The root of the first screen the connection's setup lists; every root-window query and message
// here goes to it.
xcb_window_t Root(xcb_connection_t *connection)
{
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    return screen ? screen->root : xcb_window_t{XCB_NONE};
}

// The root window's property as a list of 32-bit values of the type.
std::vector<uint32_t> RootValues(xcb_connection_t *connection, const char *property, xcb_atom_t type)
{
    const xcb_atom_t atom = Atom(connection, property);
    if (atom == XCB_ATOM_NONE)
        return {};
    // Asks for at most 4096 32-bit units from offset 0, so a longer property comes back cut to its
    // first 4096 values.
    const TReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, Root(connection), atom, type, 0, 4096), nullptr));
    // An absent property comes back with format 0 and type none, so it reads as empty, like a
    // failed request or a value of another type.
    if (!reply || reply->format != 32 || reply->type != type)
        return {};
    const auto *values = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    // The value length is counted in bytes, hence the division by four for 32-bit items.
    return std::vector<uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

void SendToRoot(xcb_connection_t *connection, const xcb_client_message_event_t &message)
{
    // Sent to the root with the substructure masks and propagation off, the event reaches the
    // client that selects substructure redirect there, which is the window manager.
    xcb_send_event(connection, 0, Root(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    // Flushed at once, since no reply is awaited that would push the request out.
    xcb_flush(connection);
}
} // namespace

xcb_connection_t *XConnection()
{
    // nativeInterface gives null when the application does not run on the xcb platform, and
    // qGuiApp is null before a QGuiApplication exists.
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t *connection, const char *name)
{
    // only_if_exists is 0, so the server creates the atom when the name is new; XCB_ATOM_NONE can
    // thus only come from a missing reply.
    const TReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Where the window's inside lies on the screen, as the X server has it; nothing for a window that is
// not mapped, or without an X server.
static std::optional<QPoint> XInsideCorner(quint64 window)
{
    xcb_connection_t *connection = XConnection();
    if (!connection || window == 0)
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window);
    const TReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr));
    // Only a viewable window has a place on the screen; an unmapped one, or one with an unmapped
    // ancestor, gets nothing.
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return std::nullopt;
    // Translating the window's own point (0, 0) into root coordinates gives its inside corner on
    // the screen, whatever frame surrounds it.
    const TReply<xcb_translate_coordinates_reply_t> corner(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, Root(connection), 0, 0), nullptr));
    if (!corner)
        return std::nullopt;
    return QPoint(corner->dst_x, corner->dst_y);
}

std::optional<QPoint> XFrameCorner(quint64 window)
{
    std::optional<QPoint> inside = XInsideCorner(window);
    if (!inside)
        return std::nullopt;
    xcb_connection_t *connection = XConnection();
    const auto id = static_cast<xcb_window_t>(window);
    QPoint at = *inside;
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    const TReply<xcb_get_property_reply_t> frame(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    // Example: an inside corner at (100, 130) with extents 4, 4, 26, 4 gives the frame corner (96,
    // 104). Without a readable property the inside corner itself is the answer.
    if (frame && frame->format == 32 && xcb_get_property_value_length(frame.get()) >= 16) {
        const auto *margins = static_cast<const uint32_t *>(xcb_get_property_value(frame.get())); // left, right, top, bottom
        at -= QPoint(static_cast<int>(margins[0]), static_cast<int>(margins[2]));
    }
    return at;
}

bool IsOurWindow(xcb_window_t window)
{
    // Made by Pivora's connection: its ids share the connection's base. So is a window Pivora has
    // just destroyed, which a window manager may still name as the active one for a while (a
    // dialog closed a moment ago).
    xcb_connection_t *connection = XConnection();
    if (window == XCB_NONE || window == XCB_INPUT_FOCUS_POINTER_ROOT || !connection)
        return false;
    const xcb_setup_t *setup = xcb_get_setup(connection);
    // A client's resource ids are its base plus bits only inside the mask, so clearing the mask
    // bits leaves the base for ours. Example: with base 0x04000000 and mask 0x001FFFFF, 0x04000123
    // is ours and 0x02A00005 is not.
    return (window & ~setup->resource_id_mask) == setup->resource_id_base;
}

bool XFocusIsOurs()
{
    xcb_connection_t *connection = XConnection();
    if (!connection)
        return false;
    const TReply<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    // The server's focus may be PointerRoot or none instead of a window; neither counts as ours.
    return reply && reply->focus != XCB_INPUT_FOCUS_POINTER_ROOT && IsOurWindow(reply->focus);
}

xcb_window_t XActiveWindow(xcb_connection_t *connection)
{
    const std::vector<uint32_t> active = RootValues(connection, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
    // The property's first value is the active window; an empty or absent property means none.
    return active.empty() ? xcb_window_t{XCB_NONE} : active.front();
}

std::vector<xcb_window_t> XClientStacking(xcb_connection_t *connection)
{
    // The window manager's list decides which windows count; their order comes from the root's
    // children instead.
    const std::vector<uint32_t> managed = RootValues(connection, "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
    const xcb_window_t root = Root(connection);
    // QueryTree lists the root's children bottom first, in the order the server stacks them.
    const TReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr));
    if (!tree)
        return {};
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    const xcb_window_t *childrenEnd = children + xcb_query_tree_children_length(tree.get());
    // The window's place among the root's children, bottom first: where the child it lies in is.
    const auto placeOf = [&](xcb_window_t window) -> std::ptrdiff_t {
        // Climbs from the client window through its parents, one round trip per level and at most
        // 16 levels, until it meets a child of the root, such as the frame a window manager
        // reparented it into; -1 when the window is gone or no such child turns up.
        for (int depth = 0; depth < 16 && window != XCB_NONE; ++depth) {
            const auto at = std::find(children, childrenEnd, window);
            if (at != childrenEnd)
                return at - children;
            const TReply<xcb_query_tree_reply_t> up(
                xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
            if (!up || up->parent == XCB_NONE)
                break;
            window = up->parent;
        }
        return -1;
    };
    std::vector<std::pair<std::ptrdiff_t, xcb_window_t>> placed;
    // A window that got no place is dropped here.
    for (const xcb_window_t window : managed)
        if (const std::ptrdiff_t place = placeOf(window); place >= 0)
            placed.emplace_back(place, window);
    // Stable: windows in one frame (none, as window managers frame them) keep the list's order.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<xcb_window_t> stacking;
    stacking.reserve(placed.size());
    for (const auto &[place, window] : placed)
        stacking.push_back(window);
    return stacking;
}

void AskXWindowStates(xcb_connection_t *connection, xcb_window_t window, bool add, xcb_atom_t first,
                      xcb_atom_t second)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom(connection, "_NET_WM_STATE");
    // The EWMH action: 1 adds the states, 0 removes them.
    message.data.data32[0] = add ? 1 : 0;
    // The two states to change; XCB_ATOM_NONE in the second leaves that slot unused.
    message.data.data32[1] = first;
    message.data.data32[2] = second;
    message.data.data32[3] = 2; // on the user's behalf
    SendToRoot(connection, message);
}

void AskXStackAbove(xcb_connection_t *connection, xcb_window_t window, xcb_window_t sibling)
{
    const xcb_atom_t restack = Atom(connection, "_NET_RESTACK_WINDOW");
    const std::vector<uint32_t> supported = RootValues(connection, "_NET_SUPPORTED", XCB_ATOM_ATOM);
    // The list of supported hints is read afresh on every call; a window manager that does not
    // name _NET_RESTACK_WINDOW gets the request below instead.
    if (restack != XCB_ATOM_NONE && std::find(supported.begin(), supported.end(), restack) != supported.end()) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = restack;
        message.data.data32[0] = 2; // on the user's behalf
        message.data.data32[1] = sibling;
        message.data.data32[2] = XCB_STACK_MODE_ABOVE;
        SendToRoot(connection, message);
        return;
    }
    // A synthetic ConfigureRequest sent to the root, handled by the window manager like a
    // program's own request for its framed window: stack Window directly above Sibling.
    xcb_configure_request_event_t request{};
    request.response_type = XCB_CONFIGURE_REQUEST;
    request.parent = Root(connection);
    request.window = window;
    request.sibling = sibling;
    request.stack_mode = XCB_STACK_MODE_ABOVE;
    request.value_mask = XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE;
    xcb_send_event(connection, 0, Root(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(connection);
}

void AskXActivation(xcb_connection_t *connection, xcb_window_t window)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom(connection, "_NET_ACTIVE_WINDOW");
    message.data.data32[0] = 2; // on the user's behalf
    // CurrentTime stands as the timestamp of the user action behind the activation.
    message.data.data32[1] = XCB_CURRENT_TIME;
    SendToRoot(connection, message);
}

} // namespace pivora
