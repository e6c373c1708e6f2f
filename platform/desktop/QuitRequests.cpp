#include "platform/desktop/QuitRequests.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace {

int SignalPipe[2] = {-1, -1};
// The signals whose default would end the program without a save: all but
// SIGPIPE are requests to end.
constexpr int HandledSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGUSR1, SIGUSR2, SIGPIPE};
struct sigaction Before[std::size(HandledSignals)];

// All that runs inside the signal: one byte into the pipe.
void NoteSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(SignalPipe[1], &byte, 1);
    errno = savedErrno;
}

// An ended pipe is an error of the write that meets it, not a reason to end.
// Caught rather than ignored: the programs the clock starts get the default back.
// A request after the end of the event loop is one too (IgnoreLateRequests).
void IgnoreSignal(int) {}

// Each request to end is caught by 'request', SIGPIPE always by IgnoreSignal.
// A SIGHUP ignored by whoever started the clock (nohup, a shell's trap) stays
// ignored: the terminal's end is then not the clock's. (A script's background
// job has SIGINT ignored as well, and is still ended by it.)
void CatchRequests(void (*request)(int))
{
    struct sigaction action = {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(HandledSignals); ++i) {
        if (HandledSignals[i] == SIGHUP && Before[i].sa_handler == SIG_IGN)
            continue;
        action.sa_handler = HandledSignals[i] == SIGPIPE ? IgnoreSignal : request;
        sigaction(HandledSignals[i], &action, nullptr);
    }
}

void SetHandlers()
{
    for (std::size_t i = 0; i < std::size(HandledSignals); ++i)
        sigaction(HandledSignals[i], nullptr, &Before[i]);
    CatchRequests(NoteSignal);
}

// Once the event loop has ended, the program is ending already: a request that
// comes meanwhile (a session sends SIGTERM twice) has nothing to add, and its
// default would cut the ending short.
void IgnoreLateRequests()
{
    CatchRequests(IgnoreSignal);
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
    SetHandlers();
}

QuitRequests::~QuitRequests()
{
    if (!m_notifier)
        return;
    IgnoreLateRequests();
    delete m_notifier;
    ::close(SignalPipe[0]);
    ::close(SignalPipe[1]);
}
