#include "platform/toolkit/ModalDialog.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QWindow>

namespace {

QMargins FrameMargins(const QWidget &window)
{
    const QWindow *handle = window.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// The window manager's frame around the window: its own where it has been
// shown, else that of another window of ours, so that a dialog shown for the
// first time is fitted frame and all.
QMargins FrameOf(const QWidget &window)
{
    if (const QMargins own = FrameMargins(window); !own.isNull())
        return own;
    for (const QWidget *other : QApplication::topLevelWidgets())
        if (other->isVisible() && !FrameMargins(*other).isNull())
            return FrameMargins(*other);
    return {};
}

class OnScreenKeeper : public QObject
{
public:
    // Told by its name: one keeper is enough for a window shown again and again.
    static constexpr QLatin1StringView Name{"OnScreenKeeper"};

    explicit OnScreenKeeper(QWidget &window) : QObject(&window), m_window(window)
    {
        setObjectName(Name);
        window.installEventFilter(this);
    }

    // The program's own show, moves and resizes only: the window manager's
    // and the user's come spontaneous. A move or resize before the window is
    // mapped is part of its showing (a message box sizes itself then).
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (watched != &m_window || event->spontaneous() || m_fitting || !m_window.isVisible()
            || (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize))
            return false;
        const QWindow *handle = m_window.windowHandle();
        const bool mapped = handle && handle->isVisible();
        m_fitting = true;
        FitOnScreen(m_window, mapped && type == QEvent::Resize ? Fit::Centre : Fit::MoveInside);
        m_fitting = false;
        return false;
    }

private:
    QWidget &m_window;
    bool m_fitting = false;
};

} // namespace

int ExecModalTo(QDialog &dialog, QWidget *owner)
{
    KeepOnScreen(dialog);
    dialog.setWindowModality(Qt::WindowModal);
    // A dialog with a parent widget has its window as transient parent already.
    QWindow *ownerWindow = owner ? owner->window()->windowHandle() : nullptr;
    if (ownerWindow && !dialog.parentWidget()) {
        dialog.createWinId();
        dialog.windowHandle()->setTransientParent(ownerWindow);
    }
    return dialog.exec();
}

// A top-level window's position is its frame's: the window manager puts the
// frame's corner where the window asks.
void FitOnScreen(QWidget &window, Fit fit)
{
    const QMargins frame = FrameOf(window);
    const auto outer = [&] { return QRect(window.pos(), window.size().grownBy(frame)); };
    const QScreen *screen = QGuiApplication::screenAt(outer().center());
    if (!screen)
        screen = window.screen();
    const QRect area = screen->availableGeometry();
    const QRect fitted = FitIntoArea(outer(), area, fit);
    // Only where it has to: a dialog moved by the program is no longer placed
    // by Qt over its owner as it shows.
    if (fitted.size() != outer().size())
        window.resize(fitted.size().shrunkBy(frame));
    // One that cannot shrink so far keeps its top-left corner in the area.
    const QPoint place = FitIntoArea({fitted.topLeft(), outer().size()}, area, fit).topLeft();
    if (place != window.pos())
        window.move(place);
}

void KeepOnScreen(QWidget &window)
{
    if (!window.findChild<QObject *>(OnScreenKeeper::Name, Qt::FindDirectChildrenOnly))
        new OnScreenKeeper(window);
}
