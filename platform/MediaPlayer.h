#pragma once

#include <QAudioOutput>
#include <QMediaPlayer>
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

    bool isOpen() const { return m_player != nullptr; }
    bool isPlaying() const;

    QToolButton PlayButton;
    QToolButton StopButton;

signals:
    // A play has run to the end of the file.
    void Finished();

private:
    void Close();
    static void waitUntilSettled(QMediaPlayer *player, const QString &error);

    // Made at the first Open: it brings up the sound system, which a clock
    // that never plays need not pay for at start-up. Declared before the
    // player that plays into it, so that it goes last.
    std::unique_ptr<QAudioOutput> m_output;
    // The open file's player; none while nothing is open. Every Open starts a
    // fresh one: after refusing a file, a player refuses good files too.
    std::unique_ptr<QMediaPlayer> m_player;
    QString m_fileName;
};
