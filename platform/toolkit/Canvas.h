#pragma once

#include "platform/toolkit/TColor.h"

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPoint>
#include <QString>

// A drawing surface with the semantics the clock face is drawn with: pen, brush
// and font persist from one frame to the next, Ellipse fills exactly its box
// (right and bottom edge excluded), LineTo leaves out its end pixel, lines wider
// than one pixel have round ends, and TextOut fills its text cell with the brush.
// Colours are TColor values; system colours are resolved when drawn.
class Canvas
{
public:
    explicit Canvas(QImage *surface = nullptr);

    void setSurface(QImage *surface) { m_surface = surface; }
    QImage *surface() const { return m_surface; }
    void setPalette(const QPalette &palette) { m_palette = palette; }

    void SetPenColor(TColor color) { m_penColor = color; }
    // A negative width is ignored: the pen keeps its width.
    void SetPenWidth(int width);
    void SetBrushColor(TColor color) { m_brushColor = color; }
    void SetFontColor(TColor color) { m_fontColor = color; }
    // An empty name is ignored: the face stays.
    void SetFontName(const QString &name);
    void SetFontSize(int points) { m_fontSize = points; }

    int PenWidth() const { return m_penWidth; }
    // The colour a TColor stands for on this canvas's palette.
    QColor Resolve(TColor color) const;
    const QString &FontName() const { return m_fontName; }

    // Keeps one painter on the surface while it lives, for the many calls of one
    // frame; without it each call opens and closes a painter of its own.
    class Frame
    {
    public:
        explicit Frame(Canvas &canvas);
        ~Frame();
        Frame(const Frame &) = delete;
        Frame &operator=(const Frame &) = delete;

    private:
        Canvas &m_canvas;
        QPainter m_painter;
    };

    void Fill(TColor color);
    void Ellipse(int x1, int y1, int x2, int y2);
    void MoveTo(int x, int y) { m_position = QPoint(x, y); }
    void LineTo(int x, int y);
    void TextOut(int x, int y, const QString &text);

private:
    template <typename Draw>
    void paint(Draw draw);
    void thinLine(QPoint from, QPoint to, QRgb rgb);

    QImage *m_surface;
    QPalette m_palette;
    TColor m_penColor = 0;
    int m_penWidth = 1;
    TColor m_brushColor = 0x00FFFFFF;
    TColor m_fontColor = 0;
    QString m_fontName;
    int m_fontSize = 8;
    QPoint m_position;
    QPainter *m_framePainter = nullptr;
};
