#pragma once

#include <QDateTime>
#include <QTime>

// Decides when the alarm rings, from the wall clock that successive checks
// see. It rings once when the wall clock passes the alarm time, so a second
// that no check saw (a busy or suspended machine, a clock set forward) does
// not lose the alarm, while a clock set back never rings it twice.
class AlarmWatch
{
public:
    // How far back an alarm time may lie after a gap and still ring.
    static constexpr int LateRingSeconds = 60 * 60;

    // Starts watching from 'now': an alarm time up to and including it has passed.
    void Arm(const QDateTime &now);

    // The wall clock at this check; true when the alarm is due.
    bool Check(const QDateTime &now, QTime alarm);

    // The latest moment at or before 'now' at which the local clock showed
    // 'alarm'. A time that the spring change of summer time skips comes as the
    // change ends; a time that the autumn change repeats, at its first pass.
    static QDateTime LastOccurrence(const QDateTime &now, QTime alarm);

    // The first moment after 'now' at which the local clock shows 'alarm', by
    // the same rules; none for a time that never comes.
    static QDateTime NextOccurrence(const QDateTime &now, QTime alarm);

private:
    qint64 m_passed = 0; // seconds since the epoch up to which alarm times have passed
};
