#pragma once

#include <QObject>

class QSocketNotifier;
class QWidget;

// The requests to end that come from outside the window: SIGTERM, SIGHUP and
// SIGINT (the session ending, the terminal closing, Ctrl+C) and the session
// manager's request to save. Each closes 'window' as its close box does, so
// that the same save runs; a window already closing stays as it is. The signal
// handler only writes a byte to a pipe that the event loop reads: a second
// signal during the save waits instead of ending the process mid-write.
class QuitRequests : public QObject
{
    Q_OBJECT

public:
    explicit QuitRequests(QWidget *window);
    ~QuitRequests() override;

private:
    void closeWindow();

    QWidget *m_window;
    QSocketNotifier *m_notifier = nullptr;
};
