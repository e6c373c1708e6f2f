#pragma once

#include <QDBusConnection>
#include <QObject>

#include <optional>

// Whether the desktop's StatusNotifier watcher has a host now, asked and waited
// for: Qt then shows tray icons as items over D-Bus rather than as X windows
// embedded in the tray.
bool StatusNotifierHostRegistered();

// Whether the desktop's StatusNotifier watcher has a host now, followed as the
// watcher comes and goes and tells of hosts: a panel may start after the clock.
// Never waits on the bus: each answer comes in its own time.
class StatusNotifierHostWatch : public QObject
{
    Q_OBJECT

public:
    explicit StatusNotifierHostWatch(QObject *parent = nullptr);

    // Whether the watcher has answered since the bus was connected, and its answer.
    bool Known() const { return m_present.has_value(); }
    bool Present() const { return m_present.value_or(false); }

signals:
    void Changed();

private slots:
    void ask();

private:
    void watch(const QDBusConnection &bus);

    QDBusConnection m_bus{QString()};
    std::optional<bool> m_present;
};
