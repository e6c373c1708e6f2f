/*
 * Checks the arithmetic that aims timers just past a change of second, in table-driven pairs: a
 * _data slot supplies rows and its namesake compares one call with the expected value. The current
 * time is passed in as an argument, so no timer runs and no clock is read. The expected delays are
 * in milliseconds and reach 2 ms beyond the second.
 */
#include "mainwindow/TickTiming.h"

#include <QTest>

#include <limits>

class TestTickTiming : public QObject
{
    Q_OBJECT

private slots:
    void tickFallsJustAfterTheSecond_data()
    {
        QTest::addColumn<int>("interval");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<int>("delay");
        // The delay is the interval less the milliseconds already gone in this second, plus 2:
        // 2000 - 500 + 2 = 1502. An interval under a second counts as a whole one, so 500 at 800
        // ms gives 1000 - 800 + 2 = 202.
        QTest::newRow("on the second") << 1000 << QTime(10, 0, 0, 0) << 1002;
        QTest::newRow("a quarter in") << 1000 << QTime(10, 0, 0, 250) << 752;
        QTest::newRow("just before") << 1000 << QTime(10, 0, 0, 999) << 3;
        QTest::newRow("two seconds") << 2000 << QTime(23, 59, 59, 500) << 1502;
        QTest::newRow("a minute") << 60000 << QTime(0, 0, 1, 100) << 59902;
        QTest::newRow("half a second, on the second") << 500 << QTime(10, 0, 0, 2) << 1000;
        QTest::newRow("half a second, late in it") << 500 << QTime(10, 0, 0, 800) << 202;
        QTest::newRow("fastest") << 1 << QTime(10, 0, 0, 999) << 3;
    }

    void tickFallsJustAfterTheSecond()
    {
        QFETCH(int, interval);
        QFETCH(QTime, now);
        QFETCH(int, delay);
        QCOMPARE(DelayToNextTick(interval, now), delay);
    }

    // The alarm's check: just past the second it is due, however far ahead a
    // timer reaches.
    void alarmCheckIsAimedAtTheAlarm_data()
    {
        QTest::addColumn<qint64>("now");
        QTest::addColumn<qint64>("due");
        QTest::addColumn<int>("delay");
        const qint64 second = 1'797'000'000; // in December 2026
        QTest::newRow("due in 30 s") << second * 1000 << second + 30 << 30002;
        QTest::newRow("due in 30 s, late in the second") << second * 1000 + 700 << second + 30 << 29302;
        QTest::newRow("due in 12 hours") << second * 1000 + 250 << second + 12 * 3600 << 43199752;
        QTest::newRow("due in 8 days") << second * 1000 << second + 8 * 86400 << 691200002;
        // A far-off alarm is looked at again after 20 days and 2 ms, which still fits an int of
        // milliseconds.
        QTest::newRow("never due") << second * 1000 << std::numeric_limits<qint64>::max() << 1728000002;
        // A due second that has begun or passed aims at the next second: 1000 - 400 + 2 = 602.
        QTest::newRow("due this second") << second * 1000 + 400 << second << 602;
        QTest::newRow("due a while ago") << second * 1000 << second - 3600 << 1002;
        // -1500 ms lies in second -2, so second -1 is still 500 ms ahead; division rounding
        // towards zero would miss that.
        QTest::newRow("before 1970") << qint64(-1500) << qint64(-1) << 502;
    }

    void alarmCheckIsAimedAtTheAlarm()
    {
        QFETCH(qint64, now);
        QFETCH(qint64, due);
        QFETCH(int, delay);
        QCOMPARE(DelayToAlarmCheck(now, due), delay);
    }

    void whichIntervalsAreAimed_data()
    {
        QTest::addColumn<int>("interval");
        QTest::addColumn<bool>("aimed");
        // 0 divides evenly by 1000 but means no ticking, so it must not pass as whole seconds.
        QTest::newRow("stopped") << 0 << false;
        QTest::newRow("fastest") << 1 << true;
        QTest::newRow("default") << 500 << true;
        QTest::newRow("999 ms") << 999 << true;
        QTest::newRow("one second") << 1000 << true;
        QTest::newRow("1001 ms") << 1001 << false;
        QTest::newRow("one and a half") << 1500 << false;
        QTest::newRow("two seconds") << 2000 << true;
    }

    // The face changes with the second: intervals below it and whole seconds
    // wake just past its change; others keep their own pace.
    void whichIntervalsAreAimed()
    {
        QFETCH(int, interval);
        QFETCH(bool, aimed);
        QCOMPARE(TicksOnTheSecond(interval), aimed);
    }
};

QTEST_MAIN(TestTickTiming)
#include "tst_tick_timing.moc"
