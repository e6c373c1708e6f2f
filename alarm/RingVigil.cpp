/*
 * Decides whether the alarm needs the machine up and emits WantedChanged only when that changes.
 * SetNextRing, Rang and Ended store the new state, then call update(), which compares wantedNow()
 * with m_wanted, the answer last told. A want is told at once, a release only after m_release has
 * fired.
 */
#include "alarm/RingVigil.h"

RingVigil::RingVigil(QObject *parent) : QObject(parent)
{
    m_ringLimit.setSingleShot(true);
    m_ringLimit.setInterval(MaxRingMs);
    connect(&m_ringLimit, &QTimer::timeout, this, &RingVigil::Ended);
    m_release.setSingleShot(true);
    m_release.setInterval(0);
    connect(&m_release, &QTimer::timeout, this, [this] {
        if (m_wanted && !wantedNow()) {
            m_wanted = false;
            emit WantedChanged(false);
        }
    });
    connect(&m_lead, &WallClockTimer::Expired, this, &RingVigil::update);
    connect(&m_lead, &WallClockTimer::ClockStepped, this, [this] { SetNextRing(m_nextRing); });
}

void RingVigil::SetNextRing(const QDateTime &ring)
{
    m_nextRing = ring;
    m_lead.Aim(ring.isValid() ? ring.addSecs(-LeadSeconds) : QDateTime());
    update();
}

void RingVigil::Rang()
{
    m_ringing = true;
    m_ringLimit.start();
    update();
}

void RingVigil::Ended()
{
    m_ringing = false;
    m_ringLimit.stop();
    update();
}

bool RingVigil::wantedNow() const
{
    // A ring time already past gives a negative difference and still counts, until SetNextRing
    // replaces it.
    return m_ringing || (m_nextRing.isValid() && WallClock().msecsTo(m_nextRing) <= LeadSeconds * 1000);
}

void RingVigil::update()
{
    if (wantedNow() && !m_wanted) {
        m_release.stop();
        m_wanted = true;
        emit WantedChanged(true);
    } else if (!wantedNow() && m_wanted) {
        m_release.start();
    }
}
