// What Pivora asks of the X server itself, beside the toolkit: its connection and atoms.
#pragma once

#include <xcb/xcb.h>

namespace pivora {

// The toolkit's connection to the X server; null on other platforms (offscreen).
xcb_connection_t *XConnection();

// The atom of the name; XCB_ATOM_NONE when the server did not answer.
xcb_atom_t Atom(xcb_connection_t *connection, const char *name);

} // namespace pivora
