// What Pivora asks of the X server itself, beside the toolkit: its connection, atoms, where a
// window's frame lies as the server has it (the toolkit's own idea of the frame can be off by the
// frame's size once a window has been hidden), who has the focus and how the window manager
// stacks the windows now (the toolkit's idea of both is stale while Pivora is busy), and the
// requests a pager makes of the window manager (EWMH).
#pragma once

#include <QPoint>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <optional>
#include <vector>

namespace pivora {

// The toolkit's connection to the X server; null on other platforms (offscreen).
xcb_connection_t *XConnection();

// The atom of the name; XCB_ATOM_NONE when the server did not answer.
xcb_atom_t Atom(xcb_connection_t *connection, const char *name);

// The screen point of the top left corner of the window's frame: the window's own corner, less
// the frame's left and top (_NET_FRAME_EXTENTS) where the window manager framed it. Nothing for a
// window that is not mapped, or without an X server.
std::optional<QPoint> XFrameCorner(quint64 window);

// Whether the window is one of this program's: made by its X connection, shown or not, and also
// one destroyed a moment ago.
bool IsOurWindow(xcb_window_t window);

// The X server's input focus is on one of this program's windows now: not on another program's,
// nor on none. False without an X server.
bool XFocusIsOurs();

// The window the window manager has made active (_NET_ACTIVE_WINDOW); XCB_NONE for none.
xcb_window_t XActiveWindow(xcb_connection_t *connection);

// The windows the window manager manages (_NET_CLIENT_LIST_STACKING) as the X server stacks them
// now, the bottom one first: by where each one's top-level window (its frame) lies among the
// root's children. A window manager's list can disagree with the server (IceWM's can keep a
// window it laid on top of another under it for good), and the server's order is what the user
// sees. A window gone meanwhile is left out.
std::vector<xcb_window_t> XClientStacking(xcb_connection_t *connection);

// Asks the window manager, as a pager does on the user's behalf, to add a state or two to the
// window's _NET_WM_STATE, or to remove them (a second of XCB_ATOM_NONE for one).
void AskXWindowStates(xcb_connection_t *connection, xcb_window_t window, bool add, xcb_atom_t first,
                      xcb_atom_t second = XCB_ATOM_NONE);

// Asks the window manager to stack the window directly above Sibling, as a pager does: by
// _NET_RESTACK_WINDOW where the window manager names it among what it supports, else by the
// configure request a program sends for a window that the window manager has framed (ICCCM).
void AskXStackAbove(xcb_connection_t *connection, xcb_window_t window, xcb_window_t sibling);

// Asks the window manager to activate the window (another program's too), as a pager asks it on the
// user's behalf.
void AskXActivation(xcb_connection_t *connection, xcb_window_t window);

} // namespace pivora
