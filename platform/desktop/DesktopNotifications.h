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
    // Stays until withdrawn or dismissed: it never expires.
    bool resident = false;
    // The program plays its own sound: the desktop plays none.
    bool silent = false;
    // Offered only where the service takes actions.
    QList<Action> actions;
    // The label of the action that a click on the notification itself chooses
    // (Activated); none when empty.
    QString activation;
    // What a withdrawn notification says where the service keeps it after the
    // withdrawal: it then expires soon.
    QString ended;
};

// The desktop's notifications: the freedesktop service on the session bus,
// whichever program owns its name, from whenever it does: one that starts after
// the clock is used as it appears, one that goes is dropped. The bus is
// connected once, at construction, on a thread of its own, and every call is
// asynchronous with a bound: a missing or hung service never holds the
// program, it only shows nothing.
class DesktopNotifications : public QObject
{
    Q_OBJECT

public:
    // How long a call may wait for the service's answer.
    static constexpr int CallTimeoutMs = 5000;
    // How long a withdrawn notification that the service keeps stays.
    static constexpr int EndedExpiryMs = 3000;

    explicit DesktopNotifications(QObject *parent = nullptr);

    // A service has answered: notifications can be shown.
    bool Available() const { return m_available; }
    // Shows a notification in place of the one shown before, until withdrawn:
    // where no service is there yet, as soon as one appears.
    void Show(const DesktopNotification &notification);
    // Shows a notification that nothing withdraws; false when no service is there.
    bool Tell(const DesktopNotification &notification);
    // Withdraws the notification shown last, also one whose id is still to come.
    void Withdraw();

signals:
    // The user chose an action of the notification shown last.
    void ActionInvoked(const QString &key);
    // The user clicked the notification shown last itself.
    void Activated();

private slots:
    void actionInvoked(uint id, const QString &key, const QDBusMessage &signal);
    void notificationClosed(uint id, uint reason, const QDBusMessage &signal);

private:
    void busConnected();
    void serviceOwnerChanged(const QString &newOwner);
    void askCapabilities();
    template <typename Answered>
    void call(const QDBusMessage &message, Answered answered);
    QDBusMessage notifyCall(const DesktopNotification &notification, uint replaces = 0, int expiry = -1) const;
    void showCurrent();
    void end(uint id, const QString &service);

    QDBusConnection m_bus{QString()};
    QStringList m_capabilities;
    bool m_available = false;
    quint64 m_owners = 0; // counts the service's owner changes: an answer from before one is stale
    bool m_showing = false; // between Show and Withdraw
    DesktopNotification m_current; // the notification of Show
    uint m_shown = 0; // id of the notification shown last, 0 for none
    QString m_shownBy; // the bus name of the service that showed it: only it speaks of it
    quint64 m_ticket = 0; // counts Show, Withdraw and owner changes: an id that comes after any is stale
};
