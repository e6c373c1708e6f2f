#pragma once

#include "sound/PulseOutput.h"

#include <QAudioOutput>
#include <QElapsedTimer>
#include <QMediaPlayer>
#include <QObject>
#include <QTimer>

#include <memory>

// The sound helper's work: takes the clock's requests one line at a time,
// drives the player and answers through Send (see SoundProtocol.h). Asks
// to end through Idle once nothing has played or been asked for a while.
class SoundServer : public QObject
{
    Q_OBJECT

public:
    explicit SoundServer(int idleExitMs, QObject *parent = nullptr);
    ~SoundServer() override;

    void Handle(const QByteArray &line);
    // Before the process ends: the user's output level comes back.
    void Finish();

    // The ring's volume 'ms' into the ring: from a tenth to full over the first
    // FadeMs, across the ring's rounds.
    static constexpr int FadeMs = 30000;
    static float RingVolume(qint64 ms);

signals:
    void Send(const QByteArray &line);
    void Idle();

private:
    void open(const QByteArray &request, const QString &fileName, bool answerIt);
    void settled(QMediaPlayer::MediaStatus status);
    void answer(const QString &error);
    void stop();
    void stopPlayer();
    void restartIdleTimer();
    void fade();
    void unheard();
    void heard();

    QTimer m_idle;
    QTimer m_fade;
    QTimer m_nextRound;
    QTimer m_away; // a ring's round failed: is the sound server away for long?
    bool m_awayTold = false;
    QElapsedTimer m_ringStarted;
    PulseOutput m_level{PulseOutput::DefaultRecordPath()};
    // Declared before the player that plays into it, so that it goes last.
    QAudioOutput m_output;
    // Every request starts a fresh player: after refusing a file, a player
    // refuses good files too.
    std::unique_ptr<QMediaPlayer> m_player;
    // The request waiting for the player to accept or refuse its file.
    QByteArray m_pending;
    QString m_error;
    QString m_fileName;
    bool m_ringing = false;
};
