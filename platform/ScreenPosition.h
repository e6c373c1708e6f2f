#pragma once

#include <QPoint>

#include <optional>

class QWindow;

// Where the window's client area lies on the screen, asked of the X server. A
// window manager that moves the frame around the window without telling it
// (weston's Xwayland) leaves Qt's own idea of it behind. None off X11.
std::optional<QPoint> ClientOriginOnScreen(const QWindow &window);
