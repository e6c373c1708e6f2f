/*
 * Answers a screen reader's questions about the face from the window's caption and the current
 * time. Install registers a factory with Qt, which then wraps widgets of the one class name given.
 * TellMinuteTurned only announces that the name changed; the reader gets the new words by calling
 * text again.
 */
#include "mainwindow/FaceAccessible.h"

#include "alarm/AlarmTime.h"

#include <QTime>
#include <QWidget>

namespace {

// Only the pointer is kept, so the string must outlive the factory's use.
const char *FaceClass = nullptr;

QAccessibleInterface *FaceFactory(const QString &className, QObject *object)
{
    if (FaceClass && className == QLatin1StringView(FaceClass) && object->isWidgetType())
        return new FaceAccessible(static_cast<QWidget *>(object));
    // Null leaves the object to Qt's other factories.
    return nullptr;
}

// Runs from 0 to 1439 (13:05 gives 785), so a 'told' of -1 matches no minute.
int MinuteOfDay(const QTime &time)
{
    return time.hour() * 60 + time.minute();
}

} // namespace

FaceAccessible::FaceAccessible(QWidget *face) : QAccessibleWidget(face, QAccessible::Window)
{
}

// The caption tells the alarm's state: "Tikotron" alone while it is off.
QString FaceAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name && t != QAccessible::Value && t != QAccessible::Description)
        return QAccessibleWidget::text(t);
    const QString caption = widget()->windowTitle();
    const QString alarm = caption == PlainCaption ? QStringLiteral("budík vypnut") : caption;
    if (t == QAccessible::Description)
        return alarm;
    return QTime::currentTime().toString(QStringLiteral("H:mm")) + QStringLiteral(", ") + alarm;
}

void FaceAccessible::Install(const char *faceClass)
{
    FaceClass = faceClass;
    QAccessible::installFactory(FaceFactory);
}

void FaceAccessible::TellMinuteTurned(QWidget *face, int &told)
{
    if (!QAccessible::isActive())
        return;
    const int minute = MinuteOfDay(QTime::currentTime());
    if (minute == told)
        return;
    told = minute;
    QAccessibleEvent event(face, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}
