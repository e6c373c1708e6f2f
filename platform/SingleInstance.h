#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

// One clock per settings file: a second start hands over to the running clock,
// which comes to the front, instead of starting a clock that would fight over
// the same file and ring the alarm twice. The socket lives in the user's
// runtime folder, so only the user's own programs reach it.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(const QString &settingsPath);

    // True when a running clock took over this start.
    bool HandOverToRunning();
    // Becomes the running clock that later starts hand over to.
    void Listen();

signals:
    void Started();

private:
    QString m_name;
    QLocalServer m_server;
};
