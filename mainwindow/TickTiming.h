#pragma once

#include <QTime>

// Milliseconds from 'now' to the next tick of an interval of whole seconds: a
// moment just after the wall clock's second changes, so that a tick shows the
// second that has just begun.
int DelayToNextTick(int interval, const QTime &now);
