#pragma once

#include <QString>

// The default alarm sound beside a Windows system folder:
// C:\WINDOWS\system32 gives C:\WINDOWS\MEDIA\Zvuk Microsoft.wav.
QString DefaultSoundPathFor(const QString &systemFolder);

// The default of the "AlarmFile" key on this system: the sound theme's
// alarm-clock sound, so that an alarm with sound on is heard out of the box.
QString DefaultSoundPath();
