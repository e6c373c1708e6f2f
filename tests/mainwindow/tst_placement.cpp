#include "mainwindow/Placement.h"

#include <QTest>

class TestPlacement : public QObject
{
    Q_OBJECT

private slots:
    void snaps_data()
    {
        QTest::addColumn<Snap>("snap");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QPoint>("position");
        // A 1024 x 768 screen with a 30 pixel panel at the bottom.
        QTest::newRow("centre") << Snap::Centre << QSize(300, 305) << QPoint(362, 232);
        QTest::newRow("centre, odd width") << Snap::Centre << QSize(301, 305) << QPoint(362, 232);
        QTest::newRow("top left") << Snap::TopLeft << QSize(300, 305) << QPoint(0, 0);
        QTest::newRow("top right") << Snap::TopRight << QSize(300, 305) << QPoint(724, 0);
        QTest::newRow("bottom left") << Snap::BottomLeft << QSize(300, 305) << QPoint(0, 433);
        QTest::newRow("bottom right") << Snap::BottomRight << QSize(300, 305) << QPoint(724, 433);
    }

    void snaps()
    {
        QFETCH(Snap, snap);
        QFETCH(QSize, window);
        QFETCH(QPoint, position);
        QCOMPARE(SnapPosition(snap, window, QSize(1024, 768), 738), position);
    }
};

QTEST_APPLESS_MAIN(TestPlacement)
#include "tst_placement.moc"
