#include "wake/WakeProtocol.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <csignal>

// The wake helper as the clock runs it: requests on its input, answers on its
// output, and its alarm timer as the kernel shows it in /proc.
class TestWakeHelper : public QObject
{
    Q_OBJECT

    struct Timer
    {
        int clockId = -1;
        QByteArray flags;
        qint64 secondsLeft = -1; // 0: disarmed
    };

    QProcess helper;

    void start()
    {
        helper.setProgram(QStringLiteral(WAKE_HELPER));
        helper.start();
        QVERIFY(helper.waitForStarted());
        const QByteArray first = answer();
        if (first == WakeProtocol::Unable)
            QSKIP("this process may not make an alarm timer (no CAP_WAKE_ALARM)");
        QCOMPARE(first, QByteArray(WakeProtocol::Ready));
    }

    QByteArray answer()
    {
        while (!helper.canReadLine())
            if (!helper.waitForReadyRead(5000))
                return "(no answer)";
        return helper.readLine().trimmed();
    }

    QByteArray ask(const QByteArray &line)
    {
        helper.write(line + '\n');
        return answer();
    }

    Timer timer() const { return timerOf(helper.processId()); }

    static Timer timerOf(qint64 pid)
    {
        const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
        for (const QString &fd : QDir(fds).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
            // The link's target is not a path: Qt makes it one below the folder.
            if (!QFile::symLinkTarget(fds + u'/' + fd).endsWith(QLatin1String("anon_inode:[timerfd]")))
                continue;
            QFile info(QStringLiteral("/proc/%1/fdinfo/%2").arg(pid).arg(fd));
            if (!info.open(QIODevice::ReadOnly))
                return {};
            const QString text = QString::fromLatin1(info.readAll());
            Timer found;
            found.clockId = QRegularExpression(QStringLiteral("clockid: (\\d+)")).match(text).captured(1).toInt();
            found.flags = QRegularExpression(QStringLiteral("settime flags: (\\d+)")).match(text).captured(1).toLatin1();
            found.secondsLeft = QRegularExpression(QStringLiteral("it_value: \\((\\d+),")).match(text).captured(1).toLongLong();
            return found;
        }
        return {};
    }

    static QByteArray armIn(qint64 seconds)
    {
        return QByteArray::fromStdString(WakeProtocol::ArmLine(QDateTime::currentSecsSinceEpoch() + seconds)).chopped(1);
    }

private slots:
    void initTestCase()
    {
        start();
        cleanup();
    }

    void cleanup()
    {
        helper.kill();
        helper.waitForFinished();
    }

    // Each request after an arming two hours ahead: what it answers and what the timer holds then.
    void requests_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<qint64>("secondsLeft"); // about; 0 for disarmed

        QTest::newRow("arm in an hour") << armIn(3600) << QByteArray("ok") << qint64(3600);
        QTest::newRow("arm in the past") << armIn(-60) << QByteArray("refused") << qint64(7200);
        QTest::newRow("arm in 30 s") << armIn(30) << QByteArray("refused") << qint64(7200);
        QTest::newRow("arm in 9 days") << armIn(9 * 86400) << QByteArray("refused") << qint64(7200);
        QTest::newRow("garbage") << QByteArray("arm soon") << QByteArray("refused") << qint64(7200);
        QTest::newRow("overflow") << QByteArray("arm 99999999999999999999") << QByteArray("refused") << qint64(7200);
        QTest::newRow("a megabyte without a line end") << QByteArray(1 << 20, '7') << QByteArray("refused") << qint64(7200);
        QTest::newRow("disarm") << QByteArray("disarm") << QByteArray("ok") << qint64(0);
    }

    void requests()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, answer);
        QFETCH(qint64, secondsLeft);
        start();
        QCOMPARE(ask(armIn(7200)), QByteArray("ok"));
        QCOMPARE(ask(request), answer);
        const Timer held = timer();
        QCOMPARE(held.clockId, 8); // CLOCK_REALTIME_ALARM
        if (secondsLeft == 0) {
            QCOMPARE(held.secondsLeft, 0);
            return;
        }
        QCOMPARE(held.flags, QByteArray("01")); // absolute, on the wall clock
        QVERIFY2(qAbs(held.secondsLeft - secondsLeft) <= 5, QByteArray::number(held.secondsLeft));
    }

    // A flood of requests reaches the real-time clock's hardware at most once a second.
    void setsAtMostOnceASecond()
    {
        start();
        QElapsedTimer since;
        since.start();
        QCOMPARE(ask(armIn(3600)), QByteArray("ok"));
        QCOMPARE(ask(armIn(3700)), QByteArray("ok"));
        QCOMPARE(ask("disarm"), QByteArray("ok"));
        QVERIFY2(since.elapsed() >= 1900, QByteArray::number(since.elapsed()));
    }

    void endsAtTheEndOfItsInput()
    {
        start();
        QCOMPARE(ask(armIn(3600)), QByteArray("ok"));
        helper.closeWriteChannel();
        QVERIFY(helper.waitForFinished(5000));
        QCOMPARE(helper.exitCode(), 0);
    }

    // Killed, the clock leaves its helper no input to end on in this case: the
    // helper's own parent-death signal ends it.
    void endsWithItsParent()
    {
        QProcess parent;
        parent.start(QStringLiteral("bash"), {QStringLiteral("-c"),
            QStringLiteral("sleep 1000 | \"$0\" >/dev/null & echo $! $(jobs -p); wait"), QStringLiteral(WAKE_HELPER)});
        QVERIFY(parent.waitForReadyRead(5000));
        const QList<QByteArray> pids = parent.readLine().trimmed().split(' ');
        QCOMPARE(pids.size(), 2);
        const QByteArray pid = pids[0];
        // The pipe's writer, which would outlive the test.
        const auto endWriter = qScopeGuard([&] { ::kill(pid_t(pids[1].toInt()), SIGKILL); });
        QTRY_COMPARE(timerOf(pid.toLongLong()).clockId, 8);
        ::kill(pid_t(parent.processId()), SIGKILL);
        parent.waitForFinished();
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists("/proc/" + pid + "/fd"), 5000);
    }
};

QTEST_GUILESS_MAIN(TestWakeHelper)
#include "tst_wakehelper.moc"
