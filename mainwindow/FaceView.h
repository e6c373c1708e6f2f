#pragma once

#include "face/FaceLayers.h"
#include "mainwindow/ClockState.h"
#include "platform/toolkit/Canvas.h"
#include "platform/x11/SharedSurface.h"
#include "settings/Colors.h"

#include <QImage>
#include <QRegion>
#include <QTime>

class QWidget;

// The face as a window shows it: a surface of the window's size in device pixels,
// so that a scaled screen shows the face drawn at its own resolution, the canvas
// that draws on it and the face's layers between frames. On X11 the surface's
// pixels are shared with the X server once the window is on the screen, and a
// tick shows its boxes without Qt's backing store.
class FaceView
{
public:
    explicit FaceView(QWidget &window);
    FaceView(const FaceView &) = delete;
    FaceView &operator=(const FaceView &) = delete;

    const QImage &Surface() const { return m_surface; }

    // The window is on the screen: from the next frame on the surface is shared.
    void Share();

    // A frame as Clear and DrawOver together draw it, of which only what has
    // changed since the last frame is drawn: all of it when 'whole', when the
    // surface is made anew or something was drawn over the face since. Returns
    // the part renewed, in device pixels.
    QRegion Renew(TColor windowColor, TClockState &face, const QTime &now, bool whole);
    // The surface cleared to the window colour; the next frame is drawn whole.
    void Clear(TColor windowColor);
    // One frame drawn over the surface as it is; the next frame is drawn whole.
    void DrawOver(TColor windowColor, TClockState &face, const QTime &now);

    // Shows the device pixels straight from the shared surface; false, and
    // nothing shown, where the surface is not shared.
    bool ShowAtOnce(const QRegion &device);
    // Whether Qt's backing store may miss frames shown at once: an area it shows
    // again is then to be painted from the surface first.
    bool ShownPastQt() const { return m_shared.Holds(m_surface); }
    // Paints the window's 'region' from the surface, within its paint event.
    void PaintWindow(const QRegion &region);

private:
    bool fit();

    QWidget &m_window;
    QImage m_surface;
    SharedSurface m_shared;
    bool m_share = false; // the window is on the screen: surfaces are made shared
    bool m_makeAnew = false; // a shared surface is to be made at the next fit
    Canvas m_canvas;
    FaceLayers m_layers;
    bool m_renewWhole = true;
};
