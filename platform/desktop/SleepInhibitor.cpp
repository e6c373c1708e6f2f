#include "platform/desktop/SleepInhibitor.h"

#include "platform/desktop/BusAside.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

SleepInhibitor::SleepInhibitor(QObject *parent) : QObject(parent)
{
    ConnectBusAside(QDBusConnection::SystemBus, this, [this](const QDBusConnection &bus) { busConnected(bus); });
}

void SleepInhibitor::busConnected(const QDBusConnection &bus)
{
    m_bus = bus;
    m_connected = m_bus.isConnected();
    // A Hold that came before the bus takes its locks now.
    if (m_wanted && m_locks.isEmpty()) {
        m_wanted = false;
        Hold();
    }
}

void SleepInhibitor::Hold()
{
    if (m_wanted)
        return;
    m_wanted = true;
    ++m_round;
    if (!m_connected)
        return;
    inhibit(QStringLiteral("sleep:idle"));
    // Refused where the system does not grant it; then a closed lid still suspends.
    inhibit(QStringLiteral("handle-lid-switch"));
}

void SleepInhibitor::Release()
{
    m_wanted = false;
    ++m_round;
    m_locks.clear(); // each closes its descriptor
}

void SleepInhibitor::inhibit(const QString &what)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    call << what << QStringLiteral("Tikotron") << QStringLiteral("Budík zvoní") << QStringLiteral("block");
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, CallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, round = m_round] {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *watcher;
        // An answer after the release closes with the reply.
        if (!reply.isError() && round == m_round && m_wanted)
            m_locks << reply.value();
    });
}
