#include "face/FaceLayers.h"

#include <algorithm>
#include <cstring>

namespace {

// Copies the pixels of 'area' from one image to another of the same size and format.
void CopyArea(QImage &to, const QImage &from, const QRegion &area)
{
    const int pixelBytes = from.depth() / 8;
    for (const QRect &rect : area) {
        const size_t bytes = size_t(rect.width()) * pixelBytes;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            std::memcpy(to.scanLine(y) + rect.left() * pixelBytes, from.constScanLine(y) + rect.left() * pixelBytes,
                        bytes);
    }
}

// Every pixel a hand may set: the box of its two ends, widened by the pen's
// half-width and its round ends, within the surface.
QRect HandBox(const TClockState &state, const HandLine &line, const QRect &surface)
{
    const int margin = line.width <= 1 ? 0 : line.width / 2 + 2;
    const QPoint centre(state.CenterX, state.CenterY);
    const QRect ends(QPoint(std::min(centre.x(), line.end.x()), std::min(centre.y(), line.end.y())),
                     QPoint(std::max(centre.x(), line.end.x()), std::max(centre.y(), line.end.y())));
    // Far ends are kept apart from the widening so that no sum leaves the int range.
    return ends.intersected(surface.adjusted(-margin, -margin, margin, margin))
        .adjusted(-margin, -margin, margin, margin)
        .intersected(surface);
}

} // namespace

FaceLayers::DialKey FaceLayers::dialKeyOf(const Canvas &canvas, TColor windowColor, const TClockState &state)
{
    return {canvas.surface()->size(),
            state.Cifernik,
            canvas.Resolve(state.BarvaCif).rgb(),
            canvas.Resolve(windowColor).rgb(),
            state.Font.isEmpty() ? canvas.FontName() : state.Font.text(),
            state.FontSize,
            state.VelikostKol,
            state.PozicePisma,
            state.CenterX,
            state.CenterY,
            state.Radius,
            state.PixelRatio,
            canvas.PenWidth()};
}

FaceLayers::DrawnHand FaceLayers::drawnHand(const Canvas &canvas, const TClockState &state, const HandLine &line)
{
    return {line, canvas.Resolve(line.color).rgb(), HandBox(state, line, canvas.surface()->rect())};
}

void FaceLayers::drawDial(Canvas &canvas, TColor windowColor, const TClockState &state)
{
    QImage *surface = canvas.surface();
    m_dial = QImage(surface->size(), surface->format());
    canvas.setSurface(&m_dial);
    canvas.Fill(windowColor);
    {
        const Canvas::Frame frame(canvas);
        Paint_Dial(canvas, windowColor, state);
    }
    canvas.setSurface(surface);
}

// Renews the dial under the area given, then draws both hands whole: outside
// that area the layer holds no hour or minute hand that has moved.
void FaceLayers::drawUnderLayer(Canvas &canvas, const TClockState &state, const QRegion &area)
{
    QImage *surface = canvas.surface();
    if (m_under.size() == m_dial.size())
        CopyArea(m_under, m_dial, area);
    else
        m_under = m_dial.copy();
    canvas.setSurface(&m_under);
    {
        const Canvas::Frame frame(canvas);
        Paint_Hand(canvas, state, m_hour.line);
        Paint_Hand(canvas, state, m_minute.line);
    }
    canvas.setSurface(surface);
}

QRegion FaceLayers::Paint(Canvas &canvas, TColor windowColor, TClockState &state, const QTime &now, bool whole)
{
    const QRect all = canvas.surface()->rect();
    const DialKey dialKey = dialKeyOf(canvas, windowColor, state);
    const bool dialChanged = m_dial.isNull() || !(dialKey == m_dialKey);
    if (dialChanged) {
        m_dialKey = dialKey;
        drawDial(canvas, windowColor, state);
    }

    Read_Time(state, now);
    const Hands hands = HandsAt(state, dialKey.penWidth);
    const DrawnHand hour = drawnHand(canvas, state, hands.hour);
    const DrawnHand minute = drawnHand(canvas, state, hands.minute);
    const DrawnHand second = drawnHand(canvas, state, hands.second);

    const bool handsMoved = !hour.sameLook(m_hour) || !minute.sameLook(m_minute);
    // The surface already shows this frame: nothing is drawn or renewed.
    if (!whole && !dialChanged && !handsMoved && second.sameLook(m_second))
        return {};
    QRegion area = whole || dialChanged ? QRegion(all) : QRegion(m_second.box) + second.box;
    if (dialChanged || handsMoved) {
        const QRegion moved = dialChanged ? QRegion(all) : QRegion(m_hour.box) + m_minute.box + hour.box + minute.box;
        area += moved;
        m_hour = hour;
        m_minute = minute;
        drawUnderLayer(canvas, state, moved);
    }
    m_second = second;

    CopyArea(*canvas.surface(), m_under, area);
    Paint_Hand(canvas, state, second.line);
    return area;
}
