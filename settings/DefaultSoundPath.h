#pragma once

#include <QString>

// The default of the "AlarmFile" key on this system: the sound theme's
// alarm-clock sound, so that an alarm with sound on is heard out of the box.
QString DefaultSoundPath();
