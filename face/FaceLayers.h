#pragma once

#include "face/ClockPainter.h"

#include <QImage>
#include <QRegion>

// The face kept in two layers between frames: the dial alone, and the dial with
// the hour and minute hands on it. A frame copies from the second layer what the
// hands covered before and cover now, and draws the second hand on top: the same
// pixels as a frame drawn whole, for a small part of its work. Each layer is drawn
// again only when something it shows has changed.
class FaceLayers
{
public:
    // Draws the frame at 'now' on the canvas's surface, as a cleared window with
    // Paint_Clock over it would show it, and returns the area it renewed: all of it
    // when 'whole', when the surface's size or the dial changed; otherwise only
    // where the hands were and are, and nothing when they look as in the last frame.
    QRegion Paint(Canvas &canvas, TColor windowColor, TClockState &state, const QTime &now, bool whole);

private:
    struct DialKey
    {
        QSize size;
        int16_t style;
        QRgb dots;
        QRgb window;
        QString font;
        int16_t fontSize;
        int16_t dotSize;
        int16_t innerRing;
        int32_t centerX;
        int32_t centerY;
        int32_t radius;
        double pixelRatio;
        int penWidth;
        friend bool operator==(const DialKey &, const DialKey &) = default;
    };
    struct DrawnHand
    {
        HandLine line;
        QRgb rgb;
        QRect box;
        bool sameLook(const DrawnHand &other) const { return line == other.line && rgb == other.rgb; }
    };

    static DialKey dialKeyOf(const Canvas &canvas, TColor windowColor, const TClockState &state);
    static DrawnHand drawnHand(const Canvas &canvas, const TClockState &state, const HandLine &line);
    void drawDial(Canvas &canvas, TColor windowColor, const TClockState &state);
    void drawUnderLayer(Canvas &canvas, const TClockState &state, const QRegion &area);

    DialKey m_dialKey{};
    QImage m_dial;
    QImage m_under;
    DrawnHand m_hour{};
    DrawnHand m_minute{};
    DrawnHand m_second{};
};
