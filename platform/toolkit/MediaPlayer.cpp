/*
 * Offers two buttons and forwards their work to the sound helper, whose replies arrive later as
 * signals. Open sends a Check request, answered() records the accepted file, and only then does
 * Play send anything.
 */
#include "platform/toolkit/MediaPlayer.h"

#include "platform/desktop/LazyIcon.h"
#include "sound/SoundProtocol.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QStyle>

// The buttons are members as well as children: they are destroyed before the QWidget base deletes
// its children, and so are not deleted twice.
MediaPlayer::MediaPlayer(QWidget *parent) : QWidget(parent), PlayButton(this), StopButton(this)
{
    PlayButton.setIcon(LazyIcon([] { return QApplication::style()->standardIcon(QStyle::SP_MediaPlay); }));
    StopButton.setIcon(LazyIcon([] { return QApplication::style()->standardIcon(QStyle::SP_MediaStop); }));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(&PlayButton);
    row->addWidget(&StopButton);

    connect(&PlayButton, &QToolButton::clicked, this, [this] { Play(); });
    connect(&StopButton, &QToolButton::clicked, this, [this] { Stop(); });
    connect(&m_helper, &SoundHelper::Answered, this, &MediaPlayer::answered);
    connect(&m_helper, &SoundHelper::Finished, this, [this] {
        m_playing = false;
        emit Finished();
    });
    connect(&m_helper, &SoundHelper::Lost, this, [this] { m_playing = false; });
}

MediaPlayer::~MediaPlayer() = default;

void MediaPlayer::Open()
{
    Stop();
    m_open.clear();
    // Remembered separately, since setFileName may change m_fileName before the answer comes.
    m_asked = m_fileName;
    m_opening = true;
    m_helper.Request(SoundProtocol::Check, m_fileName);
}

void MediaPlayer::Play()
{
    if (!isOpen())
        return;
    m_playing = true;
    m_helper.Request(SoundProtocol::Play, m_open);
}

void MediaPlayer::Stop()
{
    m_playing = false;
    m_helper.Stop();
}

void MediaPlayer::answered(const QByteArray &word, const QString &error)
{
    if (word == SoundProtocol::Play) {
        // Play has set the flag already; the answer can only clear it. A success that arrives
        // after Stop therefore does not mark the player as playing again.
        m_playing = m_playing && error.isEmpty();
        return;
    }
    if (word != SoundProtocol::Check)
        return;
    m_opening = false;
    if (!error.isEmpty()) {
        emit OpenFailed(m_asked, error);
        return;
    }
    m_open = m_asked;
    emit Opened(m_open);
}
