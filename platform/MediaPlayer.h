#pragma once

#include "platform/SoundSystem.h"

#include <QToolButton>
#include <QWidget>

#include <memory>

// The program's one sound player: the settings dialog previews the alarm's
// sound with it and the alarm rings through it. Only Play and Stop buttons
// are shown; while nothing is open they do nothing.
class MediaPlayer : public QWidget
{
    Q_OBJECT

public:
    // How long Open waits for the player to accept or refuse a file.
    static constexpr int OpenTimeoutMs = 5000;

    explicit MediaPlayer(QWidget *parent = nullptr);
    ~MediaPlayer() override;

    // Only a regular file is a sound to open: a folder counts as missing, and
    // a FIFO or a device would block the program in open() until written to.
    static bool IsSoundFile(const QString &path);

    // The file that the next Open opens.
    void setFileName(const QString &fileName) { m_fileName = fileName; }
    QString fileName() const { return m_fileName; }

    // Closes what was open and opens fileName(). A file that cannot be played
    // throws AppError with the player's own message and leaves nothing open.
    void Open();
    // Plays the open file once, in the background; from its beginning again
    // when it stands at the end.
    void Play();
    void Stop();

    bool isOpen() const { return m_sound && m_sound->IsOpen(); }
    bool isPlaying() const { return m_sound && m_sound->IsPlaying(); }

    QToolButton PlayButton;
    QToolButton StopButton;

signals:
    // A play has run to the end of the file.
    void Finished();

private:
    // Loaded at the first Open, and kept from then on.
    std::unique_ptr<SoundSystem> m_sound;
    QString m_fileName;
};
