// One clock per settings file, decided by a lock and reached through a socket
// that only the user's own starts reach.
#include "platform/desktop/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Of this process: the socket's name is the machine's, and tests run side by side.
const QString Settings = QStringLiteral("/home/user/clock-%1/tikotron.ini").arg(::getpid());
constexpr uid_t Nobody = 65534;

// The name in the abstract socket namespace that the clock once listened on,
// which any user can take.
QByteArray OldAbstractName(const QString &settingsPath)
{
    const QByteArray key = QCryptographicHash::hash(settingsPath.toUtf8(), QCryptographicHash::Sha256);
    return QByteArray(1, '\0') + "tikotron-" + QByteArray::number(::getuid()) + '-' + key.toHex().left(16);
}

// Listens on a name of the abstract namespace for as long as the process runs.
bool ListenOnAbstract(const QByteArray &name)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    return ::bind(socket, reinterpret_cast<const sockaddr *>(&address),
                  socklen_t(offsetof(sockaddr_un, sun_path) + size_t(name.size()))) == 0
           && ::listen(socket, SOMAXCONN) == 0;
}

// A child process that does its part and then goes on until the test lets it
// end or kills it; ready() tells whether the part succeeded.
class Child
{
public:
    explicit Child(const std::function<bool()> &part)
    {
        int ready[2], done[2];
        if (::pipe(ready) != 0 || ::pipe(done) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(done[1]);
            if (!part())
                ::_exit(1);
            char byte = 1;
            [[maybe_unused]] ssize_t n = ::write(ready[1], &byte, 1);
            n = ::read(done[0], &byte, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        char byte;
        m_ready = ::read(ready[0], &byte, 1) == 1;
        m_done = done[1];
        ::close(ready[0]);
        ::close(done[0]);
    }

    ~Child()
    {
        ::close(m_done);
        if (m_pid > 0)
            ::waitpid(m_pid, nullptr, 0);
    }

    bool ready() const { return m_ready; }

    void kill()
    {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_done = -1;
    bool m_ready = false;
};

// A child process of another user that holds the socket of Settings' clock, or
// that starts a clock on Settings.
class OtherUser : public Child
{
public:
    enum Role { Listens, Starts };

    explicit OtherUser(Role role)
        : Child([role] {
              SingleInstance clock(Settings); // the name of our user's clock
              if (::setuid(Nobody) != 0)
                  return false;
              if (role == Listens)
                  clock.Listen();
              else
                  clock.HandOverToRunning();
              return true;
          })
    {
    }
};

bool BecomeNobody()
{
    return ::setgid(Nobody) == 0 && ::setuid(Nobody) == 0;
}

// Starts of ours: exactly one clock runs, and each later start hands over and
// brings it to the front.
void CheckStartsMakeOneClock(int starts = 2)
{
    SingleInstance running(Settings);
    QVERIFY(!running.HandOverToRunning());
    running.Listen();
    QSignalSpy started(&running, &SingleInstance::Started);
    for (int later = 1; later < starts; ++later) {
        QVERIFY(SingleInstance(Settings).HandOverToRunning());
        QTRY_COMPARE(started.count(), later);
    }
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    // A private runtime folder, and a configuration folder of the test's own
    // for where there is none.
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid() && m_config.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    }

    void init() { qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path())); }

    void secondStartHandsOver() { CheckStartsMakeOneClock(3); }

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
        QVERIFY(::chmod(QFile::encodeName(runtime).constData(), S_IRWXU) == 0);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        SingleInstance running(Settings);
        running.Listen();
        QVERIFY(!QDir(runtime).isEmpty()); // the folder is the one in use
        QCOMPARE(QDir(base.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{QString(138, QChar(u'r'))});
        QSignalSpy started(&running, &SingleInstance::Started);
        QVERIFY(SingleInstance(Settings).HandOverToRunning());
        QTRY_COMPARE(started.count(), 1);
    }

    // A clock killed leaves its lock file and socket behind; neither stops the
    // next start, which runs and is handed over to.
    void killedClocksLeftoversStopNoStart()
    {
        Child killed([] {
            static SingleInstance clock(Settings);
            return !clock.HandOverToRunning();
        });
        QVERIFY(killed.ready());
        const QStringList leftovers = QDir(m_runtime.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        killed.kill();
        QCOMPARE(QDir(m_runtime.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), leftovers);
        QVERIFY(leftovers.size() >= 2);
        CheckStartsMakeOneClock();
    }

    // A runtime folder that other users may enter is not used: nothing of the
    // clock's goes there, and the clock is one all the same.
    void runtimeFolderOthersMayEnterIsNotUsed_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("everyone") << 0777;
        QTest::newRow("group") << 0750;
        QTest::newRow("others may pass") << 0701;
    }

    void runtimeFolderOthersMayEnterIsNotUsed()
    {
        QFETCH(int, mode);
        QTemporaryDir runtime;
        QVERIFY(::chmod(QFile::encodeName(runtime.path()).constData(), mode_t(mode)) == 0);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        CheckStartsMakeOneClock();
        QVERIFY(QDir(runtime.path()).isEmpty());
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

    // Another user listening on the abstract name the clock once used stops
    // neither our clock nor its hand-over. Needs root to be another user.
    void otherUserOnTheOldName()
    {
        if (::getuid() != 0)
            QSKIP("needs root, to run a process as another user");
        const QByteArray name = OldAbstractName(Settings);
        Child squatter([&name] { return BecomeNobody() && ListenOnAbstract(name); });
        QVERIFY(squatter.ready());
        CheckStartsMakeOneClock();
    }

    // A runtime folder of another user's, where that user runs a clock on a
    // file of the same path, is not ours to use. Needs root to be another user.
    void otherUsersRuntimeFolderIsNotUsed()
    {
        if (::getuid() != 0)
            QSKIP("needs root, to run a process as another user");
        QTemporaryDir runtime;
        QVERIFY(::chown(QFile::encodeName(runtime.path()).constData(), Nobody, Nobody) == 0);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        Child other([] {
            if (!BecomeNobody())
                return false;
            static SingleInstance clock(Settings);
            return !clock.HandOverToRunning();
        });
        QVERIFY(other.ready());
        QVERIFY(!QDir(runtime.path()).isEmpty()); // the other user's clock is there
        CheckStartsMakeOneClock();
    }

private:
    QTemporaryDir m_runtime;
    QTemporaryDir m_config;
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
