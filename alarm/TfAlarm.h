#pragma once

#include "alarm/AlarmSound.h"
#include "alarm/AnswerKeys.h"
#include "platform/desktop/DesktopNotifications.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <optional>

// The dialog a ringing alarm shows: a greeting, the user's alarm text and the
// three answers. Modeless and above all other windows; the clock keeps going.
class TfAlarm : public QDialog
{
    Q_OBJECT

public:
    TfAlarm();

    // How long the dialog takes no answer after it appears, so that a key or
    // a click meant for another window does not answer it.
    static constexpr int SettleMs = 1000;

    // Shows the dialog centred on the screen's work area with the alarm text, and tells
    // the desktop (Rang) of the ring at the time text given. It takes the
    // keys only from the clock's own window: above another program's window
    // it comes without taking them, until it is clicked. A ring later than its
    // time by a minute or more says so in the notification, which asks the
    // desktop for no sound of its own only while the clock plays one.
    void Ring(const QString &text, const QString &timeText, qint64 lateSeconds = 0, bool playsSound = true);
    // A ringing dialog above the other windows, with the keys.
    void BringToFront();
    // The end of the dialog's first second: its buttons take answers.
    void Settle();
    // Under the alarm text: why the ring is silent.
    void ShowSilence(const QString &reason);
    void ShowRaised();
    // The sound server is away in the middle of the ring, and back.
    void ShowServerAway();
    void HideServerAway();

    // The answers: switch the alarm off, snooze it, let it ring again. A
    // regular alarm's answers end only the ring: it stays on for its next day,
    // and its snooze leaves its time as it is.
    void Vypnout();
    void Zdrimnout();
    void Opakovat();
    // Escape and the close box: the answer of Enter, once the dialog has settled.
    void reject() override;
    // The program is ending: the dialog goes and its sound stops, unanswered.
    void Withdraw();
    // An answer given outside the dialog (an action of the ring's notification),
    // by its key: as the button of that answer does, and like it none in the
    // dialog's first second.
    void Answer(const QString &key);

    QLabel lAlarm;
    QLabel Label1;
    QPushButton Button1;
    QPushButton Button2;
    QPushButton Button3;
    QLabel lSound;

    // The ring's sound: every answer stops it.
    AlarmSound Sound;

signals:
    // A ring, as the desktop's notification tells it, with the three answers.
    void Rang(const DesktopNotification &notification);
    // The dialog went: answered, closed or withdrawn.
    void Hidden();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void showSoundLine(const QString &text);
    void layOut();
    int textWidth() const;
    void enableAnswers(bool enabled);
    void comeAboveFullScreen(std::optional<quintptr> fullScreen);

    AnswerKeys m_keys;
    QTimer m_settling;
    bool m_reappearing = false; // withdrawn, to be shown again at once
    std::unique_ptr<QWindow> m_fullScreen; // another program's, that the dialog comes above
};
