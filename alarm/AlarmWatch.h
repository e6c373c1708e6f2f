#pragma once

#include <QTime>

// Decides when the alarm rings, from the times of day that successive checks
// see. It rings once when the seen time passes the alarm time, so a second
// that no painting showed (a long interval, a busy or suspended machine, a
// clock set forward) does not lose the alarm, while a clock set back never
// rings it twice.
class AlarmWatch
{
public:
    // How far back an alarm time may lie after a gap and still ring.
    static constexpr int LateRingSeconds = 60 * 60;

    // Starts watching from 'now': an alarm time up to and including it has passed.
    void Arm(QTime now);

    // The time seen by this check; true when the alarm is due.
    bool Check(QTime seen, QTime alarm);

private:
    int m_passed = 0; // seconds of the day up to which alarm times have passed
};
