#pragma once

#include <QObject>

class QSocketNotifier;

// The requests to end that come from outside the window: SIGTERM, SIGHUP and
// SIGINT (the session ending, the terminal closing, Ctrl+C), SIGUSR1 and SIGUSR2
// (whose default would end the clock unsaved) and the session manager's request
// to save. Each is told as Requested(); a SIGHUP that the clock's starter ignores
// (nohup) stays ignored, and so does SIGPIPE, always. The signal handler
// only writes a byte to a pipe that the event loop reads: a second signal
// during the save waits instead of ending the process mid-write. Once it is
// gone (the event loop has ended), further requests change nothing.
class QuitRequests : public QObject
{
    Q_OBJECT

public:
    QuitRequests();
    ~QuitRequests() override;

signals:
    void Requested();

private:
    QSocketNotifier *m_notifier = nullptr;
};
