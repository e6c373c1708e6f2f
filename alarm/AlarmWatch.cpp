#include "alarm/AlarmWatch.h"

namespace {

constexpr int Day = 24 * 60 * 60;

int SecondOfDay(QTime time)
{
    return time.hour() * 3600 + time.minute() * 60 + time.second();
}

// How far 'to' lies after 'from', going forward round the clock.
int Forward(int from, int to)
{
    return ((to - from) % Day + Day) % Day;
}

} // namespace

void AlarmWatch::Arm(QTime now)
{
    m_passed = SecondOfDay(now);
}

bool AlarmWatch::Check(QTime seen, QTime alarm)
{
    const int now = SecondOfDay(seen);
    const int step = Forward(m_passed, now);
    // A step of more than half a day forward is the clock going back: times up
    // to the latest one seen have passed already, so nothing moves.
    if (step == 0 || step > Day / 2)
        return false;
    m_passed = now;
    if (!alarm.isValid()) // an hour, minute or second beyond the clock's never comes
        return false;
    const int behind = Forward(SecondOfDay(alarm), now); // how long ago the alarm time was
    return behind < step && behind < LateRingSeconds;
}
