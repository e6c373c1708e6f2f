/*
 * Wakes the screen by two independent routes: requests to the X server, when there is a connection
 * to one, and a call over the session bus. The constructor asks for the bus and a callback stores
 * it in m_bus; until then m_bus is not connected, so WakeScreen does the X11 part alone.
 */
#include "platform/desktop/ScreenWaker.h"

#include "platform/desktop/BusAside.h"
#include "platform/x11/Xcb.h"

#include <QDBusMessage>
#include <QDBusPendingCall>

#include <xcb/dpms.h>

namespace {

constexpr int CallTimeoutMs = 5000;

void WakeX11Screen()
{
    xcb_connection_t *connection = Xcb::Connection();
    if (!connection)
        return;
    // A request of an extension the server lacks would end the connection.
    const xcb_query_extension_reply_t *dpms = xcb_get_extension_data(connection, &xcb_dpms_id);
    if (dpms && dpms->present)
        xcb_dpms_force_level(connection, XCB_DPMS_DPMS_MODE_ON);
    xcb_force_screen_saver(connection, XCB_SCREEN_SAVER_RESET);
    // XCB queues requests in its own buffer; without the flush they could wait there unsent.
    xcb_flush(connection);
}

} // namespace

ScreenWaker::ScreenWaker(QObject *parent) : QObject(parent)
{
    ConnectBusAside(QDBusConnection::SessionBus, this, [this](const QDBusConnection &bus) { m_bus = bus; });
}

void ScreenWaker::WakeScreen()
{
    WakeX11Screen();
    if (!m_bus.isConnected())
        return;
    const QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("SimulateUserActivity"));
    // A service that is missing or stuck is simply not told.
    m_bus.asyncCall(call, CallTimeoutMs);
}
