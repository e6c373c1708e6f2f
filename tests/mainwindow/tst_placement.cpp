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
        QTest::addColumn<bool>("panelAbove"); // the 30 pixel panel at the top instead
        QTest::addColumn<QPoint>("position");
        // A 1024 x 768 primary screen with a 30 pixel panel at the bottom, first alone.
        const QSize window(300, 305);
        QTest::newRow("centre") << Snap::Centre << window << QPoint(0, 0) << false << QPoint(362, 232);
        QTest::newRow("centre, odd width") << Snap::Centre << QSize(301, 305) << QPoint(0, 0) << false << QPoint(362, 232);
        QTest::newRow("top left") << Snap::TopLeft << window << QPoint(0, 0) << false << QPoint(0, 0);
        QTest::newRow("top right") << Snap::TopRight << window << QPoint(0, 0) << false << QPoint(724, 0);
        QTest::newRow("bottom left") << Snap::BottomLeft << window << QPoint(0, 0) << false << QPoint(0, 433);
        QTest::newRow("bottom right") << Snap::BottomRight << window << QPoint(0, 0) << false << QPoint(724, 433);
        // Right of a 1280-pixel monitor and 256 pixels lower than its top.
        const QPoint right(1280, 256);
        QTest::newRow("beside: centre") << Snap::Centre << window << right << false << QPoint(1642, 488);
        QTest::newRow("beside: top left") << Snap::TopLeft << window << right << false << QPoint(1280, 256);
        QTest::newRow("beside: top right") << Snap::TopRight << window << right << false << QPoint(2004, 256);
        QTest::newRow("beside: bottom left") << Snap::BottomLeft << window << right << false << QPoint(1280, 689);
        QTest::newRow("beside: bottom right") << Snap::BottomRight << window << right << false << QPoint(2004, 689);
        // Left of and above the desktop's origin.
        const QPoint before(-1024, -768);
        QTest::newRow("before: centre") << Snap::Centre << window << before << false << QPoint(-662, -536);
        QTest::newRow("before: top right") << Snap::TopRight << window << before << false << QPoint(-300, -768);
        QTest::newRow("before: bottom left") << Snap::BottomLeft << window << before << false << QPoint(-1024, -335);
        // A panel at the top: the top stays at the screen's, only the work area's bottom counts.
        QTest::newRow("panel above: top left") << Snap::TopLeft << window << QPoint(0, 0) << true << QPoint(0, 0);
        QTest::newRow("panel above: bottom right")
            << Snap::BottomRight << window << QPoint(0, 0) << true << QPoint(724, 463);
    }

    void snaps()
    {
        QFETCH(Snap, snap);
        QFETCH(QSize, window);
        QFETCH(QPoint, origin);
        QFETCH(bool, panelAbove);
        QFETCH(QPoint, position);
        const QRect workArea(origin + QPoint(0, panelAbove ? 30 : 0), QSize(1024, 738));
        QCOMPARE(SnapPosition(snap, window, QRect(origin, QSize(1024, 768)), workArea), position);
    }
};

QTEST_APPLESS_MAIN(TestPlacement)
#include "tst_placement.moc"
