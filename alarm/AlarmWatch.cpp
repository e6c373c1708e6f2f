#include "alarm/AlarmWatch.h"

#include <QTimeZone>

#include <algorithm>

namespace {

// 'time' on 'date' by the local clock. Where the spring change of summer time
// skips it, the moment the change ends (Qt would move it on by the gap's
// length); where the autumn change repeats it, its first pass (Qt gives the
// second).
QDateTime LocalMoment(QDate date, QTime time)
{
    const QDateTime moment(date, time);
    if (!moment.isValid() || moment.time() != time) {
        const QTimeZone::OffsetData change = QTimeZone::systemTimeZone().nextTransition(date.startOfDay());
        return change.atUtc.isValid() ? change.atUtc.toLocalTime() : moment;
    }
    const int turnedBack = moment.addSecs(-12 * 3600).offsetFromUtc() - moment.offsetFromUtc();
    const QDateTime firstPass = moment.addSecs(-turnedBack);
    return turnedBack > 0 && firstPass.date() == date && firstPass.time() == time ? firstPass : moment;
}

} // namespace

QDateTime AlarmWatch::LastOccurrence(const QDateTime &now, QTime alarm)
{
    const QDateTime local = now.toLocalTime();
    const QDateTime today = LocalMoment(local.date(), alarm);
    return today <= local ? today : LocalMoment(local.date().addDays(-1), alarm);
}

void AlarmWatch::Arm(const QDateTime &now, QTime alarm)
{
    m_passed = now.toSecsSinceEpoch();
    if (m_snooze <= m_passed || alarm != m_alarm)
        m_snooze = 0;
    m_alarm = alarm;
}

int AlarmWatch::SnoozeMinutes(int stored)
{
    return std::clamp(stored, 1, 99);
}

QDateTime AlarmWatch::SnoozeEnd(const QDateTime &now, int minutes)
{
    return now.addSecs(qint64(SnoozeMinutes(minutes)) * 60);
}

void AlarmWatch::Snooze(const QDateTime &now, int minutes)
{
    m_snooze = SnoozeEnd(now, minutes).toSecsSinceEpoch();
}

QDateTime AlarmWatch::LastRing() const
{
    return m_rang ? QDateTime::fromSecsSinceEpoch(m_rang) : QDateTime();
}

QDateTime AlarmWatch::SnoozeTime() const
{
    return m_snooze ? QDateTime::fromSecsSinceEpoch(m_snooze) : QDateTime();
}

QDateTime AlarmWatch::Next(const QDateTime &now, QTime alarm, const AlarmDays &days) const
{
    QDateTime next = m_snooze > now.toSecsSinceEpoch() ? SnoozeTime() : QDateTime();
    if (!alarm.isValid())
        return next;
    const QDateTime local = now.toLocalTime();
    for (int day = 0; day <= 7; ++day) {
        const QDate date = local.date().addDays(day);
        const QDateTime moment = LocalMoment(date, alarm);
        if (moment > local && days.RingsOn(date))
            return next.isValid() && next < moment ? next : moment;
    }
    return next;
}

AlarmWatch::Verdict AlarmWatch::Check(const QDateTime &now, QTime alarm, const AlarmDays &days)
{
    const qint64 seconds = now.toSecsSinceEpoch();
    // Not past the latest second seen: the same second again, or the clock
    // set back over times that have passed already.
    if (seconds <= m_passed)
        return Verdict::None;
    const qint64 passed = m_passed;
    m_passed = seconds;
    const auto inTime = [&](qint64 due) { return due > passed && due <= seconds && seconds - due < LateRingSeconds; };
    const auto ring = [this](qint64 due) {
        m_rang = due;
        return Verdict::Ring;
    };
    const qint64 snooze = m_snooze;
    if (m_snooze <= seconds)
        m_snooze = 0;
    if (inTime(snooze))
        return ring(snooze);
    if (!alarm.isValid()) // an hour, minute or second beyond the clock's never comes
        return Verdict::None;
    // The latest alarm time of the alarm's days since the last check. Only the
    // latest of all can be in time; one of an earlier day was missed. A regular
    // alarm has a day in every week, so a week back is far enough.
    const QDate today = now.toLocalTime().date();
    for (QDateTime due = LastOccurrence(now, alarm); due.toSecsSinceEpoch() > passed;
         due = LastOccurrence(due.date().startOfDay().addSecs(-1), alarm)) {
        if (days.RingsOn(due.date())) {
            const qint64 moment = due.toSecsSinceEpoch();
            // Rung already, before the clock was set back and the watch armed anew.
            if (moment == m_rang)
                return Verdict::None;
            return inTime(moment) ? ring(moment) : Verdict::Missed;
        }
        if (due.date() < today.addDays(-7))
            break;
    }
    return Verdict::None;
}
