/*
 * Checks a timer that is aimed at a wall-clock moment and reports its arrival by a signal. The
 * first cases run on real time: a QSignalSpy turns the event loop until the signal comes or the
 * wait runs out. The last case needs no clock and hands made-up read results to the static
 * function that sorts them into events.
 */
#include "platform/desktop/WallClockTimer.h"

#include <QSignalSpy>
#include <QTest>

#include <cerrno>

// The timer on the wall clock that a hidden clock waits on for its alarm.
class TestWallClockTimer : public QObject
{
    Q_OBJECT

private slots:
    void firesAtTheMomentAimedAt()
    {
        WallClockTimer timer;
        QSignalSpy expired(&timer, &WallClockTimer::Expired);
        const QDateTime when = QDateTime::currentDateTimeUtc().addMSecs(300);
        QVERIFY(timer.Aim(when));
        QVERIFY(expired.wait(5000));
        // Late is allowed, early is not: the clock must have reached the moment once the signal is
        // out.
        QVERIFY(QDateTime::currentDateTimeUtc() >= when);
        QVERIFY(!timer.IsAimed());
    }

    void aMomentPassedFiresAtOnce()
    {
        WallClockTimer timer;
        QSignalSpy expired(&timer, &WallClockTimer::Expired);
        QVERIFY(timer.Aim(QDateTime::currentDateTimeUtc().addSecs(-3600)));
        QVERIFY(expired.wait(5000));
    }

    void aimedAgainOrStoppedItForgetsTheEarlierMoment()
    {
        WallClockTimer timer;
        QSignalSpy expired(&timer, &WallClockTimer::Expired);
        QVERIFY(timer.Aim(QDateTime::currentDateTimeUtc().addMSecs(200)));
        QVERIFY(timer.Aim(QDateTime::currentDateTimeUtc().addSecs(3600)));
        // 800 ms is well past the first aim at 200 ms, and the second is an hour off, so a signal
        // here could only come from the replaced aim.
        QVERIFY(!expired.wait(800));
        QVERIFY(timer.Aim(QDateTime::currentDateTimeUtc().addMSecs(200)));
        // An empty QDateTime stops the timer, and Aim still returns true.
        QVERIFY(timer.Aim({}));
        QVERIFY(!timer.IsAimed());
        QVERIFY(!expired.wait(800));
    }

    // A step of the wall clock cancels the timer's read (no test may step the
    // machine's clock): that read asks for a new aim, nothing else does.
    void eventOfRead_data()
    {
        QTest::addColumn<qint64>("result");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("event");
        QTest::newRow("expired") << qint64(1) << 0 << int(WallClockTimer::Event::Expired);
        QTest::newRow("expired twice") << qint64(2) << 0 << int(WallClockTimer::Event::Expired);
        // A result of -1 covers this row and the next two; only the error tells them apart.
        QTest::newRow("clock set") << qint64(-1) << ECANCELED << int(WallClockTimer::Event::ClockStepped);
        QTest::newRow("nothing yet") << qint64(-1) << EAGAIN << int(WallClockTimer::Event::Nothing);
        QTest::newRow("interrupted") << qint64(-1) << EINTR << int(WallClockTimer::Event::Nothing);
    }

    void eventOfRead()
    {
        QFETCH(qint64, result);
        QFETCH(int, error);
        QFETCH(int, event);
        QCOMPARE(int(WallClockTimer::EventOfRead(result, error)), event);
    }
};

QTEST_GUILESS_MAIN(TestWallClockTimer)
#include "tst_wallclocktimer.moc"
