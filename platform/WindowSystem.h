#pragma once

#include <QByteArray>
#include <QString>

// Wayland lets no program place its own window or keep it above others, but every
// Wayland desktop runs an X server beside it. So the clock asks Qt for X11 whenever an
// X display is there, unless the user chose a Qt platform. Empty: Qt's own choice.
QByteArray PlatformToAskFor(const QByteArray &chosenPlatform, const QByteArray &xDisplay);

// Whether windows on this Qt platform can place themselves and stay on top.
bool WindowsPlaceThemselves(const QString &platformName);
