// What Pivora asks of the X server itself, beside the toolkit: its connection, atoms, and where a
// window's frame lies as the server has it (the toolkit's own idea of the frame can be off by the
// frame's size once a window has been hidden).
#pragma once

#include <QPoint>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <optional>

namespace pivora {

// The toolkit's connection to the X server; null on other platforms (offscreen).
xcb_connection_t *XConnection();

// The atom of the name; XCB_ATOM_NONE when the server did not answer.
xcb_atom_t Atom(xcb_connection_t *connection, const char *name);

// The screen point of the top left corner of the window's frame: the window's own corner, less
// the frame's left and top (_NET_FRAME_EXTENTS) where the window manager framed it. Nothing for a
// window that is not mapped, or without an X server.
std::optional<QPoint> XFrameCorner(quint64 window);

} // namespace pivora
