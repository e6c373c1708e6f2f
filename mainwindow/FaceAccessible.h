#pragma once

#include <QAccessibleWidget>

// What a screen reader learns of the clock's face: its name and value read the
// time as the face shows it and the alarm's state, computed when asked, so that
// the clock does nothing for them while nobody asks.
class FaceAccessible : public QAccessibleWidget
{
public:
    explicit FaceAccessible(QWidget *face);

    QString text(QAccessible::Text t) const override;

    // Makes the faces of this class name report through FaceAccessible.
    static void Install(const char *faceClass);
    // Tells listening screen readers that the name changed, when the minute it
    // reads has turned since the last call; 'told' keeps that minute. Called
    // from a shown face's tick, so a hidden face tells nothing and wakes for nothing.
    static void TellMinuteTurned(QWidget *face, int &told);
};
