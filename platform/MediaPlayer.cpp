#include "platform/MediaPlayer.h"

#include "platform/AppError.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QStyle>
#include <QTimer>
#include <QUrl>

namespace {

bool Settled(QMediaPlayer::MediaStatus status)
{
    return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::InvalidMedia;
}

} // namespace

MediaPlayer::MediaPlayer(QWidget *parent) : QWidget(parent), PlayButton(this), StopButton(this)
{
    PlayButton.setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    StopButton.setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(&PlayButton);
    row->addWidget(&StopButton);

    connect(&PlayButton, &QToolButton::clicked, this, [this] { Play(); });
    connect(&StopButton, &QToolButton::clicked, this, [this] { Stop(); });
}

MediaPlayer::~MediaPlayer() = default;

bool MediaPlayer::IsSoundFile(const QString &path)
{
    return QFileInfo(path).isFile();
}

void MediaPlayer::Open()
{
    Close();
    m_player = std::make_unique<QMediaPlayer>();
    QMediaPlayer *player = m_player.get();
    if (!m_output)
        m_output = std::make_unique<QAudioOutput>();
    player->setAudioOutput(m_output.get());
    connect(player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            emit Finished();
    });

    // The player reports a refused file at once or later, from its own bus.
    QString error;
    const QMetaObject::Connection errors = connect(player, &QMediaPlayer::errorOccurred, this,
        [&error](QMediaPlayer::Error, const QString &message) { error = message; });
    // A relative or empty name is taken from the working folder, so that the
    // player, not an empty address, is what refuses it.
    player->setSource(QUrl::fromLocalFile(QDir::current().absoluteFilePath(m_fileName)));
    waitUntilSettled(player, error);
    disconnect(errors);

    // The timers tick while we wait: an alarm may have opened its own file meanwhile.
    if (m_player.get() != player)
        return;
    if (error.isEmpty() && player->mediaStatus() == QMediaPlayer::LoadedMedia)
        return;
    if (error.isEmpty())
        error = QStringLiteral("The media player did not open %1 in time").arg(m_fileName);
    Close();
    throw AppError(error);
}

// Callers expect Open to have succeeded or failed when it returns.
void MediaPlayer::waitUntilSettled(QMediaPlayer *player, const QString &error)
{
    if (Settled(player->mediaStatus()) || !error.isEmpty())
        return;
    QEventLoop loop;
    QTimer bound;
    bound.setSingleShot(true);
    connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(player, &QObject::destroyed, &loop, &QEventLoop::quit);
    connect(player, &QMediaPlayer::errorOccurred, &loop, &QEventLoop::quit);
    connect(player, &QMediaPlayer::mediaStatusChanged, &loop, [&loop](QMediaPlayer::MediaStatus status) {
        if (Settled(status))
            loop.quit();
    });
    bound.start(OpenTimeoutMs);
    loop.exec();
}

void MediaPlayer::Close()
{
    m_player.reset();
}

bool MediaPlayer::isPlaying() const
{
    return m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
}

void MediaPlayer::Play()
{
    if (!m_player)
        return;
    if (m_player->mediaStatus() == QMediaPlayer::EndOfMedia)
        m_player->setPosition(0);
    m_player->play();
}

void MediaPlayer::Stop()
{
    if (m_player)
        m_player->stop();
}
