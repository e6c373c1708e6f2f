/*
 * Passes clicks on two buttons to a sound backend, which the first Open loads from a shared
 * library. Failures to load and to open both leave Open as AppError, and the backend's callback
 * comes back out as the Finished signal.
 */
#include "platform/MediaPlayer.h"

#include "platform/AppError.h"
#include "platform/LazyIcon.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLibrary>
#include <QStyle>

namespace {

// The sound module beside the program. The library stays loaded once loaded.
std::unique_ptr<SoundSystem> LoadSoundSystem()
{
    QLibrary module(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(SoundModuleName));
    auto *create = reinterpret_cast<CreateSoundSystemFunction *>(module.resolve(CreateSoundSystemName));
    // resolve() loads the library itself, so a missing module and a missing entry point both end
    // here.
    if (!create)
        throw AppError(module.errorString());
    return std::unique_ptr<SoundSystem>(create());
}

} // namespace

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
}

// The buttons are members as well as children: destroyed before the QWidget base, they leave its
// child list before it deletes its children.
MediaPlayer::~MediaPlayer() = default;

bool MediaPlayer::IsSoundFile(const QString &path)
{
    return QFileInfo(path).isFile();
}

void MediaPlayer::Open()
{
    if (!m_sound) {
        // A throw here leaves m_sound null, so the next Open tries to load again.
        m_sound = LoadSoundSystem();
        m_sound->Finished = [this] { emit Finished(); };
    }
    const QString error = m_sound->Open(m_fileName, OpenTimeoutMs);
    if (!error.isEmpty())
        throw AppError(error);
}

void MediaPlayer::Play()
{
    if (m_sound)
        m_sound->Play();
}

void MediaPlayer::Stop()
{
    if (m_sound)
        m_sound->Stop();
}
