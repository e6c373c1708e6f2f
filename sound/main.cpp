// tikotron-sound: plays the clock's sounds in a process of its own (see
// SoundProtocol.h). Requests come on standard input, answers go to standard
// output.
#include "sound/SoundProtocol.h"
#include "sound/SoundServer.h"
#include "sound/StreamName.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

int main(int argc, char *argv[])
{
    // Ends with the clock, even when the clock is killed outright; a helper
    // hung in the player would never read the end of its input. The signal is
    // one it handles: at once, unless an output is raised for a ring, which it
    // then puts back on the way out; a helper too hung for that ends by the
    // alarm clock's default action.
    const pid_t clock = getppid();
    static int quitPipe[2];
    if (pipe2(quitPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return 1;
    struct sigaction ending = {};
    ending.sa_handler = [](int) {
        if (!PulseOutput::Raising)
            _exit(0);
        alarm(10);
        (void)!write(quitPipe[1], "q", 1);
    };
    sigaction(SIGTERM, &ending, nullptr);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != clock)
        return 0;
    // Where no sound server runs, the player tries JACK after ALSA, whose client
    // waits seconds for a server it starts itself, or for good on a stale lock
    // in its shared database.
    if (!qEnvironmentVariableIsSet("GST_PLUGIN_FEATURE_RANK"))
        qputenv("GST_PLUGIN_FEATURE_RANK", "jackaudiosink:NONE");
    // The sound server applies the desktop's rules for alarms to our stream.
    if (!qEnvironmentVariableIsSet("PULSE_PROP"))
        qputenv("PULSE_PROP", "media.role=alarm");
    // The player names the program after itself: mixers show the user this name.
    if (!qEnvironmentVariableIsSet("PULSE_PROP_OVERRIDE"))
        qputenv("PULSE_PROP_OVERRIDE", "application.name=Tikotron");

    QCoreApplication app(argc, argv);
    // Before the server's output makes its sink.
    NameSoundStreams("Budík");
    SoundServer server(SoundProtocol::IdleExitMs);
    QObject::connect(&server, &SoundServer::Idle, &app, &QCoreApplication::quit);
    QObject::connect(&server, &SoundServer::Send, &app, [](const QByteArray &line) {
        // A clock that has gone leaves nothing to answer: the write's error is the end.
        if (write(STDOUT_FILENO, line.constData(), size_t(line.size())) != line.size())
            QCoreApplication::quit();
    });

    QSocketNotifier quitRequest(quitPipe[0], QSocketNotifier::Read);
    QObject::connect(&quitRequest, &QSocketNotifier::activated, &app, &QCoreApplication::quit);

    QByteArray input;
    QSocketNotifier requests(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&requests, &QSocketNotifier::activated, &app, [&] {
        char buffer[4096];
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            requests.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        input.append(buffer, got);
        for (qsizetype end; (end = input.indexOf('\n')) >= 0; input.remove(0, end + 1))
            server.Handle(input.left(end));
    });
    const int status = QCoreApplication::exec();
    server.Finish();
    return status;
}
