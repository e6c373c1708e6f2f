#pragma once

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QList>
#include <QObject>

// Keeps the machine up while the alarm is about to ring and rings: logind's
// inhibitor locks (org.freedesktop.login1.Manager.Inhibit, mode "block") on
// sleep and idle, and on the lid switch where the system grants that. A lock
// lasts as long as its descriptor is open. The system bus is connected once, at
// construction, on a thread of its own, and every call is asynchronous with a
// bound: a missing or hung logind never delays a ring.
class SleepInhibitor : public QObject
{
    Q_OBJECT

public:
    static constexpr int CallTimeoutMs = 5000;

    explicit SleepInhibitor(QObject *parent = nullptr);

    // Takes the locks, unless held or asked for already.
    void Hold();
    // Lets them go, also those whose answer is still to come.
    void Release();
    bool Holding() const { return m_wanted; }
    int LocksHeld() const { return int(m_locks.size()); }

private:
    void busConnected(const QDBusConnection &bus);
    void inhibit(const QString &what);

    QDBusConnection m_bus{QString()};
    bool m_connected = false;
    bool m_wanted = false;
    int m_round = 0; // which Hold an answer belongs to
    QList<QDBusUnixFileDescriptor> m_locks;
};
