#pragma once

#include "platform/toolkit/TColor.h"

#include <QString>
#include <array>
#include <cstdint>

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
