#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the snapping commands put the window: its outer size, the primary
// screen's rectangle on the desktop and its work area. Left and right and the
// top use the full screen; only the bottom corners sit on the work area's
// bottom edge, so a bottom panel is not covered. Positions count from the
// screen's own origin, so the window stays on the primary screen wherever that
// lies among several monitors.
enum class Snap { Centre, TopLeft, TopRight, BottomLeft, BottomRight };

QPoint SnapPosition(Snap snap, QSize window, const QRect &screen, const QRect &workArea);
