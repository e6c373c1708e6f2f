#pragma once

#include <QDateTime>
#include <QObject>
#include <QSocketNotifier>

// A timer aimed at a moment of the wall clock, not at a span of time: it fires
// when the wall clock reaches that moment, however the clock got there (a
// resume from suspend, during which a span timer stands still; a clock set by
// hand or by NTP). Any step of the wall clock is told at once as well, so that
// whoever aimed it can aim it again (timerfd on CLOCK_REALTIME, absolute, with
// TFD_TIMER_CANCEL_ON_SET).
class WallClockTimer : public QObject
{
    Q_OBJECT

public:
    explicit WallClockTimer(QObject *parent = nullptr);
    ~WallClockTimer() override;

    // Fires at 'when'; an invalid time stops it. Returns false where the system
    // has no such timer (then nothing fires).
    bool Aim(const QDateTime &when);
    bool IsAimed() const { return m_aimed; }

    // What a read of the timer told: its expiry count, or -1 with 'error'.
    enum class Event { Nothing, Expired, ClockStepped };
    static Event EventOfRead(qint64 result, int error);

signals:
    // The wall clock reached the moment aimed at.
    void Expired();
    // The wall clock was set: the moment aimed at may have come or moved.
    void ClockStepped();

private:
    void readTimer();

    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
    bool m_aimed = false;
};
