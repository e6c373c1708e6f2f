#include "mainwindow/Placement.h"

QPoint SnapPosition(Snap snap, QSize window, QSize screen, int workAreaBottom)
{
    const int right = screen.width() - window.width();
    const int bottom = workAreaBottom - window.height();
    switch (snap) {
    case Snap::Centre:
        return {screen.width() / 2 - window.width() / 2, screen.height() / 2 - window.height() / 2};
    case Snap::TopLeft:
        return {0, 0};
    case Snap::TopRight:
        return {right, 0};
    case Snap::BottomLeft:
        return {0, bottom};
    case Snap::BottomRight:
        return {right, bottom};
    }
    return {};
}
