#include "platform/SoundSystem.h"

#include <QAudioOutput>
#include <QDir>
#include <QEventLoop>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

bool Settled(QMediaPlayer::MediaStatus status)
{
    return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::InvalidMedia;
}

// Waits, with the timers ticking, until the player has accepted or refused its file.
void WaitUntilSettled(QMediaPlayer *player, const QString &error, int timeoutMs)
{
    if (Settled(player->mediaStatus()) || !error.isEmpty())
        return;
    QEventLoop loop;
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(player, &QObject::destroyed, &loop, &QEventLoop::quit);
    QObject::connect(player, &QMediaPlayer::errorOccurred, &loop, &QEventLoop::quit);
    QObject::connect(player, &QMediaPlayer::mediaStatusChanged, &loop, [&loop](QMediaPlayer::MediaStatus status) {
        if (Settled(status))
            loop.quit();
    });
    bound.start(timeoutMs);
    loop.exec();
}

class QtSoundSystem : public SoundSystem
{
public:
    QString Open(const QString &fileName, int timeoutMs) override
    {
        Close();
        m_player = std::make_unique<QMediaPlayer>();
        QMediaPlayer *player = m_player.get();
        player->setAudioOutput(&m_output);
        QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player, [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia && Finished)
                Finished();
        });

        // The player reports a refused file at once or later, from its own bus.
        QString error;
        const QMetaObject::Connection errors = QObject::connect(player, &QMediaPlayer::errorOccurred, player,
            [&error](QMediaPlayer::Error, const QString &message) { error = message; });
        // A relative or empty name is taken from the working folder, so that the
        // player, not an empty address, is what refuses it.
        player->setSource(QUrl::fromLocalFile(QDir::current().absoluteFilePath(fileName)));
        WaitUntilSettled(player, error, timeoutMs);
        QObject::disconnect(errors);

        // The timers tick while we wait: an alarm may have opened its own file meanwhile.
        if (m_player.get() != player)
            return {};
        if (error.isEmpty() && player->mediaStatus() == QMediaPlayer::LoadedMedia)
            return {};
        if (error.isEmpty())
            error = QStringLiteral("The media player did not open %1 in time").arg(fileName);
        Close();
        return error;
    }

    bool IsOpen() const override { return m_player != nullptr; }
    bool IsPlaying() const override { return m_player && m_player->playbackState() == QMediaPlayer::PlayingState; }

    void Play() override
    {
        if (!m_player)
            return;
        if (m_player->mediaStatus() == QMediaPlayer::EndOfMedia)
            m_player->setPosition(0);
        m_player->play();
    }

    void Stop() override
    {
        if (m_player)
            m_player->stop();
    }

private:
    void Close() { m_player.reset(); }

    // Declared before the player that plays into it, so that it goes last.
    QAudioOutput m_output;
    // Every Open starts a fresh player: after refusing a file, a player refuses
    // good files too.
    std::unique_ptr<QMediaPlayer> m_player;
};

} // namespace

extern "C" Q_DECL_EXPORT SoundSystem *CreateSoundSystem()
{
    return new QtSoundSystem;
}
