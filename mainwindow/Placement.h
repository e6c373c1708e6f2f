#pragma once

#include <QPoint>
#include <QSize>

// Where the snapping commands put the window: its outer size, the primary
// screen's full size and the bottom edge (exclusive) of its work area. Left and
// right and the top use the full screen; only the bottom corners sit on the
// work area, so a bottom panel is not covered.
enum class Snap { Centre, TopLeft, TopRight, BottomLeft, BottomRight };

QPoint SnapPosition(Snap snap, QSize window, QSize screen, int workAreaBottom);
