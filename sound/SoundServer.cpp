#include "sound/SoundServer.h"

#include "sound/SoundProtocol.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QUrl>

using namespace SoundProtocol;

SoundServer::SoundServer(int idleExitMs, QObject *parent) : QObject(parent)
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(idleExitMs);
    connect(&m_idle, &QTimer::timeout, this, [this] {
        if (m_player && m_player->playbackState() == QMediaPlayer::PlayingState)
            restartIdleTimer();
        else
            emit Idle();
    });
    m_idle.start();
    m_fade.setInterval(250);
    m_nextRound.setSingleShot(true);
    m_nextRound.setInterval(1000);
    connect(&m_nextRound, &QTimer::timeout, this, [this] {
        if (m_ringing)
            open(Ring, m_fileName, false);
    });
    connect(&m_fade, &QTimer::timeout, this, &SoundServer::fade);
    m_away.setSingleShot(true);
    m_away.setInterval(ServerAwayMs);
    connect(&m_away, &QTimer::timeout, this, [this] {
        if (!m_ringing || m_level.IsConnected())
            return;
        m_awayTold = true;
        emit Send(SoundProtocol::Line(Away));
    });
    connect(&m_level, &PulseOutput::Raised, this, [this] { emit Send(SoundProtocol::Line(Raised)); });
}

SoundServer::~SoundServer() = default;

namespace {

// The player's own texts (GStreamer's and Qt's, English) as the user reads
// them; a text not known here is passed on as it came.
QString CzechReason(const QString &playerText)
{
    static const QHash<QString, QString> czech = {
        {QStringLiteral("Could not determine type of stream"), QStringLiteral("soubor není zvuk ve známém formátu")},
        {QStringLiteral("Resource not found"), QStringLiteral("soubor neexistuje")},
        {QStringLiteral("Could not open resource for reading"), QStringLiteral("soubor nelze otevřít pro čtení")},
        {QStringLiteral("Could not read from resource"), QStringLiteral("soubor nelze přečíst")},
        {QStringLiteral("Internal data stream error"), QStringLiteral("soubor nelze dekódovat")},
        {QStringLiteral("Your GStreamer installation is missing a plug-in"),
         QStringLiteral("chybí zásuvný modul GStreameru pro tento formát")},
        {QStringLiteral("This appears to be a text file"), QStringLiteral("soubor je textový, ne zvukový")},
    };
    QString known = playerText.trimmed();
    if (known.endsWith(u'.'))
        known.chop(1);
    return czech.value(known, playerText);
}

} // namespace

void SoundServer::Finish()
{
    stop();
    m_level.RestoreAndWait(5000);
}

float SoundServer::RingVolume(qint64 ms)
{
    const double share = double(qBound(qint64(0), ms, qint64(FadeMs))) / FadeMs;
    return float(0.1 + 0.9 * share);
}

void SoundServer::fade()
{
    m_output.setVolume(RingVolume(m_ringStarted.elapsed()));
    if (m_ringStarted.elapsed() >= FadeMs)
        m_fade.stop();
}

void SoundServer::Handle(const QByteArray &line)
{
    restartIdleTimer();
    const Message message = Parse(line);
    if (message.word == Check || message.word == Play || message.word == Ring) {
        open(message.word, message.argument, true);
    } else if (message.word == Stop) {
        stop();
        emit Send(SoundProtocol::Line(Ok));
    } else {
        emit Send(SoundProtocol::Line(Error, QStringLiteral("Unknown request: %1").arg(QString::fromUtf8(line))));
    }
}

void SoundServer::open(const QByteArray &request, const QString &fileName, bool answerIt)
{
    // A new request ends what played; a ring's next round goes on with the ring.
    if (answerIt)
        stop();
    else
        stopPlayer();
    // With no audio server or device the player "plays" into nothing without an
    // error: that is worth saying before a ring, which would be silent.
    if (request != Check && QMediaDevices::audioOutputs().isEmpty()) {
        // A sound server gone in the middle of a ring may come back.
        if (!answerIt && m_ringing) {
            m_nextRound.start();
            unheard();
            return;
        }
        emit Send(SoundProtocol::Line(Error, QStringLiteral("není k dispozici žádné zvukové zařízení ani zvukový server")));
        return;
    }
    // A file gone or made unreadable since the ring began is no server's fault:
    // said at once, so that the clock rings another sound rather than silence.
    if (const QFileInfo file(fileName); !answerIt && m_ringing && !(file.isFile() && file.isReadable())) {
        stop();
        emit Send(SoundProtocol::Line(Failed, QStringLiteral("soubor %1 už nelze přečíst").arg(fileName)));
        return;
    }
    m_pending = answerIt ? request : QByteArray();
    m_error.clear();
    m_ringing = request == Ring;
    // The fade belongs to the ring, not to one round of it.
    if (m_ringing && answerIt) {
        m_ringStarted.start();
        m_fade.start();
    } else if (!m_ringing) {
        m_fade.stop();
    }
    // The output as the server has it now: one that restarted is a new device.
    m_output.setDevice(QMediaDevices::defaultAudioOutput());
    m_output.setMuted(false);
    m_output.setVolume(m_ringing ? RingVolume(m_ringStarted.elapsed()) : 1.0f);
    m_fileName = fileName;
    m_player = std::make_unique<QMediaPlayer>();
    QMediaPlayer *player = m_player.get();
    player->setAudioOutput(&m_output);
    // The player reports a refused file at once or later, from its own bus.
    connect(player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString &message) {
        m_error = CzechReason(message);
        if (!m_pending.isEmpty())
            answer(m_error);
        else if (m_ringing) {
            m_nextRound.start(); // the server went away: the ring goes on when it is back
            unheard();
        }
    });
    connect(player, &QMediaPlayer::mediaStatusChanged, this, &SoundServer::settled);
    // A relative or empty name is taken from the working folder, so that the
    // player, not an empty address, is what refuses it.
    player->setSource(QUrl::fromLocalFile(QDir::current().absoluteFilePath(fileName)));
    if (m_player.get() == player)
        settled(player->mediaStatus());
}

void SoundServer::settled(QMediaPlayer::MediaStatus status)
{
    if (status == QMediaPlayer::InvalidMedia && !m_pending.isEmpty()) {
        answer(m_error.isEmpty() ? QStringLiteral("přehrávač soubor odmítl") : m_error);
    } else if (status == QMediaPlayer::LoadedMedia && !m_pending.isEmpty()) {
        answer({});
    } else if (status == QMediaPlayer::LoadedMedia && m_ringing && m_player) {
        m_player->play();
        m_level.RaiseForRing();
        heard();
    } else if (status == QMediaPlayer::EndOfMedia && m_ringing) {
        // Each round of a ring in a fresh player: the player's own loop, and
        // playing again from the end, stopped after a few rounds.
        open(Ring, m_fileName, false);
    } else if (status == QMediaPlayer::EndOfMedia && m_player) {
        restartIdleTimer();
        emit Send(SoundProtocol::Line(Finished));
    }
}

void SoundServer::answer(const QString &error)
{
    const QByteArray request = std::exchange(m_pending, {});
    if (!error.isEmpty()) {
        stop();
        emit Send(SoundProtocol::Line(Error, error));
        return;
    }
    if (request == Check) {
        stop();
    } else {
        m_player->play();
        if (request == Ring)
            m_level.RaiseForRing();
    }
    emit Send(SoundProtocol::Line(Ok));
}

// A round of the ring could not play: told of once the server has been away
// for a while, not for a restart.
void SoundServer::unheard()
{
    if (!m_away.isActive() && !m_awayTold)
        m_away.start();
}

void SoundServer::heard()
{
    m_away.stop();
    if (std::exchange(m_awayTold, false))
        emit Send(SoundProtocol::Line(Back));
}

void SoundServer::stop()
{
    // The ring ends: its fade, and what it did to the output.
    if (m_ringing)
        m_level.Restore();
    m_ringing = false;
    m_away.stop();
    m_awayTold = false;
    m_fade.stop();
    m_nextRound.stop();
    stopPlayer();
}

void SoundServer::stopPlayer()
{
    m_pending.clear();
    // Deleted later: stop may come from one of the player's own signals.
    if (QMediaPlayer *player = m_player.release()) {
        player->disconnect(this);
        player->stop();
        player->deleteLater();
    }
    restartIdleTimer();
}

void SoundServer::restartIdleTimer()
{
    m_idle.start();
}
