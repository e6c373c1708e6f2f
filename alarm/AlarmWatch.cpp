#include "alarm/AlarmWatch.h"

#include <QTimeZone>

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

void AlarmWatch::Arm(const QDateTime &now)
{
    m_passed = now.toSecsSinceEpoch();
    if (m_snooze <= m_passed)
        m_snooze = 0;
}

void AlarmWatch::Snooze(const QDateTime &now, int minutes)
{
    m_snooze = now.toSecsSinceEpoch() + qint64(minutes) * 60;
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
    const bool snoozed = inTime(m_snooze);
    if (m_snooze <= seconds)
        m_snooze = 0;
    if (snoozed)
        return Verdict::Ring;
    if (!alarm.isValid()) // an hour, minute or second beyond the clock's never comes
        return Verdict::None;
    // The latest alarm time of the alarm's days since the last check. Only the
    // latest of all can be in time; one of an earlier day was missed. A regular
    // alarm has a day in every week, so a week back is far enough.
    const QDate today = now.toLocalTime().date();
    for (QDateTime due = LastOccurrence(now, alarm); due.toSecsSinceEpoch() > passed;
         due = LastOccurrence(due.date().startOfDay().addSecs(-1), alarm)) {
        if (days.RingsOn(due.date()))
            return inTime(due.toSecsSinceEpoch()) ? Verdict::Ring : Verdict::Missed;
        if (due.date() < today.addDays(-7))
            break;
    }
    return Verdict::None;
}
