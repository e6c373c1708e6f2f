#pragma once

#include <QString>
#include <cstdint>

// Hour, minute and second joined by ":", a value below 10 with a leading "0":
// 7, 5, 0 gives "07:05:00"; 100 stays "100".
QString Alarm_Time_Text(uint16_t hour, uint16_t minute, uint16_t second);

// The main window's caption while the alarm is on: "Tikotron - (Alarm: <time>)".
QString AlarmCaption(const QString &timeText);

// The main window's caption while the alarm is off.
inline const QString PlainCaption = QStringLiteral("Tikotron");

// The alarm time moved forward by 'minutes' as a time of day (modulo a day);
// the seconds stay.
void Snooze(uint16_t &hour, uint16_t &minute, int minutes);

// What the desktop's notification of a ring says above the alarm text: "Budík <time>".
QString RingSummary(const QString &timeText);

// What the ring's notification adds for a ring that came late by so many
// seconds: "Budík zvoní se zpožděním 12 min"; nothing under a minute.
QString LateRingText(qint64 lateSeconds);

// What the clock tells of an alarm time that passed while it was not running.
QString MissedAlarmText(const QString &timeText);
