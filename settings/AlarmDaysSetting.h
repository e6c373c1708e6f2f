#pragma once

#include "alarm/AlarmDays.h"

// The days of the regular alarm stored under "AlarmDny" in section NASTAVENI,
// as both settings readers take them. A malformed value is shown as an error
// and reads as the one-shot alarm; the other keys are not touched by it.
AlarmDays ReadAlarmDaysSetting();
