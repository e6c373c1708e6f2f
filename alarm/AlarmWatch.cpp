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

QDateTime AlarmWatch::NextOccurrence(const QDateTime &now, QTime alarm)
{
    if (!alarm.isValid())
        return {};
    // A day ahead, unless a short day (summer time begins) holds two of them.
    const QDateTime dayAhead = LastOccurrence(now.addDays(1), alarm);
    const QDateTime before = LastOccurrence(dayAhead.addSecs(-1), alarm);
    return before > now ? before : dayAhead;
}

void AlarmWatch::Arm(const QDateTime &now)
{
    m_passed = now.toSecsSinceEpoch();
}

bool AlarmWatch::Check(const QDateTime &now, QTime alarm)
{
    const qint64 seconds = now.toSecsSinceEpoch();
    // Not past the latest second seen: the same second again, or the clock
    // set back over times that have passed already.
    if (seconds <= m_passed)
        return false;
    const qint64 passed = m_passed;
    m_passed = seconds;
    if (!alarm.isValid()) // an hour, minute or second beyond the clock's never comes
        return false;
    const qint64 due = LastOccurrence(now, alarm).toSecsSinceEpoch();
    return due > passed && seconds - due < LateRingSeconds;
}
