#pragma once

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

    // The answers: switch the alarm off, snooze it, let it ring again.
    void Vypnout();
    void Zdrimnout();
    void Opakovat();
    // Escape and the close box: the alarm is switched off, as by Enter.
    void reject() override;
    // The program is ending: the dialog goes and its sound stops, unanswered.
    void Withdraw();

    QLabel lAlarm;
    QLabel Label1;
    QPushButton Button1;
    QPushButton Button2;
    QPushButton Button3;

private:
    void fitAlarmText(const QString &text, const QRect &area);
};
