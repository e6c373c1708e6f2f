#include "platform/desktop/DesktopNotifications.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QIcon>
#include <QImage>
#include <QThread>
#include <QVariantMap>

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");
const QString IconName = QStringLiteral("tikotron");
constexpr int IconSize = 64;
constexpr int NeverExpires = 0;
constexpr int ServiceDecides = -1;

QDBusMessage MethodCall(const QString &method, const QString &service = Service)
{
    return QDBusMessage::createMethodCall(service, Path, Interface, method);
}

// The program's own icon as the service takes a picture (width, height, row
// length, alpha, bits per sample, channels, bytes), for a copy whose icon is not
// installed in the icon theme; none where the theme has it.
QVariant IconImage()
{
    if (QIcon::hasThemeIcon(IconName))
        return {};
    const QImage image = QIcon(QStringLiteral(":/tikotron.svg"))
                             .pixmap(IconSize)
                             .toImage()
                             .convertToFormat(QImage::Format_RGBA8888);
    QDBusArgument picture;
    picture.beginStructure();
    picture << image.width() << image.height() << int(image.bytesPerLine()) << true << 8 << 4
            << QByteArray(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
    picture.endStructure();
    return QVariant::fromValue(picture);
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
    // A service that starts later (a desktop's own, started beside the clock)
    // or starts anew is used from then on.
    auto *watcher = new QDBusServiceWatcher(Service, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString &, const QString &, const QString &newOwner) { serviceOwnerChanged(newOwner); });
    askCapabilities();
}

// The notifications of the service that went went with it; the ring's is shown
// by the next one.
void DesktopNotifications::serviceOwnerChanged(const QString &newOwner)
{
    ++m_owners;
    ++m_ticket;
    m_available = false;
    m_capabilities.clear();
    m_shown = 0;
    if (!newOwner.isEmpty())
        askCapabilities();
}

void DesktopNotifications::askCapabilities()
{
    const quint64 owners = m_owners;
    call(MethodCall(QStringLiteral("GetCapabilities")), [this, owners](const QDBusMessage &reply) {
        if (owners != m_owners)
            return;
        m_capabilities = reply.arguments().value(0).toStringList();
        m_available = true;
        if (m_showing)
            showCurrent();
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

QDBusMessage DesktopNotifications::notifyCall(const DesktopNotification &notification, uint replaces,
                                              int expiry) const
{
    QStringList actions;
    if (m_capabilities.contains(QStringLiteral("actions"))) {
        if (!notification.activation.isEmpty())
            actions << QStringLiteral("default") << notification.activation;
        for (const DesktopNotification::Action &action : notification.actions)
            actions << action.key << action.label;
    }
    QVariantMap hints{{QStringLiteral("urgency"), QVariant::fromValue(uchar(notification.urgency))},
                      {QStringLiteral("desktop-entry"), QStringLiteral("tikotron")}};
    if (notification.resident)
        hints.insert(QStringLiteral("resident"), true);
    if (notification.silent)
        hints.insert(QStringLiteral("suppress-sound"), true);
    static const QVariant iconImage = IconImage();
    if (iconImage.isValid())
        hints.insert(QStringLiteral("image-data"), iconImage);
    // A service that reads markup in the body would take the user's "<" or "&" for it.
    const QString body = m_capabilities.contains(QStringLiteral("body-markup")) ? notification.body.toHtmlEscaped()
                                                                                 : notification.body;
    if (expiry == ServiceDecides && notification.resident)
        expiry = NeverExpires;
    QDBusMessage message = MethodCall(QStringLiteral("Notify"));
    message << QStringLiteral("Tikotron") << replaces << IconName << notification.summary << body << actions << hints
            << expiry;
    return message;
}

void DesktopNotifications::Show(const DesktopNotification &notification)
{
    Withdraw();
    m_current = notification;
    m_showing = true;
    if (m_available)
        showCurrent();
}

void DesktopNotifications::showCurrent()
{
    const quint64 ticket = m_ticket;
    call(notifyCall(m_current), [this, ticket](const QDBusMessage &reply) {
        const uint id = reply.arguments().value(0).toUInt();
        if (ticket == m_ticket) {
            m_shown = id;
            m_shownBy = reply.service();
        } else
            end(id, reply.service()); // answered or replaced while the service was still showing it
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
    m_showing = false;
    if (m_shown)
        end(std::exchange(m_shown, 0), m_shownBy);
}

// Closed, and first replaced by its ended form that expires soon: a service
// that does not close a notification on request keeps that one instead. Both
// go to the service that showed it, in that order.
void DesktopNotifications::end(uint id, const QString &service)
{
    DesktopNotification ended;
    ended.summary = m_current.summary;
    ended.body = m_current.ended;
    QDBusMessage replacement = MethodCall(QStringLiteral("Notify"), service);
    replacement.setArguments(notifyCall(ended, id, EndedExpiryMs).arguments());
    call(replacement, [](const QDBusMessage &) {});
    QDBusMessage close = MethodCall(QStringLiteral("CloseNotification"), service);
    close << id;
    call(close, [](const QDBusMessage &) {});
}

// Another program on the bus may send these signals too: only the service
// that showed the notification answers the alarm through it.
void DesktopNotifications::actionInvoked(uint id, const QString &key, const QDBusMessage &signal)
{
    if (!id || id != m_shown || signal.service() != m_shownBy)
        return;
    if (key == QStringLiteral("default"))
        emit Activated();
    else
        emit ActionInvoked(key);
}

// Dismissed by the user or expired: no answer, and nothing left to withdraw.
void DesktopNotifications::notificationClosed(uint id, uint, const QDBusMessage &signal)
{
    if (id == m_shown && signal.service() == m_shownBy)
        m_shown = 0;
}
