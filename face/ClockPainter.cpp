/*
 * Draws the dial and then the hands on a canvas, taking every coordinate from the geometry
 * functions and setting pen, brush and font here. Paint_Clock runs the frame: it draws the twelve
 * positions, writes the time into the state, and builds the hands from those fields. Hand widths
 * chain from hour to minute to second, starting from the canvas's own pen width.
 */
#include "face/ClockPainter.h"

#include "face/ClockGeometry.h"

namespace {

void Dot(Canvas &canvas, const TClockState &state, int i, int32_t b)
{
    // Both colours are set again for each dot, because in style 3 the numeral before it left the
    // brush at the window colour.
    canvas.SetPenColor(state.BarvaCif);
    canvas.SetBrushColor(state.BarvaCif);
    const DotBox box = DotRect(MarkCentre(state, i), b);
    canvas.Ellipse(box.x1, box.y1, box.x2, box.y2);
}

void Numeral(Canvas &canvas, const TClockState &state, int i, int32_t b)
{
    if (const auto numeral = NumeralPlacement(state, i, b))
        canvas.TextOut(numeral->origin.x(), numeral->origin.y(), numeral->text);
}

// A numeral in the dial colour, on a cell of the window colour.
void NumeralOnWindow(Canvas &canvas, TColor windowColor, const TClockState &state, int i, int32_t b)
{
    canvas.SetFontColor(state.BarvaCif);
    canvas.SetFontName(state.Font);
    canvas.SetFontSize(state.FontSize);
    canvas.SetBrushColor(windowColor);
    Numeral(canvas, state, i, b);
}

void DialPosition(Canvas &canvas, TColor windowColor, const TClockState &state, int i, int32_t b)
{
    switch (state.Cifernik) {
    case Dots:
        Dot(canvas, state, i, b);
        break;
    case Numerals:
        NumeralOnWindow(canvas, windowColor, state, i, b);
        break;
    case NumeralsInDots:
        // The brush is still the dot colour here, so the cell is filled with it.
        Dot(canvas, state, i, b);
        canvas.SetFontColor(windowColor);
        canvas.SetFontName(state.Font);
        canvas.SetFontSize(DotNumeralSize(state));
        Numeral(canvas, state, i, b);
        break;
    case DotsAndInnerNumerals:
        Dot(canvas, state, i, b);
        NumeralOnWindow(canvas, windowColor, state, i, b);
        break;
    // An unknown style draws no marks, which leaves a face with hands only.
    default:
        break;
    }
}

} // namespace

void Paint_Dial(Canvas &canvas, TColor windowColor, const TClockState &state)
{
    // The same half-size serves all twelve positions: a radius of 170 with VelikostKol 3 gives
    // 4.25 + 3, cut to 7, so each dot's box is 14 pixels wide.
    const int32_t b = MarkRadius(state.Radius, state.VelikostKol);
    for (int i = 0; i < 12; ++i)
        DialPosition(canvas, windowColor, state, i, b);
}

void Read_Time(TClockState &state, const QTime &now)
{
    state.TimeHour = uint16_t(now.hour());
    state.TimeMin = uint16_t(now.minute());
    state.TimeSec = uint16_t(now.second());
    state.TimeMSec = uint16_t(now.msec());
}

Hands HandsAt(const TClockState &state, int penWidth)
{
    // Zero counts as a width of its own; only negative values inherit. Widths 4, -1 and 2 give 4,
    // 4 and 2, and three negative ones all give penWidth.
    const auto widthAfter = [](int16_t width, int before) { return width >= 0 ? int(width) : before; };
    const int hourWidth = widthAfter(state.TloustkaHod, penWidth);
    const int minuteWidth = widthAfter(state.TloustkaMin, hourWidth);
    const int secondWidth = widthAfter(state.TloustkaSec, minuteWidth);
    // At 10:08:30 the hour hand stands at 304 degrees and the minute hand at 48, since seconds
    // don't move it.
    return {
        {HandEnd(state, HourAngle(state.TimeHour, state.TimeMin), state.DelkaHod), hourWidth, state.BarvaHod},
        {HandEnd(state, MinuteAngle(state.TimeMin), state.DelkaMin), minuteWidth, state.BarvaMin},
        {HandEnd(state, SecondAngle(state.TimeSec), state.DelkaSec), secondWidth, state.BarvaSec},
    };
}

void Paint_Hand(Canvas &canvas, const TClockState &state, const HandLine &hand)
{
    canvas.SetPenWidth(hand.width);
    canvas.SetPenColor(hand.color);
    canvas.MoveTo(state.CenterX, state.CenterY);
    canvas.LineTo(hand.end.x(), hand.end.y());
}

void Paint_Clock(Canvas &canvas, TColor windowColor, TClockState &state, const QTime &now)
{
    const Canvas::Frame frame(canvas);
    Paint_Dial(canvas, windowColor, state);
    // Must come before HandsAt, which takes the time from the state and not from 'now'.
    Read_Time(state, now);
    const Hands hands = HandsAt(state, canvas.PenWidth());
    Paint_Hand(canvas, state, hands.hour);
    Paint_Hand(canvas, state, hands.minute);
    Paint_Hand(canvas, state, hands.second);
}
