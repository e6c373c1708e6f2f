/*
 * Computes the window's top-left point without clamping, so an oversized window can start left of
 * or above the screen.
 */
#include "mainwindow/Placement.h"

QPoint SnapPosition(Snap snap, QSize window, const QRect &screen, const QRect &workArea)
{
    const int left = screen.x();
    const int top = screen.y();
    // With left 1920, screen width 1920 and window width 344, right is 3496.
    const int right = left + screen.width() - window.width();
    const int bottom = workArea.y() + workArea.height() - window.height();
    switch (snap) {
    case Snap::Centre:
        return {left + screen.width() / 2 - window.width() / 2, top + screen.height() / 2 - window.height() / 2};
    case Snap::TopLeft:
        return {left, top};
    case Snap::TopRight:
        return {right, top};
    case Snap::BottomLeft:
        return {left, bottom};
    case Snap::BottomRight:
        return {right, bottom};
    }
    // Reached only by a value outside the enumerators; yields (0, 0).
    return {};
}
