#include "platform/desktop/StatusNotifierTray.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

#include <optional>

namespace {

// The watcher's answer, waited for as long as Qt waits for it when it chooses
// its kind of tray icon, just before: a shorter wait could tell of no host where
// Qt found one, and the icon's clicks would then do nothing.
bool HostRegistered()
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.kde.StatusNotifierWatcher") << QStringLiteral("IsStatusNotifierHostRegistered");
    const QDBusMessage reply = QDBusConnection::sessionBus().call(get);
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
        && reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
}

} // namespace

// Asked once, as Qt asks once when it first shows a tray icon and keeps its choice.
bool StatusNotifierTrayPresent()
{
    static const bool present = HostRegistered();
    return present;
}
