#pragma once

#include <QRect>

// How a window is brought into a work area: moved in as little as it can be,
// or centred in it.
enum class Fit { MoveInside, Centre };

// The outer rectangle of a window fitted into a work area: no larger than the
// area, and wholly inside it. An empty area (no screen) leaves it as it is.
QRect FitIntoArea(const QRect &window, const QRect &area, Fit fit);
