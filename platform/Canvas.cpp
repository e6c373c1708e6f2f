/*
 * Draws filled ellipses, lines and text on a QImage held by pointer, using the pen, brush and font
 * set beforehand. Ellipses, thick lines and text go through paint(), which picks the painter;
 * fills and thin lines write to the image directly. While a Frame lives, its one painter serves
 * those paint() calls. Without a surface nothing is drawn.
 */
#include "platform/Canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <cstdlib>

#include "platform/SystemColors.h"

namespace {

// Character height in pixels of a size in points on a 96 pixels-per-inch screen.
int PixelHeightOfPoints(int points)
{
    // 12 points give 16 pixels and 10 give 13; the floor of 1 keeps the size valid for
    // setPixelSize.
    return std::max(1, int(std::lround(points * 96.0 / 72.0)));
}

} // namespace

Canvas::Canvas(QImage *surface) : m_surface(surface) {}

void Canvas::SetPenWidth(int width)
{
    // A negative width keeps the former one; 0 is accepted and draws one pixel wide.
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
    // If begin fails, m_framePainter is left alone and paint() can still open a painter per call.
    if (canvas.m_surface && m_painter.begin(canvas.m_surface))
        canvas.m_framePainter = &m_painter;
}

Canvas::Frame::~Frame()
{
    m_canvas.m_framePainter = nullptr;
}

template <typename Draw>
void Canvas::paint(Draw draw)
{
    // The frame's painter keeps its state between calls, so each drawing sets the pen, brush or
    // font it relies on.
    if (m_framePainter) {
        draw(*m_framePainter);
        return;
    }
    QPainter painter(m_surface);
    draw(painter);
}

QColor Canvas::resolve(TColor color) const
{
    return ResolveColor(color, m_palette);
}

void Canvas::Fill(TColor color)
{
    if (m_surface)
        m_surface->fill(resolve(color));
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2)
{
    if (!m_surface || x2 <= x1 || y2 <= y1)
        return;
    paint([&](QPainter &painter) {
        painter.setPen(QPen(resolve(m_penColor), std::max(1, m_penWidth)));
        painter.setBrush(resolve(m_brushColor));
        // An aliased outline of QRect(x, y, w - 1, h - 1) covers exactly w x h pixels.
        painter.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    });
}

void Canvas::LineTo(int x, int y)
{
    const QPoint from = m_position;
    const QPoint to(x, y);
    // Moved even without a surface, so the next line starts from here.
    m_position = to;
    if (!m_surface)
        return;
    const QColor color = resolve(m_penColor);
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
void Canvas::thinLine(QPoint from, QPoint to, QRgb rgb)
{
    const int dx = std::abs(to.x() - from.x());
    const int dy = -std::abs(to.y() - from.y());
    const int sx = from.x() < to.x() ? 1 : -1;
    const int sy = from.y() < to.y() ? 1 : -1;
    int error = dx + dy;
    int px = from.x();
    int py = from.y();
    const QRect bounds = m_surface->rect();
    while (px != to.x() || py != to.y()) {
        // Pixels outside are skipped but still stepped through, so a clipped line keeps its slope.
        if (bounds.contains(px, py))
            m_surface->setPixel(px, py, rgb);
        const int twice = 2 * error;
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
        painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), resolve(m_brushColor));
        painter.setFont(font);
        painter.setPen(resolve(m_fontColor));
        // drawText takes the baseline, so the ascent puts the text's top at y.
        painter.drawText(x, y + metrics.ascent(), text);
    });
}
