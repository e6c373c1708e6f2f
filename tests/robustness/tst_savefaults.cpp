// Saving when the system refuses or the writer dies: a read-only file or folder
// (for root too), a full disk, and a writer killed at random moments. The file
// is always one whole state of it, and a refused write names the file.
#include "WriteSeries.h"
#include "settings/SaveFile.h"
#include "../support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <memory>

#include <sys/mount.h>
#include <unistd.h>

using namespace WriteSeries;

namespace {

constexpr uid_t Nobody = 65534;

// The file once the series has reached step `last` (every key written once at least).
QByteArray seriesFile(int last)
{
    QByteArray bytes = "[NASTAVENI]\r\n";
    for (int k = 0; k < Keys; ++k) {
        const int step = last - (last - k) % Keys;
        bytes += key(step).toLatin1() + '=' + value(step).toLatin1() + "\r\n";
    }
    return bytes;
}

// The file once the series written together has reached step `last`.
QByteArray togetherFile(int last)
{
    QByteArray bytes = "[NASTAVENI]\r\n";
    for (int k = 0; k < Keys; ++k)
        bytes += key(k).toLatin1() + '=' + value(last).toLatin1() + "\r\n";
    return bytes;
}

// The highest step whose value the file holds.
int lastStepIn(const QByteArray &bytes)
{
    int last = -1;
    for (const QByteArray &line : bytes.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            last = qMax(last, line.mid(equals + 1, line.indexOf(';') - equals - 1).toInt());
    }
    return last;
}

struct Outcome
{
    int exitCode = -1;
    QString error;
};

// Runs the writer for steps first .. first+count-1, as root or, given a user
// id, as that user.
Outcome runWriter(const QString &path, int first, int count, bool together = false,
                  std::optional<uid_t> user = std::nullopt)
{
    QStringList command{QStringLiteral(INIFILE_WRITER), path, QString::number(first), QString::number(count)};
    if (together)
        command << "together";
    if (user)
        command = QStringList{"setpriv", QStringLiteral("--reuid=%1").arg(*user), QStringLiteral("--regid=%1").arg(*user),
                              "--clear-groups"} + command;
    QProcess writer;
    writer.start(command.takeFirst(), command);
    writer.waitForFinished();
    return {writer.exitCode(), QString::fromUtf8(writer.readAllStandardError()).trimmed()};
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Whether this process may mount a file system there (root in an unprivileged
// container may not).
bool canMount(const QString &folder)
{
    const QByteArray target = QFile::encodeName(folder);
    if (::mount("tmpfs", target.constData(), "tmpfs", 0, "size=4k") != 0)
        return errno != EPERM && errno != EACCES;
    ::umount2(target.constData(), MNT_DETACH);
    return true;
}

// Fills a file system: afterwards not one more byte fits.
void fill(const QString &path)
{
    QFile filler(path);
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
}

} // namespace

class TestSaveFaults : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void refusedWrite_data();
    void refusedWrite();
    void killedWhileWriting();
    void killedWhileWritingTogether();

private:
    bool mount(const char *source, const QString &target, const char *type, unsigned long flags,
               const char *options = nullptr);

    std::unique_ptr<QTemporaryDir> m_dir;
    QStringList m_mounts;
};

void TestSaveFaults::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSaveFaults::cleanup()
{
    while (!m_mounts.isEmpty())
        ::umount2(QFile::encodeName(m_mounts.takeLast()).constData(), MNT_DETACH);
    m_dir.reset();
}

bool TestSaveFaults::mount(const char *source, const QString &target, const char *type, unsigned long flags,
                           const char *options)
{
    if (::mount(source, QFile::encodeName(target).constData(), type, flags, options) != 0) {
        qWarning("mount %s: %s", qPrintable(target), std::strerror(errno));
        return false;
    }
    if (!(flags & MS_REMOUNT))
        m_mounts += target;
    return true;
}

void TestSaveFaults::refusedWrite_data()
{
    QTest::addColumn<QString>("fault");

    // The permission bits do not stop root, so each read-only case is a
    // read-only mount or a write as an unprivileged user.
    QTest::newRow("file on a read-only bind mount") << "read-only file";
    QTest::newRow("folder on a read-only file system") << "read-only folder";
    QTest::newRow("writable file in a folder the writer may not change") << "folder of another user";
    QTest::newRow("disk full") << "disk full";
}

void TestSaveFaults::refusedWrite()
{
    QFETCH(QString, fault);

    if (::geteuid() != 0)
        QSKIP("needs root: it mounts file systems and writes as another user");
    const QString folder = m_dir->filePath("program");
    const QString path = folder + "/tikotron.ini";
    QVERIFY(QDir().mkdir(folder));
    if (!canMount(folder))
        QSKIP("root may not mount here (an unprivileged container)");
    if (fault == "read-only folder" || fault == "disk full")
        QVERIFY(mount("tmpfs", folder, "tmpfs", 0, "size=256k"));
    putFile(path, seriesFile(Keys - 1));

    std::optional<uid_t> user;
    if (fault == "read-only file") {
        QVERIFY(mount(QFile::encodeName(path).constData(), path, nullptr, MS_BIND));
        QVERIFY(mount(nullptr, path, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY));
    } else if (fault == "read-only folder") {
        QVERIFY(mount(nullptr, folder, nullptr, MS_REMOUNT | MS_RDONLY));
    } else if (fault == "folder of another user") {
        user = Nobody;
        QCOMPARE(::chown(QFile::encodeName(m_dir->path()).constData(), Nobody, Nobody), 0);
        QCOMPARE(::chown(QFile::encodeName(folder).constData(), Nobody, Nobody), 0);
        QCOMPARE(::chown(QFile::encodeName(path).constData(), Nobody, Nobody), 0);
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    } else if (fault == "disk full") {
        fill(folder + "/filler");
    }
    const QByteArray before = contents(path);
    const QStringList entriesBefore = entriesOf(folder);

    const Outcome outcome = runWriter(path, Keys, 1, false, user);

    QCOMPARE(outcome.error, "Nastavení nelze uložit do souboru " + path + ": soubor zůstává, jak byl");
    QCOMPARE(outcome.exitCode, 2);
    QCOMPARE(contents(path), before);
    QCOMPARE(entriesOf(folder), entriesBefore);
}

// A writer killed at a random moment of a long series of writes, over and over:
// each time the file is exactly the state after some step, never a part of one.
// Each kill comes after the writer's first completed write, so every round
// kills a writer at work; TIKOTRON_SEED repeats the delays of a run.
void TestSaveFaults::killedWhileWriting()
{
    const QString path = m_dir->filePath("tikotron.ini");
    QCOMPARE(runWriter(path, 0, Keys).exitCode, 0);
    int last = Keys - 1;
    QCOMPARE(contents(path), seriesFile(last));

    const quint32 seed = qEnvironmentVariableIsSet("TIKOTRON_SEED") ? qEnvironmentVariableIntValue("TIKOTRON_SEED")
                                                                      : QRandomGenerator::global()->generate();
    qInfo("random delays from seed %u (TIKOTRON_SEED=%u repeats them)", seed, seed);
    QRandomGenerator delays(seed);
    for (int round = 0; round < 150; ++round) {
        QProcess writer;
        writer.start(QStringLiteral(INIFILE_WRITER), {path, QString::number(last + 1), "1000000"});
        QVERIFY(writer.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(lastStepIn(contents(path)) > last, 30000);
        QThread::msleep(delays.bounded(40));
        writer.kill();
        QVERIFY(writer.waitForFinished());
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

        const QByteArray bytes = contents(path);
        const int step = lastStepIn(bytes);
        QVERIFY2(step > last, qPrintable(QStringLiteral("round %1: step %2 after %3").arg(round).arg(step).arg(last)));
        QVERIFY2(bytes == seriesFile(step), qPrintable(QStringLiteral("round %1: not the file of step %2").arg(round).arg(step)));
        last = step;
    }
    qInfo("%d steps written; %lld files of killed writes left beside the settings file", last + 1 - Keys,
          qlonglong(entriesOf(m_dir->path()).size() - 1));
    // What the kills left is told apart from the user's files, and goes.
    putFile(m_dir->filePath("tikotron.ini.backup"), seriesFile(Keys - 1));
    RemoveUnfinishedSaves(path);
    QCOMPARE(entriesOf(m_dir->path()), (QStringList{"tikotron.ini", "tikotron.ini.backup"}));
    QCOMPARE(contents(path), seriesFile(last));
}

// A save of several keys (the settings dialog's OK, the window's state at a
// close) killed at random moments: the file holds all of one save or none of
// it, never some keys new and some old.
void TestSaveFaults::killedWhileWritingTogether()
{
    const QString path = m_dir->filePath("tikotron.ini");
    QCOMPARE(runWriter(path, 0, 1, true).exitCode, 0);
    int last = 0;
    QCOMPARE(contents(path), togetherFile(last));

    const quint32 seed = qEnvironmentVariableIsSet("TIKOTRON_SEED") ? qEnvironmentVariableIntValue("TIKOTRON_SEED")
                                                                      : QRandomGenerator::global()->generate();
    qInfo("random delays from seed %u (TIKOTRON_SEED=%u repeats them)", seed, seed);
    QRandomGenerator delays(seed);
    for (int round = 0; round < 50; ++round) {
        QProcess writer;
        writer.start(QStringLiteral(INIFILE_WRITER), {path, QString::number(last + 1), "1000000", "together"});
        QVERIFY(writer.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(lastStepIn(contents(path)) > last, 30000);
        QThread::msleep(delays.bounded(20));
        writer.kill();
        QVERIFY(writer.waitForFinished());

        const QByteArray bytes = contents(path);
        const int step = lastStepIn(bytes);
        QVERIFY2(bytes == togetherFile(step), qPrintable(QStringLiteral("round %1: a mix of saves").arg(round)));
        last = step;
    }
}

QTEST_GUILESS_MAIN(TestSaveFaults)
#include "tst_savefaults.moc"
