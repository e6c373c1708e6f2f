#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QString>

#include <memory>

// One clock per settings file: a second start hands over to the running clock,
// which comes to the front, instead of starting a clock that would fight over
// the same file and ring the alarm twice. Only the user's own starts count.
// Plain Unix sockets: Qt Network would bring Kerberos and proxy libraries into
// a ticking clock for this one socket.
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
    void acceptStarts();

    QByteArray m_name;
    int m_socket = -1;
    std::unique_ptr<QSocketNotifier> m_starts;
};
