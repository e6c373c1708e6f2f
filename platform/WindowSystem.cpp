#include "platform/WindowSystem.h"

QByteArray PlatformToAskFor(const QByteArray &chosenPlatform, const QByteArray &xDisplay)
{
    // Qt itself takes an empty QT_QPA_PLATFORM for none.
    if (!chosenPlatform.isEmpty() || xDisplay.isEmpty())
        return {};
    return QByteArrayLiteral("xcb");
}

bool WindowsPlaceThemselves(const QString &platformName)
{
    // Qt's Wayland plugins are all named "wayland" or "wayland-…".
    return !platformName.startsWith(QLatin1String("wayland"));
}
