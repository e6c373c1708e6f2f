#pragma once

#include <QString>
#include <array>
#include <cstdint>

// A colour as the settings file knows it: 0x00BBGGRR for a direct colour, or a
// system colour when the top bit is set (its index in the low byte).
using TColor = int32_t;

struct ColorName
{
    const char *name;
    uint32_t value;
};

// The fixed table of colour names, in the order the colour lists show them.
extern const std::array<ColorName, 52> ColorNames;

// The first name whose value equals the colour, otherwise "0x" and eight
// upper-case hexadecimal digits.
QString ColorToString(TColor color);

// A colour name (any letter case) or an integer text; anything else throws
// AppError "„<text>“ není platné celé číslo".
TColor StringToColor(const QString &text);
