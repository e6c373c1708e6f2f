#pragma once

#include "mainwindow/ClockState.h"

#include <QPoint>
#include <QString>
#include <cstdint>
#include <optional>

// The arithmetic of the dial, with no drawing in it. Real arithmetic is done in
// 80-bit extended precision and every pixel coordinate is truncated toward zero;
// the last bits of the angles decide single pixels, so the order of operations
// below is part of the result.

enum DialStyle : int16_t {
    Dots = 0,
    Numerals = 1,
    NumeralsInDots = 2,
    DotsAndInnerNumerals = 3,
};

// Box of a dot, right and bottom edge excluded: 2b wide and 2b high.
struct DotBox
{
    int32_t x1, y1, x2, y2;
    friend bool operator==(const DotBox &, const DotBox &) = default;
};

// A numeral to draw: its text, the top-left corner of its text cell, its size in points.
struct NumeralText
{
    QString text;
    QPoint origin;
    int size;
};

int32_t TruncToPixel(long double value);

// Angle of position i = 0..11, starting at 3 o'clock and running clockwise.
double MarkAngle(int i);

// Half-size b of a dot.
int32_t MarkRadius(int32_t radius, int16_t velikostKol);

// Size in points of the numerals drawn in the dots (style 2).
int DotNumeralSize(const TClockState &state);

// Centre of position i on the mark circle.
QPoint MarkCentre(const TClockState &state, int i);


// Box of the dot of half-size b around centre.
DotBox DotRect(QPoint centre, int32_t b);

// Anchor of the numeral of position i on the inner ring of style 3.
QPoint InnerAnchor(const TClockState &state, int i);

// The numeral of position i in the state's dial style, or none (style 0 and
// values outside 0..3). b is the MarkRadius of the frame.
std::optional<NumeralText> NumeralPlacement(const TClockState &state, int i, int32_t b);

double HourAngle(uint16_t hour, uint16_t minute);
double MinuteAngle(uint16_t minute);
double SecondAngle(uint16_t second);

// End point of a hand of the given angle and length factor; it starts at the centre.
QPoint HandEnd(const TClockState &state, double angle, double lengthFactor);
