#pragma once

#include "platform/toolkit/TColor.h"

#include <QColor>
#include <QPalette>

// The colour a TColor stands for: a direct colour from its 0x00BBGGRR bytes,
// a system colour (top bit set) from the desktop palette's current colours.
QColor ResolveColor(TColor color, const QPalette &palette);
