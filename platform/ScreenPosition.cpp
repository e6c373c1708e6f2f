/*
 * Asks the X server in two round trips: the window's geometry names its root window, then the
 * window's point (0, 0) is translated to that root's coordinates. Each failed step gives no
 * position.
 */
#include "platform/ScreenPosition.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// xcb replies are allocated with malloc, so they are released with free, not delete.
template <typename Reply> ReplyPtr<Reply> Owned(Reply *reply)
{
    return ReplyPtr<Reply>(reply, &std::free);
}

} // namespace

std::optional<QPoint> ClientOriginOnScreen(const QWindow &window)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    // Checked before winId(), which would create the native window if there were none.
    if (!connection || !window.handle())
        return std::nullopt;
    const auto id = xcb_window_t(window.winId());
    const auto geometry = Owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
    if (!geometry)
        return std::nullopt;
    const auto origin = Owned(
        xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr));
    if (!origin)
        return std::nullopt;
    // The server counts device pixels.
    return QPoint(origin->dst_x, origin->dst_y) / window.devicePixelRatio();
}
