/*
 * Draws ellipses, lines and text into a caller's QImage, keeping pen, brush, font and position
 * between calls. Ellipses, wide lines and text go through paint(), which borrows the painter of a
 * living Frame or opens one for that call; Fill and thin lines write to the image directly.
 * Colours are resolved against the palette at each draw, so a new palette affects later calls
 * only. Without a surface nothing is drawn.
 */
#include "platform/toolkit/Canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/toolkit/SystemColors.h"

namespace {

// Character height in pixels of a size in points on a 96 pixels-per-inch screen.
int PixelHeightOfPoints(int points)
{
    // 8 points give 10.67, so 11 pixels. The lower bound is there because QFont::setPixelSize
    // wants a size above zero.
    return std::max(1, int(std::lround(points * 96.0 / 72.0)));
}

} // namespace

Canvas::Canvas(QImage *surface) : m_surface(surface) {}

void Canvas::SetPenWidth(int width)
{
    if (width >= 0)
        m_penWidth = width;
}

void Canvas::SetFontName(const QString &name)
{
    if (!name.isEmpty())
        m_fontName = name;
}

Canvas::Frame::Frame(Canvas &canvas) : m_canvas(canvas)
{
    // If the painter cannot begin, m_framePainter stays null and each call opens its own painter.
    if (canvas.m_surface && m_painter.begin(canvas.m_surface))
        canvas.m_framePainter = &m_painter;
}

Canvas::Frame::~Frame()
{
    // Cleared before the member m_painter is destroyed, so that no later call draws with a dead
    // painter. Keep one Frame at a time on a canvas.
    m_canvas.m_framePainter = nullptr;
}

template <typename Draw>
void Canvas::paint(Draw draw)
{
    // A frame's painter keeps its state between calls, so each 'draw' must set the pen, brush and
    // font it relies on.
    if (m_framePainter) {
        draw(*m_framePainter);
        return;
    }
    QPainter painter(m_surface);
    draw(painter);
}

QColor Canvas::Resolve(TColor color) const
{
    return ResolveColor(color, m_palette);
}

void Canvas::Fill(TColor color)
{
    if (m_surface)
        m_surface->fill(Resolve(color));
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2)
{
    if (!m_surface || x2 <= x1 || y2 <= y1)
        return;
    paint([&](QPainter &painter) {
        painter.setPen(QPen(Resolve(m_penColor), std::max(1, m_penWidth)));
        painter.setBrush(Resolve(m_brushColor));
        // An aliased outline of QRect(x, y, w - 1, h - 1) covers exactly w x h pixels.
        painter.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    });
}

void Canvas::LineTo(int x, int y)
{
    const QPoint from = m_position;
    const QPoint to(x, y);
    // The position moves even without a surface, so a chain of LineTo calls stays connected.
    m_position = to;
    if (!m_surface)
        return;
    const QColor color = Resolve(m_penColor);
    if (m_penWidth <= 1) {
        thinLine(from, to, color.rgb());
        return;
    }
    paint([&](QPainter &painter) {
        painter.setPen(QPen(color, m_penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(from, to);
    });
}

// Bresenham from 'from' towards 'to', leaving out the end pixel in every direction.
// The walk ends where the coordinate that moves at every step has left the surface
// for good: a line millions of pixels long costs what its visible part costs.
void Canvas::thinLine(QPoint from, QPoint to, QRgb rgb)
{
    // 64 bits, because the difference of two int coordinates can overflow an int. dy is kept
    // negative, as the error terms below need it.
    const int64_t dx = std::abs(int64_t{to.x()} - from.x());
    const int64_t dy = -std::abs(int64_t{to.y()} - from.y());
    const int sx = from.x() < to.x() ? 1 : -1;
    const int sy = from.y() < to.y() ? 1 : -1;
    const QRect bounds = m_surface->rect();
    // From x = 5 rightwards on a surface 100 wide this is 94: steps 0 to 94 cover x = 5 to 99. It
    // is negative, and nothing is drawn, when the start is already past the edge it moves towards.
    const int64_t visibleSteps = dx >= -dy ? (sx > 0 ? bounds.right() - int64_t{from.x()} : from.x() - bounds.left())
                                           : (sy > 0 ? bounds.bottom() - int64_t{from.y()} : from.y() - bounds.top());
    int64_t error = dx + dy;
    int64_t px = from.x();
    int64_t py = from.y();
    for (int64_t step = 0; (px != to.x() || py != to.y()) && step <= visibleSteps; ++step) {
        if (bounds.contains(int(px), int(py)))
            m_surface->setPixel(int(px), int(py), rgb);
        // From (0,0) to (3,1) the error starts at 2 and the pixels set are (0,0), (1,0) and (2,1).
        // Both tests use the value from before either correction, so one step can move diagonally.
        const int64_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            px += sx;
        }
        if (twice <= dx) {
            error += dx;
            py += sy;
        }
    }
}

void Canvas::TextOut(int x, int y, const QString &text)
{
    if (!m_surface)
        return;
    QFont font = m_fontName.isEmpty() ? QFont() : QFont(m_fontName);
    font.setPixelSize(PixelHeightOfPoints(m_fontSize));
    const QFontMetrics metrics(font);
    paint([&](QPainter &painter) {
        painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), Resolve(m_brushColor));
        painter.setFont(font);
        painter.setPen(Resolve(m_fontColor));
        // drawText takes the baseline, while y is the top of the cell, hence the ascent.
        painter.drawText(x, y + metrics.ascent(), text);
    });
}
