#include "alarm/TfAlarm.h"

TfAlarm::TfAlarm()
{
    setWindowTitle(QStringLiteral("Alarm"));
}
