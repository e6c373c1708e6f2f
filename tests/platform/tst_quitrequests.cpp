#include "platform/desktop/QuitRequests.h"

#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <csignal>

namespace {

// A signal's disposition for the test's time, put back after it.
class Disposition
{
public:
    Disposition(int signal, void (*handler)(int)) : m_signal(signal) { m_before = std::signal(signal, handler); }
    ~Disposition() { std::signal(m_signal, m_before); }

private:
    int m_signal;
    void (*m_before)(int);
};

// What a program started now finds ignored: the SigIgn mask of /proc/PID/status.
quint64 IgnoredInAChild()
{
    QProcess child;
    child.start("sh", {"-c", "sed -n 's/^SigIgn:\\t//p' /proc/self/status"});
    child.waitForFinished();
    return child.readAllStandardOutput().trimmed().toULongLong(nullptr, 16);
}

quint64 Bit(int signal)
{
    return quint64(1) << (signal - 1);
}

} // namespace

class TestQuitRequests : public QObject
{
    Q_OBJECT

private slots:
    // Any signal whose default would end the clock unsaved is a request to end.
    void signalsAreRequests_data()
    {
        QTest::addColumn<int>("signal");
        for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGUSR1, SIGUSR2})
            QTest::newRow(strsignal(signal)) << signal;
    }

    void signalsAreRequests()
    {
        QFETCH(int, signal);
        QuitRequests requests;
        QSignalSpy requested(&requests, &QuitRequests::Requested);
        ::raise(signal);
        QTRY_COMPARE(requested.count(), 1);
    }

    // nohup, or a shell's trap '' HUP, ignores SIGHUP for the clock: the
    // terminal's end does not end it. A script's background job, started with
    // SIGINT ignored, is still ended by it.
    void inheritedIgnoreOfHangUpStays()
    {
        const int signal = SIGHUP;
        const Disposition ignored(signal, SIG_IGN);
        QuitRequests requests;
        QSignalSpy requested(&requests, &QuitRequests::Requested);
        ::raise(signal);
        // A handler would have written to the pipe before raise() returned.
        QCoreApplication::processEvents();
        QCOMPARE(requested.count(), 0);
        ::raise(SIGTERM); // a request after it is told
        QTRY_COMPARE(requested.count(), 1);
        QVERIFY(IgnoredInAChild() & Bit(signal));
    }

    void inheritedIgnoreOfInterruptIsARequest()
    {
        const Disposition ignored(SIGINT, SIG_IGN);
        QuitRequests requests;
        QSignalSpy requested(&requests, &QuitRequests::Requested);
        ::raise(SIGINT);
        QTRY_COMPARE(requested.count(), 1);
    }

    // Once the event loop has ended the program is ending: a request then (a
    // session's second SIGTERM) does not cut the ending short, and a program
    // started then still has the signals' defaults.
    void lateRequestsDoNotEndTheEnding()
    {
        { QuitRequests requests; }
        for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGUSR1, SIGUSR2})
            ::raise(signal);
        QCOMPARE(IgnoredInAChild() & (Bit(SIGTERM) | Bit(SIGINT) | Bit(SIGUSR1)), quint64(0));
    }

    // An ended pipe is no reason to end, nor to quit; a program the clock starts
    // has SIGPIPE as usual.
    void brokenPipeNeitherEndsNorQuits()
    {
        QuitRequests requests;
        QSignalSpy requested(&requests, &QuitRequests::Requested);
        ::raise(SIGPIPE);
        QCoreApplication::processEvents();
        QCOMPARE(requested.count(), 0);
        ::raise(SIGTERM);
        QTRY_COMPARE(requested.count(), 1);
        QVERIFY(!(IgnoredInAChild() & Bit(SIGPIPE)));
    }
};

QTEST_MAIN(TestQuitRequests)
#include "tst_quitrequests.moc"
