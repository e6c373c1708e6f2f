#include "mainwindow/TickTiming.h"

namespace {

// Past the change of the second by this much, so that a timer on time never
// reads the second before it.
constexpr int AfterTheSecond = 2;

} // namespace

int DelayToNextTick(int interval, const QTime &now)
{
    return interval - now.msec() + AfterTheSecond;
}
