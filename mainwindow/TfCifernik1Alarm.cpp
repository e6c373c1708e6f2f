// The main window's alarm commands and the alarm check.

#include "mainwindow/TfCifernik1.h"

#include "alarm/AlarmTime.h"
#include "alarm/TfAlarm.h"
#include "alarm/TimeText.h"
#include "mainwindow/ClockState.h"
#include "mainwindow/Forms.h"
#include "mainwindow/TickTiming.h"
#include "platform/toolkit/ErrorBox.h"
#include "platform/desktop/LoginStart.h"
#include "platform/toolkit/ModalDialog.h"
#include "settings/DefaultSoundPath.h"
#include "settings/TfNastaveni.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>

#include <limits>

namespace {

QTime AlarmTimeOf(const TClockState &st)
{
    return QTime(st.AlarmHod, st.AlarmMin, st.AlarmSec);
}

QString TimeText(const QDateTime &moment)
{
    const QTime time = moment.toLocalTime().time();
    return Alarm_Time_Text(uint16_t(time.hour()), uint16_t(time.minute()), uint16_t(time.second()));
}

} // namespace

void TfCifernik1::ArmAlarm()
{
    m_alarmWatch.Arm(WallClock(), AlarmTimeOf(ClockState));
    aimAlarmCheck();
}

// The check falls just past the second at which the alarm (or its snooze) is
// due, on two timers: one of the monotonic clock, and one of the wall clock that
// a resume from suspend or a clock set by hand or by NTP brings at once. A shown
// clock also checks at its tick once the moment has come, which also follows a
// clock whose time is faked. Until then nothing wakes for the alarm.
void TfCifernik1::aimAlarmCheck()
{
    const TClockState &st = ClockState;
    const QDateTime now = WallClock();
    const QDateTime due = m_alarmWatch.Next(now, AlarmTimeOf(st), st.AlarmDny);
    Alarm.start(DelayToAlarmCheck(now.toMSecsSinceEpoch(), due.isValid() ? due.toSecsSinceEpoch() : std::numeric_limits<qint64>::max()));
    // Aimed again only for a new moment: a wall-clock timer that fired before its
    // moment by this process's clock (a faked one) would otherwise fire again at once.
    if (due == m_nextRing)
        return;
    m_nextRing = due;
    AlarmWall.Aim(due);
    emit NextRingChanged(due);
}

void TfCifernik1::checkAlarm()
{
    // Aimed before the check, which stops it when the alarm rings.
    aimAlarmCheck();
    Do_Alarm();
}

void TfCifernik1::stopAlarmCheck()
{
    Alarm.stop();
    AlarmWall.Aim({});
    if (m_nextRing.isValid()) {
        m_nextRing = {};
        emit NextRingChanged({});
    }
}

// A step of the wall clock or a new time zone moves the next ring.
void TfCifernik1::wallClockMoved()
{
    if (!ClockState.AlarmPov)
        return;
    m_nextRing = {};
    checkAlarm();
}

void TfCifernik1::watchTimeZone()
{
    const auto zone = [] {
        const QFileInfo file(QStringLiteral("/etc/localtime"));
        return file.symLinkTarget().toUtf8() + ' ' + QByteArray::number(file.lastModified().toMSecsSinceEpoch());
    };
    m_timeZone = zone();
    // The folder, since a new zone replaces the file (or its link) rather than changing it.
    m_timeZoneWatch.addPath(QStringLiteral("/etc"));
    connect(&m_timeZoneWatch, &QFileSystemWatcher::directoryChanged, this, Guarded([this, zone] {
        if (zone() == m_timeZone)
            return;
        m_timeZone = zone();
        wallClockMoved();
    }));
}

void TfCifernik1::SnoozeAlarm()
{
    TClockState &st = ClockState;
    const QDateTime now = WallClock();
    // A regular alarm keeps its time for the days after: the snooze rings once beside it.
    if (st.AlarmDny.Regular()) {
        m_alarmWatch.Snooze(now, st.Zdrimnout);
        return;
    }
    const QTime time = AlarmWatch::SnoozeEnd(now, st.Zdrimnout).toLocalTime().time();
    st.AlarmHod = uint16_t(time.hour());
    st.AlarmMin = uint16_t(time.minute());
    st.AlarmSec = uint16_t(time.second());
}

// The next ring: the snooze's time while it comes first, otherwise the alarm
// time, with a regular alarm's days.
QString TfCifernik1::alarmCaption() const
{
    const TClockState &st = ClockState;
    const QDateTime snooze = m_alarmWatch.SnoozeTime();
    if (snooze.isValid() && m_alarmWatch.Next(WallClock(), AlarmTimeOf(st), st.AlarmDny) == snooze)
        return AlarmCaption(TimeText(snooze));
    const QString time = Alarm_Time_Text(st.AlarmHod, st.AlarmMin, st.AlarmSec);
    return AlarmCaption(st.AlarmDny.Regular() ? time + u' ' + st.AlarmDny.Text() : time);
}

void TfCifernik1::ShowAlarmCaption()
{
    if (!ClockState.AlarmPov)
        setWindowTitle(PlainCaption);
    else
        setWindowTitle(m_alarmTimeValid ? alarmCaption() : AlarmCaption(InvalidAlarmTimeText));
    SetTrayHint(windowTitle());
}

void TfCifernik1::SwitchAlarm(bool on)
{
    ClockState.AlarmPov = on;
    Budk1->setChecked(on);
    applyAlarmState();
}

void TfCifernik1::Budk1Click()
{
    // The item's own click has already inverted its check mark.
    if (!Budk1->isChecked()) {
        AlarmSwitchedOff(OffBy::Switch);
        return;
    }
    SwitchAlarm(true);
    Save_Set();
    offerLoginStart();
}

void TfCifernik1::AlarmSwitchedOff(OffBy by)
{
    const bool answer = by == OffBy::Answer;
    if (answer && ClockState.AlarmDny.Regular())
        ShowAlarmCaption();
    else
        SwitchAlarm(false);
    // An answer stores the alarm's keys alone, as the ring's other answers do.
    answer ? SaveAlarmState() : Save_Set();
}

// A clock that does not start at login leaves nobody to ring after a restart in
// the night: offered once a run, in a box that holds nothing.
void TfCifernik1::offerLoginStart()
{
    if (m_loginStartOffered || LoginStart(QCoreApplication::applicationFilePath()).IsOn())
        return;
    m_loginStartOffered = true;
    OpenQuestionBox(QStringLiteral("Budík zazvoní, jen když hodiny běží: po restartu počítače je spustí jen "
                                   "přihlášení. Spouštět hodiny po přihlášení?"),
                    this, [this] {
                        SpoustetPoPrihlaseni1->setChecked(true);
                        Po_Prihlaseni();
                    });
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
    // Cancel changes nothing: an answer to a ring given meanwhile stays.
    if (ExecModalTo(prompt, this) != QDialog::Accepted)
        return;
    const QString typed = prompt.textValue();

    const QTime time = TimeOfDayText(typed, DateTimeFormatOf(QLocale::system()));
    st.AlarmHod = uint16_t(time.hour());
    st.AlarmMin = uint16_t(time.minute());
    st.AlarmSec = uint16_t(time.second());
    // Watched from now: a new time drops a snooze of the old one. A time that
    // replaces one that could never ring arms the alarm.
    m_alarmTimeValid = true;
    if (st.AlarmPov)
        ArmAlarm();
    // The time as set, not as typed: the caption shows what will ring.
    ShowAlarmCaption();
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
    // The wall clock, not the painted face: a face that stands still (a huge
    // interval) must not keep the alarm from ringing.
    const QDateTime now = WallClock();
    switch (m_alarmWatch.Check(now, AlarmTimeOf(st), st.AlarmDny)) {
    case AlarmWatch::Verdict::None:
        return;
    case AlarmWatch::Verdict::Missed:
        emit AlarmMissed(MissedAlarmText(Alarm_Time_Text(st.AlarmHod, st.AlarmMin, st.AlarmSec)));
        return;
    case AlarmWatch::Verdict::Ring:
        break;
    }
    // The alarm goes on watching for its next time, answered or not. A snooze
    // that rang is no longer the next ring; a ring that leaves the next ring
    // as it was leaves the caption and the tray hint too.
    if (alarmCaption() != windowTitle())
        ShowAlarmCaption();
    const QDateTime rang = m_alarmWatch.LastRing();
    fAlarm->Ring(st.AlarmText, TimeText(rang), rang.secsTo(now), st.AlarmPlay);
    if (!st.AlarmPlay)
        return;
    fNastaveni->MP1.Stop();
    fAlarm->Sound.Start(st.AlarmFile, DefaultSoundPath());
}
