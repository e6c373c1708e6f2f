/*
 * Checks which second the wake-up is set for, and that aiming arms a kernel timer of this process.
 * The first is arithmetic on a fixed time. The second reads the seconds left back from /proc after
 * each aim, and is skipped where the process may not create an alarm timer.
 */
#include "platform/desktop/WakeTimer.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <sys/timerfd.h>
#include <unistd.h>

// The clock's own wake-up timer, where its process may arm one (root here).
class TestWakeTimer : public QObject
{
    Q_OBJECT

    // Seconds left on this process's alarm timer; 0 when disarmed, -1 without one.
    static qint64 ownAlarmSecondsLeft()
    {
        const QString fds = QStringLiteral("/proc/self/fd");
        for (const QString &fd : QDir(fds).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
            // symLinkTarget() turns the link's text into an absolute path, so only its end can be
            // compared.
            if (!QFile::symLinkTarget(fds + u'/' + fd).endsWith(QLatin1String("anon_inode:[timerfd]")))
                continue;
            QFile info(QStringLiteral("/proc/self/fdinfo/") + fd);
            if (!info.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromLatin1(info.readAll());
            if (!text.contains(QLatin1String("clockid: 8")))
                continue;
            // Whole seconds only: 7079.9 left reads as 7079, and a disarmed timer as 0.
            return QRegularExpression(QStringLiteral("it_value: \\((\\d+),")).match(text).captured(1).toLongLong();
        }
        return -1;
    }

private slots:
    void wakeSecond_data()
    {
        QTest::addColumn<qint64>("ringIn");
        QTest::addColumn<qint64>("wakeIn");
        QTest::newRow("two hours ahead: two minutes early") << qint64(7200) << qint64(7080);
        QTest::newRow("three minutes ahead") << qint64(180) << qint64(60);
        // Two minutes early would be now itself (120 - 120 = 0), so the ring's own second is
        // taken; 180 still leaves 60.
        QTest::newRow("two minutes ahead: at the ring") << qint64(120) << qint64(120);
        QTest::newRow("a minute ahead: at the ring") << qint64(60) << qint64(60);
    }

    void wakeSecond()
    {
        QFETCH(qint64, ringIn);
        QFETCH(qint64, wakeIn);
        const qint64 now = 1800000000;
        QCOMPARE(WakeTimer::WakeSecond(now + ringIn, now), now + wakeIn);
    }

    void armsAndDisarmsItsOwnTimer()
    {
        const int probe = timerfd_create(CLOCK_REALTIME_ALARM, TFD_CLOEXEC);
        if (probe < 0)
            QSKIP("this process may not make an alarm timer (no CAP_WAKE_ALARM, or no alarm timers)");
        // Left open, the disarmed probe could be the first timer ownAlarmSecondsLeft() finds, and
        // read as 0.
        close(probe);
        WakeTimer timer(QStringLiteral("/nonexistent/helper"));
        // Whether it wakes the machine is the kernel's: these machines have no real-time clock.
        QCOMPARE(timer.CanWake(), WakeTimer::KernelCanWake());
        QCOMPARE(timer.AbilityText().contains(QStringLiteral("sám neprobudí")), !timer.CanWake());
        timer.Aim(QDateTime::currentDateTime().addSecs(7200));
        // 7200 - 120 = 7080, with five seconds for the time passed and the fraction cut off.
        QVERIFY2(qAbs(ownAlarmSecondsLeft() - 7080) <= 5, QByteArray::number(ownAlarmSecondsLeft()));
        timer.Aim(QDateTime::currentDateTime().addSecs(3600));
        QVERIFY2(qAbs(ownAlarmSecondsLeft() - 3480) <= 5, QByteArray::number(ownAlarmSecondsLeft()));
        // An empty time disarms the timer but keeps its descriptor: 0 is expected, not -1.
        timer.Aim({});
        QCOMPARE(ownAlarmSecondsLeft(), 0);
    }
};

QTEST_GUILESS_MAIN(TestWakeTimer)
#include "tst_waketimer.moc"
