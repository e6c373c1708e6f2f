/*
 * Asks the X server directly about window positions, sizes and states. Each query gets the
 * connection, sends a request and waits for its reply; without a connection or a needed reply the
 * public functions return nullopt. Sizes and positions are converted from device pixels to Qt's
 * logical ones.
 */
#include "platform/x11/ScreenPosition.h"

#include "platform/x11/Xcb.h"

#include <QWindow>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using Xcb::Owned;

xcb_connection_t *Connection(const QWindow &window)
{
    // A window without a platform window is turned away here, because calling winId() on it would
    // create one.
    return window.handle() ? Xcb::Connection() : nullptr;
}

Xcb::ReplyPtr<xcb_get_geometry_reply_t> Geometry(xcb_connection_t *connection, const QWindow &window)
{
    return Owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, xcb_window_t(window.winId())), nullptr));
}

xcb_atom_t Atom(xcb_connection_t *connection, const char *name)
{
    // Looks the name up without creating it; XCB_ATOM_NONE means that the server does not know it
    // or did not reply.
    const auto reply = Owned(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

std::optional<QPoint> ClientOriginOnScreen(const QWindow &window)
{
    xcb_connection_t *connection = Connection(window);
    if (!connection)
        return std::nullopt;
    const auto id = xcb_window_t(window.winId());
    const auto geometry = Geometry(connection, window);
    if (!geometry)
        return std::nullopt;
    // Translates the window's own (0,0) into root coordinates, which works however deep the window
    // manager has nested it.
    const auto origin = Owned(
        xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr));
    if (!origin)
        return std::nullopt;
    // The server counts device pixels.
    return QPoint(origin->dst_x, origin->dst_y) / window.devicePixelRatio();
}

std::optional<QSize> ClientSizeOnScreen(const QWindow &window)
{
    xcb_connection_t *connection = Connection(window);
    if (!connection)
        return std::nullopt;
    const auto geometry = Geometry(connection, window);
    if (!geometry)
        return std::nullopt;
    // Rounded to whole units: 801 device pixels at ratio 2 are 400.5, so 401.
    return (QSizeF(geometry->width, geometry->height) / window.devicePixelRatio()).toSize();
}

std::optional<bool> WindowStateHolds(const QWindow &window, const char *state)
{
    xcb_connection_t *connection = Connection(window);
    if (!connection)
        return std::nullopt;
    const xcb_atom_t wanted = Atom(connection, state);
    const auto reply = Owned(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, xcb_window_t(window.winId()), Atom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM,
                         0, 64),
        nullptr));
    // No reply means unknown, nullopt; a window without the property gives an empty list and so
    // false.
    if (!reply)
        return std::nullopt;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 bytes are 3 atoms. The request above reads at most 64.
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return wanted != XCB_ATOM_NONE && std::find(atoms, atoms + count, wanted) != atoms + count;
}

namespace {

// A property's 32-bit values, at most 'count' of them.
std::vector<uint32_t> Values(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                             uint32_t count)
{
    const auto reply = Owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, false, window, property, type, 0, count), nullptr));
    // A missing property is answered with format 0. Only format 32 may be read as an array of
    // uint32_t.
    if (!reply || reply->format != 32)
        return {};
    const auto *values = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

} // namespace

// Reads the active window from the root window, then looks for the full-screen atom among that
// window's states. The window may belong to another program. nullopt covers both no answer and an
// active window that is not full screen.
std::optional<quintptr> FocusedFullScreenWindow()
{
    xcb_connection_t *connection = Xcb::Connection();
    if (!connection)
        return std::nullopt;
    // The root of the first screen that the server lists.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::vector<uint32_t> active =
        Values(connection, root, Atom(connection, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 1);
    if (active.empty() || active.front() == XCB_WINDOW_NONE)
        return std::nullopt;
    const xcb_atom_t fullScreen = Atom(connection, "_NET_WM_STATE_FULLSCREEN");
    const std::vector<uint32_t> states =
        Values(connection, active.front(), Atom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32);
    if (fullScreen == XCB_ATOM_NONE || std::find(states.begin(), states.end(), fullScreen) == states.end())
        return std::nullopt;
    return active.front();
}
