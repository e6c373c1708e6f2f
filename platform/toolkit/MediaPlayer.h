#pragma once

#include "sound/SoundHelper.h"

#include <QToolButton>
#include <QWidget>

// The settings dialog's player of the alarm's sound, the file previewed once.
// Only Play and Stop buttons are shown; while nothing is open they do nothing.
// It plays through the sound helper, and so never waits: Open asks the helper
// whether the file can be played, and its answer comes later.
class MediaPlayer : public QWidget
{
    Q_OBJECT

public:
    explicit MediaPlayer(QWidget *parent = nullptr);
    ~MediaPlayer() override;

    // The file that the next Open opens.
    void setFileName(const QString &fileName) { m_fileName = fileName; }
    QString fileName() const { return m_fileName; }

    // Closes what was open and asks to open fileName(): Opened or OpenFailed follows.
    void Open();
    // Plays the open file once, in the background.
    void Play();
    void Stop();

    // Open once the helper has accepted the file.
    bool isOpen() const { return !m_open.isEmpty(); }
    bool isPlaying() const { return m_playing; }
    // Whether an Open waits for the helper's answer.
    bool isOpening() const { return m_opening; }

    SoundHelper &Helper() { return m_helper; }

    QToolButton PlayButton;
    QToolButton StopButton;

signals:
    void Opened(const QString &fileName);
    // The file cannot be played: the player's message, or why the helper failed.
    void OpenFailed(const QString &fileName, const QString &error);
    // A play has run to the end of the file.
    void Finished();

private:
    void answered(const QByteArray &word, const QString &error);

    SoundHelper m_helper;
    QString m_fileName;
    // The file the helper accepted, and the one it is asked about.
    QString m_open;
    QString m_asked;
    bool m_opening = false;
    bool m_playing = false;
};
