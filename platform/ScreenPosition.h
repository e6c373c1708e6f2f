#pragma once

#include <QPoint>

#include <optional>

class QWindow;

// Where the window's client area lies on the screen, asked of the X server. A
// window manager that moves the frame around the window without telling it
// (weston's Xwayland) leaves Qt's own idea of it behind. None off X11.
std::optional<QPoint> ClientOriginOnScreen(const QWindow &window);

// The window that has the keys when it is another program's and shown full
// screen: the window manager keeps it above everything else, and a window
// that it holds as its transient comes above it. None off X11.
std::optional<quintptr> FocusedFullScreenWindow();
