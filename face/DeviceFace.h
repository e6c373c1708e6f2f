#pragma once

#include "mainwindow/ClockState.h"

#include <QRect>
#include <QRegion>
#include <QSize>
#include <cstdint>
#include <optional>

// A screen of more device pixels than logical ones (ratio above 1) gets the face
// drawn at its own resolution: the settings stay in logical units, and the face
// is drawn from a copy of the state measured in device pixels.

// The state with the centre and radius for an outer width of outerWidth logical
// pixels (or, where the window manager imposed the size, for a client area of
// imposedClient logical pixels), counted in device pixels, and the pen widths, the font size, the dot
// size and the inner ring's distance scaled by ratio to the nearest whole value,
// and the ratio kept for what is measured in pixels within the geometry itself.
// Ratio 1 gives the state as it is.
TClockState DeviceFace(const TClockState &state, int32_t outerWidth, double ratio,
                       std::optional<QSize> imposedClient = std::nullopt);

// The device pixels that cover a logical rectangle, and the logical pixels that
// cover a region of device pixels: both rounded outward.
QRect DeviceRect(const QRect &logical, double ratio);
QRegion LogicalRegion(const QRegion &device, double ratio);
