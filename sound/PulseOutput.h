#pragma once

#include "sound/OutputLevel.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <csignal>

#include <optional>

struct pa_context;
struct pa_glib_mainloop;

// The ring heard on a muted or quiet output, as a phone's alarm rings in silent
// mode: through the sound server (PulseAudio, or PipeWire's server of the same
// protocol), the ring's own stream is set unmuted at full volume, and the output
// it plays on is unmuted and raised to an audible level, for the ring only. The
// user's level is put back when the ring ends; until then what to put back is
// kept in a file, so that a helper that dies is undone by the next one.
class PulseOutput : public QObject
{
    Q_OBJECT

public:
    explicit PulseOutput(QString recordPath, QObject *parent = nullptr);
    ~PulseOutput() override;

    // A ring's round plays: its stream, once the server has it, is made heard.
    void RaiseForRing();
    // The ring ended: the user's level comes back.
    void Restore();
    // Restores and waits for the server's answers, at most 'ms': for the end of the process.
    void RestoreAndWait(int ms);

    // Whether the sound server is there and connected to.
    bool IsConnected() const { return m_ready; }

    // The default place of the record: in the user's runtime folder.
    static QString DefaultRecordPath();

    // Whether an output is raised now: read by a signal handler, which then
    // lets the process put it back before it ends.
    static volatile sig_atomic_t Raising;

signals:
    // The ring turned a muted or quiet output up.
    void Raised();

private:
    static void contextChanged(pa_context *context, void *self);
    void connectToServer();
    void dropContext();
    void findOurStreams();
    void raiseSink(quint32 sinkIndex);
    void restoreSink(const OutputLevel &now);
    void keepRecord();
    void dropRecord();

    QString m_recordPath;
    pa_glib_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    bool m_ready = false;
    bool m_wantRaise = false;
    int m_searches = 0;
    QTimer m_search;
    QTimer m_reconnect;
    int m_pending = 0; // server operations still to answer
    int m_restoresLeft = 0;
    std::optional<OutputRaise> m_raise;
    bool m_raising = false; // a sink raise is on its way
};
