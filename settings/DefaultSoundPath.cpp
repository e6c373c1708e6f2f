#include "settings/DefaultSoundPath.h"

#include <QStandardPaths>

QString DefaultSoundPathFor(const QString &systemFolder)
{
    // The sound lives in MEDIA beside the system folder: keep the folder text
    // up to its last backslash (all of it when there is none).
    const qsizetype lastBackslash = systemFolder.lastIndexOf(u'\\');
    return systemFolder.left(lastBackslash >= 0 ? lastBackslash + 1 : systemFolder.size())
        + QStringLiteral("MEDIA\\Zvuk Microsoft.wav");
}

QString DefaultSoundPath()
{
    // There is no system folder here; the desktop's sound theme has an alarm sound.
    const QString themeSound = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                      QStringLiteral("sounds/freedesktop/stereo/alarm-clock-elapsed.oga"));
    if (!themeSound.isEmpty())
        return themeSound;
    return QStringLiteral("/usr/share/sounds/freedesktop/stereo/alarm-clock-elapsed.oga");
}
