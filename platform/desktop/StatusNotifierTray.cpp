#include "platform/desktop/StatusNotifierTray.h"

#include <QDBusConnection>
#include <QDBusInterface>

bool StatusNotifierTrayPresent()
{
    // The same question Qt asks when it chooses its tray.
    QDBusInterface watcher(QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
                           QStringLiteral("org.kde.StatusNotifierWatcher"), QDBusConnection::sessionBus());
    return watcher.isValid() && watcher.property("IsStatusNotifierHostRegistered").toBool();
}
