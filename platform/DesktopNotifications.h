#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QDBusMessage;

// One notification as the desktop shows it.
struct DesktopNotification
{
    enum class Urgency : uchar { Normal = 1, Critical = 2 };
    struct Action
    {
        QString key;
        QString label;
    };

    QString summary;
    QString body; // plain text
    Urgency urgency = Urgency::Normal;
    // Stays until withdrawn, and the program plays its own sound.
    bool resident = false;
    // Offered only where the service takes actions.
    QList<Action> actions;
};

// The desktop's notifications: the freedesktop service on the session bus. The
// bus is connected once, at construction, on a thread of its own, and every
// call is asynchronous with a bound: a missing or hung service never holds the
// program, it only shows nothing.
class DesktopNotifications : public QObject
{
    Q_OBJECT

public:
    // How long a call may wait for the service's answer.
    static constexpr int CallTimeoutMs = 5000;

    explicit DesktopNotifications(QObject *parent = nullptr);

    // A service has answered: notifications can be shown.
    bool Available() const { return m_available; }
    // Shows a notification in place of the one shown before.
    void Show(const DesktopNotification &notification);
    // Shows a notification that nothing withdraws; false when no service is there.
    bool Tell(const DesktopNotification &notification);
    // Withdraws the notification shown last, also one whose id is still to come.
    void Withdraw();

signals:
    // The user chose an action of the notification shown last.
    void ActionInvoked(const QString &key);

private slots:
    void actionInvoked(uint id, const QString &key, const QDBusMessage &signal);
    void notificationClosed(uint id, uint reason, const QDBusMessage &signal);

private:
    void busConnected();
    template <typename Answered>
    void call(const QDBusMessage &message, Answered answered);
    QDBusMessage notifyCall(const DesktopNotification &notification) const;
    void close(uint id);

    QDBusConnection m_bus{QString()};
    QStringList m_capabilities;
    bool m_available = false;
    uint m_shown = 0; // id of the notification shown last, 0 for none
    QString m_shownBy; // the bus name of the service that showed it: only it speaks of it
    quint64 m_ticket = 0; // counts Show and Withdraw: an id that comes after either is stale
};
