/*
 * Asks the X server directly for a window's client origin, client size and _NET_WM_STATE entries.
 * Each query blocks for its replies and gives nullopt without an X11 connection, a native window
 * or an answer. Geometry is converted from device pixels to Qt's device-independent ones.
 */
#include "platform/ScreenPosition.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <memory>

namespace {

template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> ReplyPtr<Reply> Owned(Reply *reply)
{
    // XCB allocates replies with malloc and leaves freeing to the caller; a null reply is never
    // passed to free.
    return ReplyPtr<Reply>(reply, &std::free);
}

xcb_connection_t *Connection(const QWindow &window)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // handle() is tested first because winId() would create a native window that does not exist
    // yet.
    return x11 && window.handle() ? x11->connection() : nullptr;
}

ReplyPtr<xcb_get_geometry_reply_t> Geometry(xcb_connection_t *connection, const QWindow &window)
{
    return Owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, xcb_window_t(window.winId())), nullptr));
}

xcb_atom_t Atom(xcb_connection_t *connection, const char *name)
{
    // The 1 means only if it exists: a name nobody has interned gives XCB_ATOM_NONE instead of a
    // new atom.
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
    // Translating the client's (0, 0) to the root window counts in whatever frames lie between.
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
    // Divided as QSizeF and rounded once at the end: 1001 pixels at ratio 1.5 give 667.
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
    if (!reply)
        return std::nullopt;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 bytes are 3 atoms. A window without the property has 0, so the
    // answer is false, not nullopt.
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return wanted != XCB_ATOM_NONE && std::find(atoms, atoms + count, wanted) != atoms + count;
}
