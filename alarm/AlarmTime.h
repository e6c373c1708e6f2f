#pragma once

#include "settings/SettingsKeys.h"

#include <QString>
#include <array>
#include <cstdint>

// One part of the alarm time: its settings key, its greatest value (the least
// is 0, both from the key's range) and how the settings dialog names its box.
// A value outside can never ring.
struct AlarmTimePart
{
    const SettingsKey *setting;
    QString key;
    int32_t greatest;
    QString name;
};

// Hour, minute and second, in that order.
extern const std::array<AlarmTimePart, 3> AlarmTimeParts;

// Whether the value lies within the part's range.
inline bool Fits(const AlarmTimePart &part, int32_t value)
{
    return value >= 0 && value <= part.greatest;
}

// What stands in the caption for an alarm time that can never ring.
inline const QString InvalidAlarmTimeText = QStringLiteral("čas není platný");

// Hour, minute and second joined by ":", a value below 10 with a leading "0":
// 7, 5, 0 gives "07:05:00"; 100 stays "100".
QString Alarm_Time_Text(uint16_t hour, uint16_t minute, uint16_t second);

// The main window's caption while the alarm is on: "Tikotron - (Alarm: <time>)".
QString AlarmCaption(const QString &timeText);

// The main window's caption while the alarm is off.
inline const QString PlainCaption = QStringLiteral("Tikotron");

// What the desktop's notification of a ring says above the alarm text: "Budík <time>".
QString RingSummary(const QString &timeText);

// What the ring's notification adds for a ring that came late by so many
// seconds: "Budík zvoní se zpožděním 12 min"; nothing under a minute.
QString LateRingText(qint64 lateSeconds);

// What the clock tells of an alarm time that passed while it was not running.
QString MissedAlarmText(const QString &timeText);
