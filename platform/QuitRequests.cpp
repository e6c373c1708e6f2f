#include "platform/QuitRequests.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int SignalPipe[2] = {-1, -1};
constexpr int EndingSignals[] = {SIGTERM, SIGHUP, SIGINT};

// All that runs inside the signal: one byte into the pipe.
void NoteSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(SignalPipe[1], &byte, 1);
    errno = savedErrno;
}

void SetHandler(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : EndingSignals)
        sigaction(signal, &action, nullptr);
}

} // namespace

QuitRequests::QuitRequests()
{
    // At once: the session may end right after.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &QuitRequests::Requested, Qt::DirectConnection);
    if (::pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // the signals keep ending the program as they always do
    m_notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char bytes[64];
        while (::read(SignalPipe[0], bytes, sizeof bytes) > 0) {
        }
        emit Requested();
    });
    SetHandler(NoteSignal);
}

QuitRequests::~QuitRequests()
{
    if (!m_notifier)
        return;
    SetHandler(SIG_DFL);
    delete m_notifier;
    ::close(SignalPipe[0]);
    ::close(SignalPipe[1]);
}
