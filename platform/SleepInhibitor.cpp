#include "platform/SleepInhibitor.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QThread>

SleepInhibitor::SleepInhibitor(QObject *parent) : QObject(parent)
{
    // Connecting waits for the bus's answer; a hung bus holds only this thread.
    QThread *connecting = QThread::create([] { QDBusConnection::systemBus(); });
    connect(connecting, &QThread::finished, this, &SleepInhibitor::busConnected);
    connect(connecting, &QThread::finished, connecting, &QObject::deleteLater);
    connecting->start();
}

void SleepInhibitor::busConnected()
{
    m_bus = QDBusConnection::systemBus();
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
