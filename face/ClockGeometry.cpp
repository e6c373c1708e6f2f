#include "face/ClockGeometry.h"

#include <cmath>
#include <numbers>

namespace {

// Both steps are pi divided in double arithmetic, which lands one unit in the
// last place below the double nearest to the true value; the pixels depend on it.
constexpr double AngleStep12 = 0.5235987755982988;
constexpr double AngleStep60 = 0.10471975511965977;
static_assert(AngleStep12 == std::numbers::pi / 6);
static_assert(AngleStep60 == std::numbers::pi / 30);

static_assert(sizeof(long double) > sizeof(double),
              "the dial's pixels need the 80-bit extended long double");

constexpr long double DotFactor = 0.025L;
constexpr long double RowFactor = 0.7692307692307692L;
constexpr long double WideFactor = 0.7407407407407407L;
constexpr int NarrowDivisor = 3;
constexpr double DotTextOffsetX = 4.2;
constexpr double DotTextOffsetY = 2.8;
constexpr long double MinuteFraction = 1.0L / 60;

const char *const PlainNumerals[12] = {"3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "1", "2"};
const char *const PaddedNumerals[12] = {" 3", " 4", " 5", " 6", " 7", " 8", " 9", "10", "11", "12", " 1", " 2"};

// Positions 7, 8 and 9 carry "10", "11" and "12".
bool IsTwoDigit(int i)
{
    return i >= 7 && i <= 9;
}

// A point on a circle of the given radius around the dial's centre.
QPoint OnRing(const TClockState &state, int i, int32_t radius)
{
    const long double angle = MarkAngle(i);
    return QPoint(TruncToPixel(cosl(angle) * radius + state.CenterX),
                  TruncToPixel(sinl(angle) * radius + state.CenterY));
}

NumeralText PlainNumeral(const TClockState &state, int i, QPoint anchor)
{
    const int32_t y = TruncToPixel(anchor.y() - state.FontSize * RowFactor);
    const int32_t x = IsTwoDigit(i) ? TruncToPixel(anchor.x() - state.FontSize * WideFactor)
                                    : anchor.x() - state.FontSize / NarrowDivisor;
    return {QString::fromLatin1(PlainNumerals[i]), QPoint(x, y), state.FontSize};
}

// The text cell sits inside the dot, a few pixels in from its top-left corner.
NumeralText PaddedNumeral(const TClockState &state, int i, int32_t b)
{
    const QPoint anchor = MarkCentre(state, i);
    const int32_t x = TruncToPixel(anchor.x() - (b - static_cast<long double>(DotTextOffsetX) * state.PixelRatio));
    const int32_t y = TruncToPixel(anchor.y() - (b - static_cast<long double>(DotTextOffsetY) * state.PixelRatio));
    return {QString::fromLatin1(PaddedNumerals[i]), QPoint(x, y), DotNumeralSize(state)};
}

} // namespace

int32_t TruncToPixel(long double value)
{
    return static_cast<int32_t>(value);
}

// Accumulated step by step, each sum rounded to a double: these last bits differ
// from i * AngleStep12, and they move single marks by a pixel.
double MarkAngle(int i)
{
    double angle = 0.0;
    for (int k = 0; k < i; ++k)
        angle = static_cast<double>(static_cast<long double>(angle) + AngleStep12);
    return angle;
}

int32_t MarkRadius(int32_t radius, int16_t velikostKol)
{
    return TruncToPixel(radius * DotFactor + velikostKol);
}

// One point larger than the dot's size, which a scaled state carries scaled.
int DotNumeralSize(const TClockState &state)
{
    return state.VelikostKol + int(std::lround(state.PixelRatio));
}

QPoint MarkCentre(const TClockState &state, int i)
{
    return OnRing(state, i, state.Radius);
}

DotBox DotRect(QPoint centre, int32_t b)
{
    return {centre.x() - b, centre.y() - b, centre.x() + b, centre.y() + b};
}

QPoint InnerAnchor(const TClockState &state, int i)
{
    // Formed as a 32-bit integer first, wrapping like one.
    const auto r = static_cast<int32_t>(int64_t{state.Radius} - state.PozicePisma);
    return OnRing(state, i, r);
}

std::optional<NumeralText> NumeralPlacement(const TClockState &state, int i, int32_t b)
{
    switch (state.Cifernik) {
    case Numerals:
        return PlainNumeral(state, i, MarkCentre(state, i));
    case NumeralsInDots:
        return PaddedNumeral(state, i, b);
    case DotsAndInnerNumerals:
        return PlainNumeral(state, i, InnerAnchor(state, i));
    default:
        return std::nullopt;
    }
}

// The hour hand moves on with the minutes; hours 12..23 are not reduced.
double HourAngle(uint16_t hour, uint16_t minute)
{
    return static_cast<double>((hour + minute * MinuteFraction) * AngleStep12);
}

double MinuteAngle(uint16_t minute)
{
    return static_cast<double>(minute * static_cast<long double>(AngleStep60));
}

double SecondAngle(uint16_t second)
{
    return static_cast<double>(second * static_cast<long double>(AngleStep60));
}

// Angles run clockwise from 12 o'clock, so the sine moves right and the cosine up.
QPoint HandEnd(const TClockState &state, double angle, double lengthFactor)
{
    const long double length = state.Radius * static_cast<long double>(lengthFactor);
    const long double a = angle;
    return QPoint(TruncToPixel(sinl(a) * length + state.CenterX),
                  TruncToPixel(state.CenterY - cosl(a) * length));
}
