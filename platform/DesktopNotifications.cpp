#include "platform/DesktopNotifications.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QThread>
#include <QVariantMap>

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");

QDBusMessage MethodCall(const QString &method)
{
    return QDBusMessage::createMethodCall(Service, Path, Interface, method);
}

} // namespace

DesktopNotifications::DesktopNotifications(QObject *parent)
    : QObject(parent)
{
    // Connecting waits for the bus's answer; a hung bus holds only this thread
    // (for libdbus's own timeout), never the program.
    QThread *connecting = QThread::create([] { QDBusConnection::sessionBus(); });
    connect(connecting, &QThread::finished, this, &DesktopNotifications::busConnected);
    connect(connecting, &QThread::finished, connecting, &QObject::deleteLater);
    connecting->start();
}

void DesktopNotifications::busConnected()
{
    // Made by the thread: this takes it without waiting.
    m_bus = QDBusConnection::sessionBus();
    if (!m_bus.isConnected())
        return;
    // Any sender here: naming the service would make Qt ask for its owner and
    // wait. Each signal is checked against the service that showed the notification.
    m_bus.connect(QString(), Path, Interface, QStringLiteral("ActionInvoked"), this,
                  SLOT(actionInvoked(uint, QString, QDBusMessage)));
    m_bus.connect(QString(), Path, Interface, QStringLiteral("NotificationClosed"), this,
                  SLOT(notificationClosed(uint, uint, QDBusMessage)));
    call(MethodCall(QStringLiteral("GetCapabilities")), [this](const QDBusMessage &reply) {
        m_capabilities = reply.arguments().value(0).toStringList();
        m_available = true;
    });
}

template <typename Answered>
void DesktopNotifications::call(const QDBusMessage &message, Answered answered)
{
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message, CallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, answered] {
        watcher->deleteLater();
        if (!watcher->isError())
            answered(watcher->reply());
    });
}

QDBusMessage DesktopNotifications::notifyCall(const DesktopNotification &notification) const
{
    QStringList actions;
    if (m_capabilities.contains(QStringLiteral("actions"))) {
        for (const DesktopNotification::Action &action : notification.actions)
            actions << action.key << action.label;
    }
    QVariantMap hints{{QStringLiteral("urgency"), QVariant::fromValue(uchar(notification.urgency))},
                      {QStringLiteral("desktop-entry"), QStringLiteral("tikotron")}};
    if (notification.resident) {
        hints.insert(QStringLiteral("resident"), true);
        hints.insert(QStringLiteral("suppress-sound"), true);
    }
    // A service that reads markup in the body would take the user's "<" or "&" for it.
    const QString body = m_capabilities.contains(QStringLiteral("body-markup")) ? notification.body.toHtmlEscaped()
                                                                                 : notification.body;
    QDBusMessage message = MethodCall(QStringLiteral("Notify"));
    message << QStringLiteral("Tikotron") << 0u << QStringLiteral("tikotron") << notification.summary << body << actions
            << hints << -1;
    return message;
}

void DesktopNotifications::Show(const DesktopNotification &notification)
{
    Withdraw();
    if (!m_available)
        return;
    const quint64 ticket = m_ticket;
    call(notifyCall(notification), [this, ticket](const QDBusMessage &reply) {
        const uint id = reply.arguments().value(0).toUInt();
        if (ticket == m_ticket) {
            m_shown = id;
            m_shownBy = reply.service();
        } else
            close(id); // answered or replaced while the service was still showing it
    });
}

bool DesktopNotifications::Tell(const DesktopNotification &notification)
{
    if (!m_available)
        return false;
    call(notifyCall(notification), [](const QDBusMessage &) {});
    return true;
}

void DesktopNotifications::Withdraw()
{
    ++m_ticket;
    if (m_shown)
        close(std::exchange(m_shown, 0));
}

void DesktopNotifications::close(uint id)
{
    QDBusMessage message = MethodCall(QStringLiteral("CloseNotification"));
    message << id;
    call(message, [](const QDBusMessage &) {});
}

// Another program on the bus may send these signals too: only the service
// that showed the notification answers the alarm through it.
void DesktopNotifications::actionInvoked(uint id, const QString &key, const QDBusMessage &signal)
{
    if (id && id == m_shown && signal.service() == m_shownBy)
        emit ActionInvoked(key);
}

// Dismissed by the user or expired: no answer, and nothing left to withdraw.
void DesktopNotifications::notificationClosed(uint id, uint, const QDBusMessage &signal)
{
    if (id == m_shown && signal.service() == m_shownBy)
        m_shown = 0;
}
