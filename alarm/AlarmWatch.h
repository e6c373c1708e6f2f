#pragma once

#include "alarm/AlarmDays.h"

#include <QDateTime>
#include <QTime>

// Decides when the alarm rings, from the wall clock that successive checks
// see. It rings once when the wall clock passes the alarm time, so a second
// that no check saw (a busy or suspended machine, a clock set forward) does
// not lose the alarm, while one alarm time never rings twice, however the
// clock is stepped and whatever the answers armed it anew. An alarm
// time that lies further back than LateRingSeconds when a check first sees it
// past (the machine slept, the clock was set forward) is missed instead: told,
// not rung. A regular alarm rings, or is missed, only for alarm times of its
// days; a snooze rings once beside it and is dropped when slept through.
class AlarmWatch
{
public:
    // How far back an alarm time may lie after a gap and still ring.
    static constexpr int LateRingSeconds = 60 * 60;

    // What a check found: nothing due, a ring, or an alarm time passed unseen.
    enum class Verdict { None, Ring, Missed };

    // The snooze minutes that a snooze takes: the stored ones within 1 to 99.
    static int SnoozeMinutes(int stored);

    // Starts watching 'alarm' from 'now': an alarm time up to and including
    // now has passed. A snooze still to come stays while the alarm time is the
    // one it was taken for; a new alarm time drops it.
    void Arm(const QDateTime &now, QTime alarm);

    // The wall clock at this check: whether the alarm or the snooze is due, or
    // the alarm time passed unseen. A ring belongs to the day of the alarm time
    // it answers, however late.
    Verdict Check(const QDateTime &now, QTime alarm, const AlarmDays &days = {});

    // When a snooze answered at 'now' rings: SnoozeMinutes after it, to the second.
    static QDateTime SnoozeEnd(const QDateTime &now, int minutes);
    // One more ring at SnoozeEnd, the alarm time as it is.
    void Snooze(const QDateTime &now, int minutes);
    void ForgetSnooze() { m_snooze = 0; }
    // When the snooze will ring; invalid when none is to come.
    QDateTime SnoozeTime() const;

    // The first moment after 'now' at which the alarm or the snooze rings;
    // invalid when nothing will. What the caption tells.
    QDateTime Next(const QDateTime &now, QTime alarm, const AlarmDays &days = {}) const;
    // The moment that the latest ring answered (its alarm time or its
    // snooze's); invalid before any ring.
    QDateTime LastRing() const;

    // The latest moment at or before 'now' at which the local clock showed
    // 'alarm'. A time that the spring change of summer time skips comes as the
    // change ends; a time that the autumn change repeats, at its first pass.
    static QDateTime LastOccurrence(const QDateTime &now, QTime alarm);

private:
    qint64 m_passed = 0; // seconds since the epoch up to which alarm times have passed
    qint64 m_snooze = 0; // seconds since the epoch of the snooze's ring, 0 for none
    QTime m_alarm;       // the alarm time armed, which the snooze belongs to
    qint64 m_rang = 0;   // seconds since the epoch of the moment the latest ring answered
};
