// One clock per settings file, through a socket that only the user's own starts reach.
#include "platform/SingleInstance.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Of this process: the socket's name is the machine's, and tests run side by side.
const QString Settings = QStringLiteral("/home/user/clock-%1/tikotron.ini").arg(::getpid());
constexpr uid_t Nobody = 65534;

// A child process of another user that holds the socket of Settings' clock, or
// that starts a clock on Settings; it goes on until the test lets it end.
class OtherUser
{
public:
    enum Role { Listens, Starts };

    explicit OtherUser(Role role)
    {
        int ready[2], done[2];
        if (::pipe(ready) != 0 || ::pipe(done) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(done[1]);
            SingleInstance clock(Settings); // the name of our user's clock
            if (::setuid(Nobody) != 0)
                ::_exit(1);
            if (role == Listens)
                clock.Listen();
            else
                clock.HandOverToRunning();
            char byte = 1;
            [[maybe_unused]] ssize_t n = ::write(ready[1], &byte, 1);
            n = ::read(done[0], &byte, 1);
            ::_exit(0);
        }
        char byte;
        m_ready = ::read(ready[0], &byte, 1) == 1;
        m_done = done[1];
        ::close(ready[0]);
        ::close(ready[1]);
        ::close(done[0]);
    }

    ~OtherUser()
    {
        ::close(m_done);
        if (m_pid > 0)
            ::waitpid(m_pid, nullptr, 0);
    }

    bool ready() const { return m_ready; }

private:
    pid_t m_pid = -1;
    int m_done = -1;
    bool m_ready = false;
};

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void secondStartHandsOver()
    {
        SingleInstance running(Settings);
        QVERIFY(!running.HandOverToRunning());
        running.Listen();
        QSignalSpy started(&running, &SingleInstance::Started);
        QVERIFY(SingleInstance(Settings).HandOverToRunning());
        QTRY_COMPARE(started.count(), 1);
        QVERIFY(SingleInstance(Settings).HandOverToRunning());
        QTRY_COMPARE(started.count(), 2);
    }

    void otherSettingsFileStartsItsOwnClock()
    {
        SingleInstance running(Settings);
        running.Listen();
        QVERIFY(!SingleInstance(QStringLiteral("/home/user/other/tikotron.ini")).HandOverToRunning());
    }

    // A clock that ends, however it ends, takes its socket along: the next
    // start runs a clock of its own.
    void socketGoesWithTheClock()
    {
        {
            SingleInstance running(Settings);
            running.Listen();
        }
        SingleInstance next(Settings);
        QVERIFY(!next.HandOverToRunning());
        next.Listen();
        QVERIFY(SingleInstance(Settings).HandOverToRunning());
    }

    // A folder path too long for a socket address once let two clocks run on
    // one settings file.
    void longRuntimeFolder()
    {
        QTemporaryDir base;
        const QString runtime = base.path() + '/' + QString(138, QChar(u'r'));
        QVERIFY(QDir().mkpath(runtime));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        SingleInstance running(Settings);
        running.Listen();
        QVERIFY(SingleInstance(Settings).HandOverToRunning());
        qunsetenv("XDG_RUNTIME_DIR");
    }

    // Another user may take the name first, or knock on it: neither makes our
    // clock hand over and end, nor brings it forward. Needs root to be another user.
    void otherUsersAreNotOurClock()
    {
        if (::getuid() != 0)
            QSKIP("needs root, to run a process as another user");
        {
            OtherUser squatter(OtherUser::Listens);
            QVERIFY(squatter.ready());
            QVERIFY(!SingleInstance(Settings).HandOverToRunning());
        }
        SingleInstance running(Settings);
        running.Listen();
        QSignalSpy started(&running, &SingleInstance::Started);
        {
            OtherUser knocker(OtherUser::Starts);
            QVERIFY(knocker.ready());
        }
        QVERIFY(SingleInstance(Settings).HandOverToRunning()); // ours, seen after the other's
        QTRY_COMPARE(started.count(), 1);
        QTest::qWait(0);
        QCOMPARE(started.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
