#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

// Wayland lets no program place its own window or keep it above others, but every
// Wayland desktop runs an X server beside it. So the clock asks Qt for X11 whenever an
// X display is there, unless the user chose a Qt platform. Empty: Qt's own choice.
QByteArray PlatformToAskFor(const QByteArray &chosenPlatform, const QByteArray &xDisplay);

// Whether windows on this Qt platform can place themselves and stay on top.
bool WindowsPlaceThemselves(const QString &platformName);

// Environment settings that only Qt's own start is to see: Restore gives the
// environment back as it was once Qt has read them, so that the programs the
// clock starts (help viewer, browser) make their own choice.
class StartEnvironment
{
public:
    // An empty value sets nothing.
    void Set(const char *name, const QByteArray &value);
    void Restore();

private:
    std::vector<std::pair<const char *, std::optional<QByteArray>>> m_before;
};
