#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>

// The clock's side of its sound helper (see SoundProtocol.h). Starts the helper
// when a request comes, sends the requests one at a time and never waits for
// the helper: each answer comes as a signal. A helper that does not answer
// within AnswerTimeoutMs, or that ends before it answers, is killed and started
// again, once for each request; a request that fails a second time is answered
// with an error in the clock's own words.
class SoundHelper : public QObject
{
    Q_OBJECT

public:
    static constexpr int AnswerTimeoutMs = 4000;

    // The helper beside the program by default.
    explicit SoundHelper(QObject *parent = nullptr);
    ~SoundHelper() override;

    // Only a regular file is a sound to ask for: a folder counts as missing, and
    // a FIFO or a device would block the player in open() until written to.
    static bool IsSoundFile(const QString &path);

    void setProgram(const QString &program) { m_program = program; }
    QString program() const { return m_program; }

    // Queues a request (SoundProtocol's check, play or ring); Answered follows.
    void Request(const QByteArray &word, const QString &fileName);
    // Stops what plays and drops the requests not yet answered, at once: a
    // helper still busy with a request is killed rather than waited for.
    void Stop();

    bool IsRunning() const { return m_process != nullptr; }

signals:
    // The answer to a request: an empty error when the helper did it.
    void Answered(const QByteArray &word, const QString &error);
    // A play has run to the end of its file.
    void Finished();
    // A ring turned a muted or quiet output up to be heard.
    void Raised();
    // The sound server went away in the middle of a ring and is not back; and is back.
    void ServerAway();
    void ServerBack();
    // A ring's file could no longer be read for its next round: the ring has stopped.
    void RingFailed(const QString &reason);
    // The helper ended, or broke the protocol, unasked while nothing was waiting for its answer.
    void Lost();

private:
    struct Pending
    {
        QByteArray word;
        QString fileName;
    };

    void sendNext();
    void start();
    void readAnswers();
    void failed(const QString &reason);
    void brokeProtocol();
    void ended(QProcess *process, int exitCode, QProcess::ExitStatus status);
    void drop();

    QString m_program;
    QProcess *m_process = nullptr;
    QByteArray m_input;
    QList<Pending> m_queue;
    // The request the helper is working on, with whether it was sent again.
    bool m_busy = false;
    bool m_retried = false;
    QTimer m_answerTimer;
};
