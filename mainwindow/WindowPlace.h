#pragma once

#include <QPoint>

#include <optional>

// The window's outer place (where its frame's top-left stands) as the window
// system has it. The X server tells where the client area lies; the outer place
// is that less the offset at which the window manager put the client area from
// the place asked for at the first show. A place the clock asks for itself is
// the window's place until the server shows the window there: a move is applied
// later, and a place read back before then would still be the old one.
class WindowPlace
{
public:
    // A move the server has not shown by then was put elsewhere by the window manager.
    static constexpr qint64 MoveMilliseconds = 2000;

    // What the window system tells at a moment: where the client area lies on the
    // screen (none where no server can say), Qt's own idea of the frame's place,
    // and the time on a monotonic clock, in milliseconds.
    struct Seen
    {
        std::optional<QPoint> client;
        QPoint frame;
        qint64 at = 0;
    };

    // The window is first shown, asked to stand at 'asked'; until Placed the
    // window manager may still be placing it, and the offset follows it.
    void Shown(QPoint asked);
    void Placed(const Seen &seen);
    // Where the window stands.
    QPoint Outer(const Seen &seen);
    // The clock moves the window to 'outer' itself.
    void MoveTo(QPoint outer, const Seen &seen);

private:
    std::optional<QPoint> m_asked;
    std::optional<QPoint> m_offset;
    bool m_placing = false;
    std::optional<QPoint> m_pending;
    qint64 m_pendingUntil = 0;
};
