// One clock per settings file, through a socket in the user's runtime folder.
#include "platform/SingleInstance.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QString Settings = QStringLiteral("/home/user/clock/tikotron.ini");

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

    QTemporaryDir runtime;

    // The sockets in the runtime folder.
    QStringList sockets() const { return QDir(runtime.path()).entryList(QDir::System | QDir::Files); }

private slots:
    void initTestCase()
    {
        QVERIFY(runtime.isValid());
        QVERIFY(QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                          | QFileDevice::ExeOwner));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }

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

    // Only the user reaches the socket, and a clock that ends takes it away.
    void socketIsTheUsersAndGoesWithTheClock()
    {
        {
            SingleInstance running(Settings);
            running.Listen();
            QCOMPARE(sockets().size(), 1);
            struct stat status{};
            QCOMPARE(::stat(QFile::encodeName(runtime.filePath(sockets().constFirst())).constData(), &status), 0);
            QVERIFY(S_ISSOCK(status.st_mode));
            QCOMPARE(status.st_mode & 0777, mode_t(S_IRWXU));
        }
        QVERIFY(sockets().isEmpty());
        QVERIFY(!SingleInstance(Settings).HandOverToRunning());
    }

    // A clock that was killed leaves its socket behind, with no one listening.
    void socketLeftBehindIsTakenOver()
    {
        QString left;
        {
            SingleInstance running(Settings);
            running.Listen();
            left = runtime.filePath(sockets().constFirst());
        }
        const int dead = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(left);
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        QCOMPARE(::bind(dead, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
        ::close(dead);

        SingleInstance start(Settings);
        QVERIFY(!start.HandOverToRunning());
        start.Listen();
        QSignalSpy started(&start, &SingleInstance::Started);
        QVERIFY(SingleInstance(Settings).HandOverToRunning());
        QTRY_COMPARE(started.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
