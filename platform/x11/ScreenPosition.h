#pragma once

#include <QPoint>
#include <QSize>

#include <optional>

class QWindow;

// Where the window's client area lies on the screen, asked of the X server. A
// window manager that moves the frame around the window without telling it
// (weston's Xwayland) leaves Qt's own idea of it behind. None off X11.
std::optional<QPoint> ClientOriginOnScreen(const QWindow &window);

// The client area's size as the X server has it: a window manager that refuses
// a resize (a tiling one) may leave Qt believing the size it asked for. None off X11.
std::optional<QSize> ClientSizeOnScreen(const QWindow &window);

// Whether the window manager has put the window in a state (the atom's name, as
// "_NET_WM_STATE_ABOVE"): the window's _NET_WM_STATE holds it. None off X11.
std::optional<bool> WindowStateHolds(const QWindow &window, const char *state);

// The window that has the keys when it is another program's and shown full
// screen: the window manager keeps it above everything else, and a window
// that it holds as its transient comes above it. None off X11.
std::optional<quintptr> FocusedFullScreenWindow();
