#pragma once

#include <QTime>

// Whether ticks of this interval are aimed at the wall clock's second: whole
// seconds, and intervals below a second, whose face changes only with the
// second, so that waking more often would draw nothing new.
bool TicksOnTheSecond(int interval);

// Milliseconds from 'now' to the next tick aimed at the second: a moment just
// after the wall clock's second changes, so that a tick shows the second that
// has just begun. An interval below a second ticks at the next change.
int DelayToNextTick(int interval, const QTime &now);

// Milliseconds from 'nowMSecs' (since the epoch) to the alarm's next check:
// just past the second 'dueSecs' (since the epoch) at which the alarm is due,
// or past the second twenty days from now when that comes first. A due second that
// has come already is checked just past the next second.
int DelayToAlarmCheck(qint64 nowMSecs, qint64 dueSecs);
