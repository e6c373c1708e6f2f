#include "face/ClockPainter.h"

#include "face/ClockGeometry.h"

namespace {

void Dot(Canvas &canvas, const TClockState &state, int i, int32_t b)
{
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

void DialPosition(Canvas &canvas, TColor windowColor, const TClockState &state, int i, int32_t b)
{
    switch (state.Cifernik) {
    case Dots:
        Dot(canvas, state, i, b);
        break;
    case Numerals:
        canvas.SetFontColor(state.BarvaCif);
        canvas.SetFontName(state.Font);
        canvas.SetFontSize(state.FontSize);
        canvas.SetBrushColor(windowColor);
        Numeral(canvas, state, i, b);
        break;
    case NumeralsInDots:
        // The brush is still the dot colour here, so the cell is filled with it.
        Dot(canvas, state, i, b);
        canvas.SetFontColor(windowColor);
        canvas.SetFontName(state.Font);
        canvas.SetFontSize(state.VelikostKol + 1);
        Numeral(canvas, state, i, b);
        break;
    case DotsAndInnerNumerals:
        Dot(canvas, state, i, b);
        canvas.SetFontColor(state.BarvaCif);
        canvas.SetFontName(state.Font);
        canvas.SetFontSize(state.FontSize);
        canvas.SetBrushColor(windowColor);
        Numeral(canvas, state, i, b);
        break;
    default:
        break;
    }
}

void Hand(Canvas &canvas, const TClockState &state, int width, TColor color, double angle, double length)
{
    canvas.SetPenWidth(width);
    canvas.SetPenColor(color);
    canvas.MoveTo(state.CenterX, state.CenterY);
    const QPoint end = HandEnd(state, angle, length);
    canvas.LineTo(end.x(), end.y());
}

} // namespace

void Paint_Clock(Canvas &canvas, TColor windowColor, TClockState &state, const QTime &now)
{
    const Canvas::Frame frame(canvas);
    const int32_t b = MarkRadius(state.Radius, state.VelikostKol);
    for (int i = 0; i < 12; ++i)
        DialPosition(canvas, windowColor, state, i, b);

    state.TimeHour = uint16_t(now.hour());
    state.TimeMin = uint16_t(now.minute());
    state.TimeSec = uint16_t(now.second());
    state.TimeMSec = uint16_t(now.msec());

    Hand(canvas, state, state.TloustkaHod, state.BarvaHod, HourAngle(state.TimeHour, state.TimeMin), state.DelkaHod);
    Hand(canvas, state, state.TloustkaMin, state.BarvaMin, MinuteAngle(state.TimeMin), state.DelkaMin);
    Hand(canvas, state, state.TloustkaSec, state.BarvaSec, SecondAngle(state.TimeSec), state.DelkaSec);
}
