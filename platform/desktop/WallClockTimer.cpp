/*
 * Wraps a timerfd whose descriptor a QSocketNotifier watches, so that expiry and clock steps
 * arrive through the event loop in readTimer, which turns them into signals. Either event ends the
 * aim, so the owner must call Aim again for another expiry. Where the timer cannot be made, m_fd
 * stays negative and Aim returns false.
 */
#include "platform/desktop/WallClockTimer.h"

#include <cerrno>
#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>

WallClockTimer::WallClockTimer(QObject *parent) : QObject(parent)
{
    m_fd = timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC | TFD_NONBLOCK);
    if (m_fd < 0)
        return;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &WallClockTimer::readTimer);
}

WallClockTimer::~WallClockTimer()
{
    if (m_fd >= 0)
        close(m_fd);
}

bool WallClockTimer::Aim(const QDateTime &when)
{
    if (m_fd < 0)
        return false;
    itimerspec setting{};
    int flags = 0;
    if (when.isValid()) {
        const qint64 ms = when.toMSecsSinceEpoch();
        // A moment at or before the epoch would disarm the timer: the earliest that arms it.
        setting.it_value.tv_sec = time_t(qMax<qint64>(ms / 1000, 0));
        // For 1500 ms this gives 1 s and 500000000 ns; for 0 or less it gives 0 s and 1 ns, since
        // an all-zero value disarms.
        setting.it_value.tv_nsec = long(qMax<qint64>(ms % 1000, 0)) * 1000000 + (ms <= 0 ? 1 : 0);
        flags = TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET;
    }
    const bool set = timerfd_settime(m_fd, flags, &setting, nullptr) == 0;
    m_aimed = set && when.isValid();
    return set;
}

WallClockTimer::Event WallClockTimer::EventOfRead(qint64 result, int error)
{
    if (result > 0)
        return Event::Expired;
    return result < 0 && error == ECANCELED ? Event::ClockStepped : Event::Nothing;
}

void WallClockTimer::readTimer()
{
    uint64_t expirations = 0;
    const ssize_t result = read(m_fd, &expirations, sizeof expirations);
    switch (EventOfRead(result < 0 ? -1 : qint64(expirations), errno)) {
    case Event::Nothing:
        return;
    case Event::Expired:
        // Cleared before the signal, so that a slot that aims the timer again leaves the flag set.
        m_aimed = false;
        emit Expired();
        return;
    case Event::ClockStepped:
        // A cancelled timer stays cancelled until it is aimed again.
        m_aimed = false;
        emit ClockStepped();
        return;
    }
}
