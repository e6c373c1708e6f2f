#pragma once

#include "sound/SoundHelper.h"

#include <QObject>
#include <QTimer>

// The ring's sound: the chosen file over and over until Stop, for at most
// MaxRingMs. When the chosen file cannot play (missing, no regular file,
// refused by the player, the helper failed, gone in the middle of the ring),
// the default alarm sound plays instead; only when that cannot play either is
// the ring silent, and Silent says why.
class AlarmSound : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxRingMs = 5 * 60 * 1000;

    explicit AlarmSound(QObject *parent = nullptr);

    // Rings fileName, or fallback when fileName cannot play.
    void Start(const QString &fileName, const QString &fallback);
    // Stops the sound at once.
    void Stop();
    // From Start until Stop, the end of MaxRingMs, or Silent.
    bool IsRinging() const { return m_ringing; }

    SoundHelper &Helper() { return m_helper; }

signals:
    void RingingChanged(bool ringing);
    // No sound can play: why, in the player's or the clock's words.
    void Silent(const QString &reason);
    // The output was muted or quiet, and is turned up for the ring.
    void Raised();
    // The sound server went away in the middle of the ring and is not back: the
    // ring is not heard, until ServerBack.
    void ServerAway();
    void ServerBack();

private:
    void ring(const QString &fileName);
    void answered(const QByteArray &word, const QString &error);
    void setRinging(bool ringing);

    SoundHelper m_helper;
    QTimer m_limit;
    QString m_fallback;
    QString m_playing;
    bool m_ringing = false;
    // A helper lost while ringing is started again once in a ring.
    bool m_restarted = false;
};
