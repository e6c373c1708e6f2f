#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QString>

#include <memory>

// One clock per settings file: a second start hands over to the running clock,
// which comes to the front, instead of starting a clock that would fight over
// the same file and ring the alarm twice. The clock of a file is the holder of
// a lock in a folder only the user can reach (the private runtime folder, or
// one of the user's own under the configuration folder), and it listens on a
// socket beside the lock: other users can neither hold the lock nor reach the
// socket. Plain Unix sockets: Qt Network would bring Kerberos and proxy
// libraries into a ticking clock for this one socket.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(const QString &settingsPath);
    ~SingleInstance() override;

    // True when a running clock took over this start.
    bool HandOverToRunning();
    // Becomes the running clock that later starts hand over to.
    void Listen();

signals:
    void Started();

private:
    enum class Owner { This, Another, None };
    Owner takeLock();
    void listenBeside();
    void acceptStarts();

    QByteArray m_lockName;
    QByteArray m_socketName;
    int m_folder = -1;
    int m_lock = -1;
    int m_socket = -1;
    std::unique_ptr<QSocketNotifier> m_starts;
};
