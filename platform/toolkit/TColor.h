#pragma once

#include <cstdint>

// A colour as the forms know it: 0x00BBGGRR for a direct colour, or a system
// colour when the top bit is set (its index in the low byte). ResolveColor
// (SystemColors.h) gives the colour it stands for.
using TColor = int32_t;
