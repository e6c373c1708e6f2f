#pragma once

#include "platform/desktop/WallClockTimer.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <functional>

// Whether the machine must stay up for the alarm: from LeadSeconds before the
// next ring (or from a resume that came later) until the ring is answered, and
// no longer than MaxRingMs after it rang.
class RingVigil : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 LeadSeconds = 120;
    static constexpr int MaxRingMs = 5 * 60 * 1000;

    explicit RingVigil(QObject *parent = nullptr);

    // The next ring; invalid when none will come.
    void SetNextRing(const QDateTime &ring);
    void Rang();
    // Answered, or the dialog gone however it went.
    void Ended();

    bool Wanted() const { return m_wanted; }

    // The wall clock, replaceable for tests.
    std::function<QDateTime()> WallClock = &QDateTime::currentDateTime;

signals:
    void WantedChanged(bool wanted);

private:
    bool wantedNow() const;
    void update();

    QDateTime m_nextRing;
    WallClockTimer m_lead;
    QTimer m_ringLimit;
    // A release waits for the events of the moment: at a ring the next ring
    // moves on a moment before the ring itself is told.
    QTimer m_release;
    bool m_ringing = false;
    bool m_wanted = false;
};
