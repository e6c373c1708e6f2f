#include "mainwindow/TickTiming.h"

#include <QTest>

class TestTickTiming : public QObject
{
    Q_OBJECT

private slots:
    void tickFallsJustAfterTheSecond_data()
    {
        QTest::addColumn<int>("interval");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<int>("delay");
        QTest::newRow("on the second") << 1000 << QTime(10, 0, 0, 0) << 1002;
        QTest::newRow("a quarter in") << 1000 << QTime(10, 0, 0, 250) << 752;
        QTest::newRow("just before") << 1000 << QTime(10, 0, 0, 999) << 3;
        QTest::newRow("two seconds") << 2000 << QTime(23, 59, 59, 500) << 1502;
        QTest::newRow("a minute") << 60000 << QTime(0, 0, 1, 100) << 59902;
    }

    void tickFallsJustAfterTheSecond()
    {
        QFETCH(int, interval);
        QFETCH(QTime, now);
        QFETCH(int, delay);
        QCOMPARE(DelayToNextTick(interval, now), delay);
    }
};

QTEST_MAIN(TestTickTiming)
#include "tst_tick_timing.moc"
