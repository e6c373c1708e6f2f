/*
 * Decides which Qt platform to request, judges from a platform's name whether windows can be
 * placed, and sets environment variables that can be put back. Set records the earlier value
 * before overwriting it, and Restore works through those records.
 */
#include "platform/desktop/WindowSystem.h"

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

void StartEnvironment::Set(const char *name, const QByteArray &value)
{
    if (value.isEmpty())
        return;
    std::optional<QByteArray> before;
    if (qEnvironmentVariableIsSet(name))
        before = qgetenv(name);
    // Only the pointer to the name is stored, so the string must last until Restore.
    m_before.emplace_back(name, before);
    qputenv(name, value);
}

void StartEnvironment::Restore()
{
    for (const auto &[name, before] : m_before) {
        if (before)
            qputenv(name, *before);
        else
            qunsetenv(name);
    }
    m_before.clear();
}
