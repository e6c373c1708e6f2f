#include "mainwindow/WindowPlace.h"

#include "platform/toolkit/WorkArea.h"

#include <algorithm>

void WindowPlace::Shown(QPoint asked)
{
    m_asked = asked;
    m_placing = true;
}

void WindowPlace::Placed(const Seen &seen)
{
    m_placing = false;
    if (seen.client && m_asked) {
        const QPoint offset = *seen.client - *m_asked;
        if (offset.x() < 0 || offset.y() < 0 || offset.x() > MaxFrame || offset.y() > MaxFrame)
            m_honoured = false;
    }
    Outer(seen);
}

// Qt's frame geometry can go stale or have other margins where the window
// manager moves the frame without telling the window (weston's Xwayland), so
// where the server can say, the place follows the client area.
QPoint WindowPlace::Outer(const Seen &seen)
{
    if (!seen.client)
        return seen.frame;
    if (m_pending) {
        if (*seen.client != *m_pending + *m_offset && seen.at < m_pendingUntil)
            return *m_pending;
        m_pending.reset();
    }
    if (!(m_offset || m_asked))
        return seen.frame;
    if (m_asked && (!m_offset || m_placing))
        m_offset = *seen.client - *m_asked;
    return *seen.client - *m_offset;
}

// The offset is learnt once more before the place asked at the start is dropped.
void WindowPlace::MoveTo(QPoint outer, const Seen &seen, std::optional<QPoint> kept)
{
    Outer(seen);
    m_kept = kept;
    m_keptAt = outer;
    m_asked.reset();
    if (!seen.client || !m_offset) {
        m_pending.reset();
        return;
    }
    m_pending = outer;
    m_pendingUntil = seen.at + MoveMilliseconds;
}

void WindowPlace::NotTold()
{
    m_honoured = false;
}

std::optional<QPoint> WindowPlace::Stored(const Seen &seen)
{
    if (!m_honoured)
        return std::nullopt;
    const QPoint at = Outer(seen);
    if (m_kept && at == m_keptAt)
        return m_kept;
    m_kept.reset();
    return at;
}

QPoint InsideArea(QPoint outer, QSize size, const QRect &area)
{
    return FitIntoArea({outer, size}, area, Fit::MoveInside).topLeft();
}
