#pragma once

#include <QDBusConnection>
#include <QObject>

// Turns the screen on for the ring where the session lets a program do so: the
// desktop's screen saver service is told of user activity (GNOME, Plasma, Xfce),
// and on X11 the display is powered on (DPMS) and its screen saver reset. A screen
// locker stays: the alarm shows under it, as the session wants.
class ScreenWaker : public QObject
{
    Q_OBJECT

public:
    explicit ScreenWaker(QObject *parent = nullptr);

    void WakeScreen();

private:
    QDBusConnection m_bus{QString()};
};
