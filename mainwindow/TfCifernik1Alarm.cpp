// The main window's alarm commands and the alarm check.

#include "mainwindow/TfCifernik1.h"

#include "alarm/AlarmTime.h"
#include "alarm/TfAlarm.h"
#include "alarm/TimeText.h"
#include "mainwindow/ClockState.h"
#include "mainwindow/Forms.h"
#include "mainwindow/TickTiming.h"
#include "platform/ModalDialog.h"
#include "settings/DefaultSoundPath.h"
#include "settings/TfNastaveni.h"

#include <QInputDialog>
#include <QLineEdit>

#include <limits>

void TfCifernik1::ArmAlarm()
{
    m_alarmWatch.Arm(WallClock());
    aimAlarmCheck();
}

// The next check falls just past the second at which the alarm (or its
// snooze) is due, and a
// minute from now at the latest: a clock set by hand or by NTP, a resume from
// suspend or a new time zone moves that moment, and is noticed within a minute.
// Aimed at the second, a check falls in the face's own tick and wakes nothing more.
void TfCifernik1::aimAlarmCheck()
{
    const TClockState &st = ClockState;
    const QDateTime now = WallClock();
    const QDateTime due = m_alarmWatch.Next(now, QTime(st.AlarmHod, st.AlarmMin, st.AlarmSec), st.AlarmDny);
    Alarm.start(DelayToAlarmCheck(now.toMSecsSinceEpoch(), due.isValid() ? due.toSecsSinceEpoch() : std::numeric_limits<qint64>::max()));
}

void TfCifernik1::SnoozeAlarm()
{
    m_alarmWatch.Snooze(WallClock(), ClockState.Zdrimnout);
}

QString TfCifernik1::alarmTimeText() const
{
    const TClockState &st = ClockState;
    if (const QDateTime snooze = m_alarmWatch.SnoozeTime(); snooze.isValid()) {
        const QTime time = snooze.toLocalTime().time();
        return Alarm_Time_Text(uint16_t(time.hour()), uint16_t(time.minute()), uint16_t(time.second()));
    }
    return Alarm_Time_Text(st.AlarmHod, st.AlarmMin, st.AlarmSec);
}

QString TfCifernik1::alarmCaption() const
{
    const TClockState &st = ClockState;
    const QString time = alarmTimeText();
    const bool withDays = st.AlarmDny.Regular() && !m_alarmWatch.SnoozeTime().isValid();
    return AlarmCaption(withDays ? time + u' ' + st.AlarmDny.Text() : time);
}

void TfCifernik1::ShowAlarmCaption()
{
    setWindowTitle(ClockState.AlarmPov ? alarmCaption() : PlainCaption);
    SetTrayHint(windowTitle());
}

void TfCifernik1::Budk1Click()
{
    // The item's own click has already inverted its check mark.
    ClockState.AlarmPov = Budk1->isChecked();
    applyAlarmState();
    Save_Set();
}

void TfCifernik1::Cas_AlarmuClick()
{
    TClockState &st = ClockState;
    const QString current = Alarm_Time_Text(st.AlarmHod, st.AlarmMin, st.AlarmSec);
    QInputDialog prompt(this);
    prompt.setWindowTitle(QStringLiteral("Čas buzení"));
    prompt.setLabelText(QStringLiteral("Zadejte čas (hh:mm:ss)"));
    prompt.setTextValue(current);
    if (auto *edit = prompt.findChild<QLineEdit *>())
        edit->setMaxLength(255);
    // Cancel keeps the time: it answers with the unchanged default.
    const QString typed = ExecModalTo(prompt, this) == QDialog::Accepted ? prompt.textValue() : current;

    const QTime time = TimeOfDayText(typed, DateTimeFormatOf(QLocale::system()));
    st.AlarmHod = uint16_t(time.hour());
    st.AlarmMin = uint16_t(time.minute());
    st.AlarmSec = uint16_t(time.second());
    // A running check is aimed at the new time; a rung alarm stays rung.
    if (Alarm.isActive())
        aimAlarmCheck();
    // The time as set, not as typed: the caption shows what will ring.
    setWindowTitle(alarmCaption());
    Save_Set();
}

void TfCifernik1::Do_Alarm()
{
    // While the later forms are still being made (the settings dialog opening its
    // sound lets the timers tick), there is nothing to ring through yet: the watch
    // keeps the crossing, so the first check after start-up rings.
    if (!fAlarm || !fNastaveni)
        return;
    const TClockState &st = ClockState;
    // Taken before the check, which drops a snooze that rings.
    const QString timeText = alarmTimeText();
    const QDateTime snooze = m_alarmWatch.SnoozeTime();
    // The wall clock, not the painted face: a face that stands still (a huge
    // interval) must not keep the alarm from ringing.
    const QDateTime now = WallClock();
    switch (m_alarmWatch.Check(now, QTime(st.AlarmHod, st.AlarmMin, st.AlarmSec), st.AlarmDny)) {
    case AlarmWatch::Verdict::None:
        return;
    case AlarmWatch::Verdict::Missed:
        emit AlarmMissed(MissedAlarmText(Alarm_Time_Text(st.AlarmHod, st.AlarmMin, st.AlarmSec)));
        return;
    case AlarmWatch::Verdict::Ring:
        break;
    }
    // A regular alarm goes on watching for its next day, answered or not; a
    // snooze that rang is no longer in the caption.
    if (st.AlarmDny.Regular())
        setWindowTitle(alarmCaption());
    else
        Alarm.stop();
    // The moment that rang, as timeText names it.
    const QDateTime due = snooze.isValid() ? snooze : AlarmWatch::LastOccurrence(now, QTime(st.AlarmHod, st.AlarmMin, st.AlarmSec));
    fAlarm->Ring(st.AlarmText, timeText, due.secsTo(now));
    if (!st.AlarmPlay)
        return;
    fNastaveni->MP1.Stop();
    fAlarm->Sound.Start(st.AlarmFile, DefaultSoundPath());
}
