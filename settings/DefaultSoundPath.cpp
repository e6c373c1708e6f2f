#include "settings/DefaultSoundPath.h"

#include <QStandardPaths>

QString DefaultSoundPath()
{
    // There is no system folder here; the desktop's sound theme has an alarm sound.
    const QString themeSound = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                      QStringLiteral("sounds/freedesktop/stereo/alarm-clock-elapsed.oga"));
    if (!themeSound.isEmpty())
        return themeSound;
    return QStringLiteral("/usr/share/sounds/freedesktop/stereo/alarm-clock-elapsed.oga");
}
