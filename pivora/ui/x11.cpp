#include "pivora/ui/x11.h"

#include <QGuiApplication>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace pivora {

namespace {
struct TFreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename T> using TReply = std::unique_ptr<T, TFreeReply>;
} // namespace

xcb_connection_t *XConnection()
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t *connection, const char *name)
{
    const TReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::optional<QPoint> XFrameCorner(quint64 window)
{
    xcb_connection_t *connection = XConnection();
    if (!connection || window == 0)
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window);
    const TReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr));
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE || !screen)
        return std::nullopt;
    const TReply<xcb_translate_coordinates_reply_t> corner(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, screen->root, 0, 0), nullptr));
    if (!corner)
        return std::nullopt;
    QPoint at(corner->dst_x, corner->dst_y);
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    const TReply<xcb_get_property_reply_t> frame(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (frame && frame->format == 32 && xcb_get_property_value_length(frame.get()) >= 16) {
        const auto *margins = static_cast<const uint32_t *>(xcb_get_property_value(frame.get())); // left, right, top, bottom
        at -= QPoint(static_cast<int>(margins[0]), static_cast<int>(margins[2]));
    }
    return at;
}

} // namespace pivora
