/*
 * Asks the X server whether anyone owns the tray selection of the program's screen, which is how a
 * running tray makes itself known.
 */
#include "platform/x11/EmbeddingTray.h"

#include "platform/x11/Xcb.h"

#include <string>

bool EmbeddingTrayPresent()
{
    xcb_connection_t *connection = Xcb::Connection();
    if (!connection)
        return false;
    // The tray of the screen the program was given (":0.1" is screen 1).
    char *host = nullptr;
    int display = 0;
    int screen = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screen))
        std::free(host);
    // Screen 1 gives "_NET_SYSTEM_TRAY_S1".
    const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(screen);
    // The 1 asks for an existing atom only: a name never interned cannot have an owner.
    const auto atom = Xcb::Owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, uint16_t(name.size()), name.c_str()), nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return false;
    const auto owner = Xcb::Owned(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr));
    return owner && owner->owner != XCB_WINDOW_NONE;
}
