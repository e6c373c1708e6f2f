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
        QTest::addColumn<QPoint>("origin");
        QTest::addColumn<QPoint>("position");
        // A 1024 x 768 primary screen with a 30 pixel panel at the bottom, first alone.
        const QSize window(300, 305);
        QTest::newRow("centre") << Snap::Centre << window << QPoint(0, 0) << QPoint(362, 232);
        QTest::newRow("centre, odd width") << Snap::Centre << QSize(301, 305) << QPoint(0, 0) << QPoint(362, 232);
        QTest::newRow("top left") << Snap::TopLeft << window << QPoint(0, 0) << QPoint(0, 0);
        QTest::newRow("top right") << Snap::TopRight << window << QPoint(0, 0) << QPoint(724, 0);
        QTest::newRow("bottom left") << Snap::BottomLeft << window << QPoint(0, 0) << QPoint(0, 433);
        QTest::newRow("bottom right") << Snap::BottomRight << window << QPoint(0, 0) << QPoint(724, 433);
        // Right of a 1280-pixel monitor and 256 pixels lower than its top.
        const QPoint right(1280, 256);
        QTest::newRow("beside: centre") << Snap::Centre << window << right << QPoint(1642, 488);
        QTest::newRow("beside: top left") << Snap::TopLeft << window << right << QPoint(1280, 256);
        QTest::newRow("beside: top right") << Snap::TopRight << window << right << QPoint(2004, 256);
        QTest::newRow("beside: bottom left") << Snap::BottomLeft << window << right << QPoint(1280, 689);
        QTest::newRow("beside: bottom right") << Snap::BottomRight << window << right << QPoint(2004, 689);
        // Left of and above the desktop's origin.
        const QPoint before(-1024, -768);
        QTest::newRow("before: centre") << Snap::Centre << window << before << QPoint(-662, -536);
        QTest::newRow("before: top right") << Snap::TopRight << window << before << QPoint(-300, -768);
        QTest::newRow("before: bottom left") << Snap::BottomLeft << window << before << QPoint(-1024, -335);
    }

    void snaps()
    {
        QFETCH(Snap, snap);
        QFETCH(QSize, window);
        QFETCH(QPoint, origin);
        QFETCH(QPoint, position);
        const int workAreaBottom = origin.y() + 738;
        QCOMPARE(SnapPosition(snap, window, QRect(origin, QSize(1024, 768)), workAreaBottom), position);
    }
};

QTEST_APPLESS_MAIN(TestPlacement)
#include "tst_placement.moc"
