/*
 * Computes where a window goes within an area, from rectangles alone.
 */
#include "platform/toolkit/WorkArea.h"

#include <algorithm>

QRect FitIntoArea(const QRect &window, const QRect &area, Fit fit)
{
    if (area.isEmpty())
        return window;
    const QSize size = window.size().boundedTo(area.size());
    const QPoint spare(area.width() - size.width(), area.height() - size.height());
    if (fit == Fit::Centre)
        return {area.topLeft() + QPoint(spare.x() / 2, spare.y() / 2), size};
    const QPoint from = window.topLeft() - area.topLeft();
    // With an area 1000 wide and a window 300 wide at offset 900, spare is 700 and the offset
    // becomes 700.
    return {area.topLeft() + QPoint(std::clamp(from.x(), 0, spare.x()), std::clamp(from.y(), 0, spare.y())), size};
}
