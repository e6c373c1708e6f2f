#include "mainwindow/TickTiming.h"

#include <algorithm>

namespace {

// Past the change of the second by this much, so that a timer on time never
// reads the second before it.
constexpr int AfterTheSecond = 2;

constexpr int Second = 1000;

// The longest wait a timer takes (seconds): a timer's milliseconds fit an int.
constexpr qint64 LongestAlarmWait = 20 * 24 * 3600;

} // namespace

bool TicksOnTheSecond(int interval)
{
    return interval > 0 && (interval < Second || interval % Second == 0);
}

int DelayToNextTick(int interval, const QTime &now)
{
    return std::max(interval, Second) - now.msec() + AfterTheSecond;
}

int DelayToAlarmCheck(qint64 nowMSecs, qint64 dueSecs)
{
    const qint64 nowSecs = nowMSecs / Second - (nowMSecs % Second < 0 ? 1 : 0);
    const qint64 checkSecs = std::clamp(dueSecs, nowSecs + 1, nowSecs + LongestAlarmWait);
    return int(checkSecs * Second + AfterTheSecond - nowMSecs);
}
