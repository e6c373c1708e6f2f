#pragma once

#include "mainwindow/ClockState.h"
#include "platform/Canvas.h"

#include <QTime>

// Draws one frame of the face on the canvas, without clearing it: the 12 dial
// positions in the state's dial style, then the hands at 'now', which is left
// in the state's time fields for the alarm check. windowColor is the colour the
// window clears to; numerals of styles 1 and 3 sit on cells of it.
void Paint_Clock(Canvas &canvas, TColor windowColor, TClockState &state, const QTime &now);
