#include "mainwindow/TickTiming.h"

#include <algorithm>

namespace {

// Past the change of the second by this much, so that a timer on time never
// reads the second before it.
constexpr int AfterTheSecond = 2;

constexpr int Second = 1000;

} // namespace

bool TicksOnTheSecond(int interval)
{
    return interval > 0 && (interval < Second || interval % Second == 0);
}

int DelayToNextTick(int interval, const QTime &now)
{
    return std::max(interval, Second) - now.msec() + AfterTheSecond;
}
