#pragma once

#include "alarm/AlarmSound.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

// The dialog a ringing alarm shows: a greeting, the user's alarm text and the
// three answers. Modeless and above all other windows; the clock keeps going.
class TfAlarm : public QDialog
{
    Q_OBJECT

public:
    TfAlarm();

    // Shows the dialog centred on the screen with the alarm text.
    void Ring(const QString &text);
    // Under the alarm text: why the ring is silent.
    void ShowSilence(const QString &reason);

    // The answers: switch the alarm off, snooze it, let it ring again. A
    // regular alarm's answers end only the ring: it stays on for its next day,
    // and its snooze leaves its time as it is.
    void Vypnout();
    void Zdrimnout();
    void Opakovat();
    // Escape and the close box: the answer of Enter.
    void reject() override;
    // The program is ending: the dialog goes and its sound stops, unanswered.
    void Withdraw();

    QLabel lAlarm;
    QLabel Label1;
    QPushButton Button1;
    QPushButton Button2;
    QPushButton Button3;
    QLabel lSound;

    // The ring's sound: every answer stops it.
    AlarmSound Sound;

private:
    void layOut();
};
