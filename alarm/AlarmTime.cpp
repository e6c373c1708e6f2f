#include "alarm/AlarmTime.h"

namespace {

QString TwoDigits(uint16_t value)
{
    return value < 10 ? QLatin1Char('0') + QString::number(value) : QString::number(value);
}

} // namespace

const std::array<AlarmTimePart, 3> AlarmTimeParts = {{
    {&Keys::AlarmHod, Keys::AlarmHod.Name(), Keys::AlarmHod.greatest, QStringLiteral("hodina")},
    {&Keys::AlarmMin, Keys::AlarmMin.Name(), Keys::AlarmMin.greatest, QStringLiteral("minuta")},
    {&Keys::AlarmSec, Keys::AlarmSec.Name(), Keys::AlarmSec.greatest, QStringLiteral("sekunda")},
}};

QString Alarm_Time_Text(uint16_t hour, uint16_t minute, uint16_t second)
{
    return TwoDigits(hour) + QLatin1Char(':') + TwoDigits(minute) + QLatin1Char(':') + TwoDigits(second);
}

QString AlarmCaption(const QString &timeText)
{
    return QStringLiteral("Tikotron - (Alarm: ") + timeText + QLatin1Char(')');
}

QString RingSummary(const QString &timeText)
{
    return QStringLiteral("Budík ") + timeText;
}

QString MissedAlarmText(const QString &timeText)
{
    return QStringLiteral("Budík na %1 nezazvonil: hodiny v tu dobu neběžely.").arg(timeText);
}

QString LateRingText(qint64 lateSeconds)
{
    const qint64 minutes = lateSeconds / 60;
    return minutes > 0 ? QStringLiteral("Budík zvoní se zpožděním %1 min").arg(minutes) : QString();
}
