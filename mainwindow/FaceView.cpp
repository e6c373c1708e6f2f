#include "mainwindow/FaceView.h"

#include "face/ClockPainter.h"
#include "face/DeviceFace.h"

#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <algorithm>

FaceView::FaceView(QWidget &window) : m_window(window), m_canvas(&m_surface) {}

void FaceView::Share()
{
    m_share = true;
    m_makeAnew = true;
}

QRegion FaceView::Renew(TColor windowColor, TClockState &face, const QTime &now, bool whole)
{
    if (fit())
        whole = true;
    m_canvas.setPalette(m_window.palette());
    whole = whole || m_renewWhole;
    m_renewWhole = false;
    return m_layers.Paint(m_canvas, windowColor, face, now, whole);
}

void FaceView::Clear(TColor windowColor)
{
    fit();
    m_canvas.setPalette(m_window.palette());
    m_canvas.Fill(windowColor);
    m_renewWhole = true;
}

void FaceView::DrawOver(TColor windowColor, TClockState &face, const QTime &now)
{
    if (fit())
        Clear(windowColor);
    m_canvas.setPalette(m_window.palette());
    Paint_Clock(m_canvas, windowColor, face, now);
    m_renewWhole = true;
}

// Qt's backing store keeps its older frame there, so the window paints the face
// anew before it shows that store again (see ShownPastQt).
bool FaceView::ShowAtOnce(const QRegion &device)
{
    const QWindow *window = m_window.windowHandle();
    return window && m_shared.Show(*window, m_surface, device);
}

void FaceView::PaintWindow(const QRegion &region)
{
    // Each device pixel of the surface lands on one of the screen. Drawn in
    // bands of 32 lines: Qt's raster engine hands a copy of 96 device lines or
    // more to worker threads, and waking them costs a tick more than the copy.
    constexpr int Band = 32;
    QPainter painter(&m_window);
    const double ratio = m_window.devicePixelRatioF();
    for (const QRect &rect : region)
        for (int top = rect.top(); top <= rect.bottom(); top += Band) {
            const QRect band(rect.left(), top, rect.width(), std::min(Band, rect.bottom() + 1 - top));
            const QRect device = DeviceRect(band, ratio).intersected(m_surface.rect());
            painter.drawImage(QRectF(QPointF(device.topLeft()) / ratio, QSizeF(device.size()) / ratio), m_surface, device);
        }
}

// The surface has the window's size in device pixels. Tells whether it was made anew.
bool FaceView::fit()
{
    const QSize deviceSize = m_window.size() * m_window.devicePixelRatioF();
    if (m_surface.size() == deviceSize && !m_makeAnew)
        return false;
    m_makeAnew = false;
    m_surface = m_share ? m_shared.Make(*m_window.windowHandle(), deviceSize) : QImage(deviceSize, QImage::Format_RGB32);
    return true;
}
