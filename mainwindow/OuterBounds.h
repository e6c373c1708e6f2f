#pragma once

#include "mainwindow/WindowPlace.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTimer>

#include <optional>

class QWidget;

// A window's outer bounds (the window with its frame) as the window system has
// them: its place, less the window manager's offset, its size, whether the
// window manager imposes the size, and whether the window stands where it is
// asked to. The window-free rules are WindowPlace's and InsideArea's.
class OuterBounds : public QObject
{
    Q_OBJECT

public:
    // The smallest outer size that still shows a face; the height keeps its rule.
    static constexpr QSize MinimumSize{100, 105};
    // How long the window manager has to give the window a size asked for
    // before the clock takes it as refused.
    static constexpr int SizeMilliseconds = 1000;

    explicit OuterBounds(QWidget &window);

    QSize Size() const;
    // The place stored is the one to ask for to stand where the window stands.
    QPoint Place() const;
    void SetSize(QSize outer);
    // Left and top in one move: read back one at a time, the other would still be
    // the place before the move.
    void SetPlace(QPoint outer);
    // A stored place, brought wholly inside the work area: stored again as it
    // is while the window stands there, so that a place on a monitor absent
    // today is not lost.
    void SetStoredPlace(QPoint outer);

    // The window's size, and its place, as the user chose them, for the settings file:
    // nothing that the window manager imposed (a tile's size or place), nor a
    // place the window system does not tell or does not honour.
    std::optional<QSize> SizeToStore() const;
    std::optional<QPoint> PlaceToStore() const;

    // Whether the window manager imposes the window's size (a tile, a maximised
    // window): the face then fits the window, whose height follows no rule.
    bool SizeImposed() const { return m_sizeImposed; }
    // A size from the window system is settling (a drag not yet ended).
    bool Settling() const { return m_resizeSettled.isActive(); }
    // Whether the window stands where the clock asks (see WindowPlace::Honoured).
    bool PlaceHonoured() const { return m_place.Honoured(); }
    // Once on the screen: the frame is known.
    bool OnScreen() const { return m_onScreen; }

    // What the window tells of itself: shown, first on the screen, resized by
    // the window system rather than by the clock.
    void Shown();
    void FirstExposed();
    void ResizedByWindowSystem();

signals:
    // The size is settled without a resize of its own to tell it: a drag has
    // ended, or the window manager imposes the size the window already has.
    void SizeSettled();
    // The window manager has placed the new window: PlaceHonoured() is known.
    void Placed();

private:
    WindowPlace::Seen seen() const;
    void checkSizeTaken();
    void sizeForLateFrame();
    QSize fittedToScreen(QSize outer) const;
    QRect workAreaAt(QPoint outer) const;
    void bringInside();

    QWidget &m_window;
    bool m_onScreen = false;
    mutable WindowPlace m_place;
    // While the window manager may still be placing a new window.
    QTimer m_placing;
    QSize m_pendingOuter;
    // The outer and client size last asked for, and whether the window manager gave another.
    QSize m_outerAsked;
    QSize m_sizeAsked;
    QTimer m_sizeCheck;
    bool m_sizeImposed = false;
    // Tells the size settled once the sizes from the window system have settled.
    QTimer m_resizeSettled;
};
