#include "platform/desktop/StatusNotifierTray.h"

#include "platform/desktop/BusAside.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

namespace {

const QString WatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString WatcherPath = QStringLiteral("/StatusNotifierWatcher");

// A watcher that does not answer within this counts as none.
constexpr int AskTimeoutMs = 5000;

QDBusMessage HostRegisteredQuestion()
{
    QDBusMessage get = QDBusMessage::createMethodCall(WatcherService, WatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << WatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    return get;
}

bool SaysRegistered(const QDBusMessage &reply)
{
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
        && reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
}

} // namespace

// Waited for as long as Qt waits for the same answer as it chooses its kind of
// tray icon: a shorter wait could tell of no host where Qt found one, and the
// icon's clicks would then do nothing.
bool StatusNotifierHostRegistered()
{
    return SaysRegistered(QDBusConnection::sessionBus().call(HostRegisteredQuestion()));
}

StatusNotifierHostWatch::StatusNotifierHostWatch(QObject *parent) : QObject(parent)
{
    ConnectBusAside(QDBusConnection::SessionBus, this, [this](const QDBusConnection &bus) { watch(bus); });
}

void StatusNotifierHostWatch::watch(const QDBusConnection &bus)
{
    if (!bus.isConnected()) {
        m_present = false; // no bus, no host: nothing will tell of one
        emit Changed();
        return;
    }
    m_bus = bus;
    auto *service = new QDBusServiceWatcher(WatcherService, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(service, &QDBusServiceWatcher::serviceOwnerChanged, this, &StatusNotifierHostWatch::ask);
    for (const char *signal : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"})
        m_bus.connect(WatcherService, WatcherPath, WatcherService, QLatin1String(signal), this, SLOT(ask()));
    ask();
}

void StatusNotifierHostWatch::ask()
{
    auto *call = new QDBusPendingCallWatcher(m_bus.asyncCall(HostRegisteredQuestion(), AskTimeoutMs), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *answered) {
        answered->deleteLater();
        const bool present = SaysRegistered(answered->reply());
        if (std::exchange(m_present, present) != present)
            emit Changed();
    });
}
