#include "alarm/AlarmSound.h"

#include "sound/SoundProtocol.h"

AlarmSound::AlarmSound(QObject *parent) : QObject(parent)
{
    m_limit.setSingleShot(true);
    m_limit.setInterval(MaxRingMs);
    connect(&m_limit, &QTimer::timeout, this, &AlarmSound::Stop);
    connect(&m_helper, &SoundHelper::Answered, this, &AlarmSound::answered);
    // What the helper tells of a ring, passed on while it rings.
    const auto whileRinging = [this](void (AlarmSound::*signal)()) {
        return [this, signal] {
            if (m_ringing)
                emit(this->*signal)();
        };
    };
    connect(&m_helper, &SoundHelper::Raised, this, whileRinging(&AlarmSound::Raised));
    connect(&m_helper, &SoundHelper::ServerAway, this, whileRinging(&AlarmSound::ServerAway));
    connect(&m_helper, &SoundHelper::ServerBack, this, whileRinging(&AlarmSound::ServerBack));
    // A file gone in the middle of the ring: the default sound goes on with it.
    connect(&m_helper, &SoundHelper::RingFailed, this,
            [this](const QString &reason) { answered(SoundProtocol::Ring, reason); });
    connect(&m_helper, &SoundHelper::Lost, this, [this] {
        if (!m_ringing || std::exchange(m_restarted, true))
            return;
        m_helper.Request(SoundProtocol::Ring, m_playing);
    });
}

void AlarmSound::Start(const QString &fileName, const QString &fallback)
{
    m_helper.Stop();
    m_fallback = fallback;
    m_restarted = false;
    setRinging(true);
    m_limit.start();
    ring(SoundHelper::IsSoundFile(fileName) ? fileName : fallback);
}

void AlarmSound::Stop()
{
    m_limit.stop();
    m_helper.Stop();
    setRinging(false);
}

void AlarmSound::ring(const QString &fileName)
{
    m_playing = fileName;
    m_helper.Request(SoundProtocol::Ring, fileName);
}

void AlarmSound::answered(const QByteArray &word, const QString &error)
{
    if (word != SoundProtocol::Ring || error.isEmpty() || !m_ringing)
        return;
    if (m_playing != m_fallback) {
        ring(m_fallback);
        return;
    }
    // Stopped first, so RingingChanged(false) goes out before Silent.
    Stop();
    emit Silent(error);
}

void AlarmSound::setRinging(bool ringing)
{
    if (std::exchange(m_ringing, ringing) != ringing)
        emit RingingChanged(ringing);
}
