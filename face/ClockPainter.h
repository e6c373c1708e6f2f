#pragma once

#include "mainwindow/ClockState.h"
#include "platform/toolkit/Canvas.h"

#include <QTime>

// Draws one frame of the face on the canvas, without clearing it: the 12 dial
// positions in the state's dial style, then the hands at 'now', which is left
// in the state's time fields for the alarm check. windowColor is the colour the
// window clears to; numerals of styles 1 and 3 sit on cells of it.
void Paint_Clock(Canvas &canvas, TColor windowColor, TClockState &state, const QTime &now);

// The parts of a frame, in the order Paint_Clock draws them.
void Paint_Dial(Canvas &canvas, TColor windowColor, const TClockState &state);
void Read_Time(TClockState &state, const QTime &now);

// A hand as drawn: a line from the centre to its end, its pen width and colour.
struct HandLine
{
    QPoint end;
    int width;
    TColor color;
    friend bool operator==(const HandLine &, const HandLine &) = default;
};

// The three hands at the state's time. penWidth is the canvas's pen width before
// the hour hand: a negative hand width keeps the width drawn before it.
struct Hands
{
    HandLine hour, minute, second;
};
Hands HandsAt(const TClockState &state, int penWidth);

void Paint_Hand(Canvas &canvas, const TClockState &state, const HandLine &hand);
