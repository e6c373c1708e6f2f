#include "mainwindow/OuterBounds.h"

#include "platform/desktop/WindowSystem.h"
#include "platform/toolkit/ErrorBox.h"
#include "platform/x11/ScreenPosition.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

OuterBounds::OuterBounds(QWidget &window) : m_window(window)
{
    if (!WindowsPlaceThemselves(QGuiApplication::platformName()))
        m_place.NotTold();
    // A window manager resizing the window interactively drops the height asked
    // for during the drag: a size from the window system gets its height once no
    // new size has come for a moment, that is once the drag has ended.
    m_resizeSettled.setSingleShot(true);
    m_resizeSettled.setInterval(200);
    connect(&m_resizeSettled, &QTimer::timeout, this, &OuterBounds::SizeSettled);
    m_placing.setSingleShot(true);
    m_placing.setInterval(3000);
    connect(&m_placing, &QTimer::timeout, this, Guarded([this] {
                m_place.Placed(seen());
                sizeForLateFrame();
                emit Placed();
            }));
    m_sizeCheck.setSingleShot(true);
    m_sizeCheck.setInterval(SizeMilliseconds);
    connect(&m_sizeCheck, &QTimer::timeout, this, Guarded([this] { checkSizeTaken(); }));
}

QSize OuterBounds::Size() const
{
    return m_onScreen ? m_window.frameGeometry().size() : m_pendingOuter;
}

QPoint OuterBounds::Place() const
{
    return m_place.Outer(seen());
}

WindowPlace::Seen OuterBounds::seen() const
{
    static const QElapsedTimer monotonic = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return {m_onScreen ? ClientOriginOnScreen(*m_window.windowHandle()) : std::nullopt, m_window.frameGeometry().topLeft(),
            monotonic.elapsed()};
}

// Until the window is first on the screen its frame is unknown, and a resize
// between the creation of the native window and its first appearance would
// lose the frame's position: the outer size waits for the first exposure.
void OuterBounds::SetSize(QSize outer)
{
    outer = fittedToScreen(outer);
    if (!m_onScreen) {
        m_pendingOuter = outer;
        if (!m_window.windowHandle())
            m_window.resize(outer);
        return;
    }
    m_outerAsked = outer;
    m_sizeAsked = (outer - (m_window.frameGeometry().size() - m_window.size())).expandedTo(QSize(1, 1));
    m_window.resize(m_sizeAsked);
    m_sizeCheck.start();
}

// A size that the window manager did not give the window, once it has had time
// to, is one it imposes (a tile, a maximised window): the clock takes the size
// the window has. The X server is asked, for Qt may believe the size it asked for.
void OuterBounds::checkSizeTaken()
{
    if (m_resizeSettled.isActive()) {
        m_sizeCheck.start();
        return;
    }
    const QSize client = ClientSizeOnScreen(*m_window.windowHandle()).value_or(m_window.size());
    if (client == m_sizeAsked)
        return;
    m_sizeImposed = true;
    if (client != m_window.size())
        m_window.resize(client);
    else
        emit SizeSettled();
}

// On a busy machine the window manager's frame may reach the clock only after
// the first exposure, which then took the outer size for the client's, and the
// window stood taller by the frame (off the work area where it was fitted to
// it). Once the window is placed, a window still of the size the clock gave
// it gets the outer size asked for, frame and all.
void OuterBounds::sizeForLateFrame()
{
    if (!m_sizeImposed && !Settling() && m_window.size() == m_sizeAsked && Size() != m_outerAsked)
        SetSize(m_outerAsked);
}

// A window larger than the screen's work area is never what the user chose
// (and a huge one costs its whole area in memory): it stays within the area,
// and the face, sized by the width, shrinks so that width + 5 fits the height.
// Nor is one too small to show a face (a stored size that wrapped round).
QSize OuterBounds::fittedToScreen(QSize outer) const
{
    const QRect area = m_window.screen()->availableGeometry();
    return QSize(std::min({outer.width(), area.width(), area.height() - 5}), std::min(outer.height(), area.height()))
        .expandedTo(MinimumSize);
}

void OuterBounds::SetPlace(QPoint outer)
{
    m_place.MoveTo(outer, seen());
    m_window.move(outer);
}

void OuterBounds::SetStoredPlace(QPoint outer)
{
    const QPoint inside = InsideArea(outer, Size(), workAreaAt(outer));
    m_place.MoveTo(inside, seen(), outer);
    m_window.move(inside);
}

std::optional<QSize> OuterBounds::SizeToStore() const
{
    if (m_sizeImposed)
        return std::nullopt;
    return Size();
}

std::optional<QPoint> OuterBounds::PlaceToStore() const
{
    if (m_sizeImposed)
        return std::nullopt;
    return m_place.Stored(seen());
}

// The work area of the monitor that holds the window's middle, or the primary one's.
QRect OuterBounds::workAreaAt(QPoint outer) const
{
    const QScreen *at = QGuiApplication::screenAt(QRect(outer, Size()).center());
    return (at ? at : QGuiApplication::primaryScreen())->availableGeometry();
}

// A window shown off the work area (a default place on a small or scaled
// screen, a monitor gone) is brought wholly inside it; the place to store stays.
void OuterBounds::bringInside()
{
    const QPoint outer = m_onScreen ? Place() : m_window.pos();
    if (InsideArea(outer, Size(), workAreaAt(outer)) != outer)
        SetStoredPlace(m_place.Stored(seen()).value_or(outer));
}

void OuterBounds::Shown()
{
    bringInside();
    if (m_onScreen)
        return;
    // Learnt once the window manager has placed the window, before its user can
    // have moved it: weston's Xwayland places it after the first exposure, and
    // on a busy machine may move it twice, seconds apart.
    m_place.Shown(m_window.pos());
    m_placing.start();
}

// The window manager's frame is known once the window is first on the screen:
// the outer size set until then is given to the window now.
void OuterBounds::FirstExposed()
{
    m_onScreen = true;
    SetSize(m_pendingOuter);
}

void OuterBounds::ResizedByWindowSystem()
{
    m_resizeSettled.start();
    // A size of the clock's own again: a tile left, a maximised window restored.
    const QSize outer = Size();
    if (m_sizeImposed && (m_window.size() == m_sizeAsked || outer.height() == outer.width() + 5))
        m_sizeImposed = false;
}
