#include "alarm/RingVigil.h"

#include <QSignalSpy>
#include <QTest>

// When the machine is kept up for the alarm.
class TestRingVigil : public QObject
{
    Q_OBJECT

    QDateTime now = QDateTime(QDate(2026, 12, 15), QTime(6, 0, 0));

private slots:
    void fromTwoMinutesBeforeTheRingUntilTheAnswer()
    {
        RingVigil vigil;
        vigil.WallClock = [this] { return now; };
        QSignalSpy changed(&vigil, &RingVigil::WantedChanged);
        const QDateTime ring(QDate(2026, 12, 15), QTime(7, 0, 0));
        vigil.SetNextRing(ring);
        QVERIFY(!vigil.Wanted());
        now = ring.addSecs(-121);
        vigil.SetNextRing(ring);
        QVERIFY(!vigil.Wanted());
        now = ring.addSecs(-120);
        vigil.SetNextRing(ring);
        QVERIFY(vigil.Wanted());
        // At the ring the next ring moves to tomorrow a moment before the ring is told.
        now = ring;
        vigil.SetNextRing(ring.addDays(1));
        vigil.Rang();
        QCoreApplication::processEvents();
        QVERIFY(vigil.Wanted());
        vigil.Ended();
        QTRY_VERIFY(!vigil.Wanted());
        QCOMPARE(changed.size(), 2); // held once, released once
        QCOMPARE(changed.at(0).at(0).toBool(), true);
        QCOMPARE(changed.at(1).at(0).toBool(), false);
    }

    void switchedOffBeforeTheRing()
    {
        RingVigil vigil;
        vigil.WallClock = [this] { return now; };
        vigil.SetNextRing(now.addSecs(60));
        QVERIFY(vigil.Wanted());
        vigil.SetNextRing({});
        QTRY_VERIFY(!vigil.Wanted());
    }

    // The lead's moment comes on the wall clock: a resume after it holds at once.
    void theLeadComesByTheWallClock()
    {
        RingVigil vigil;
        QSignalSpy changed(&vigil, &RingVigil::WantedChanged);
        const QDateTime ring = QDateTime::currentDateTime().addSecs(RingVigil::LeadSeconds).addMSecs(300);
        vigil.SetNextRing(ring);
        QVERIFY(!vigil.Wanted());
        QVERIFY(changed.wait(5000));
        QVERIFY(vigil.Wanted());
    }
};

QTEST_GUILESS_MAIN(TestRingVigil)
#include "tst_ringvigil.moc"
