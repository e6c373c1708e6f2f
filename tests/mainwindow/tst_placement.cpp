#include "mainwindow/Placement.h"
#include "mainwindow/WindowPlace.h"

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

    // A window asked to stand at 220, 213, whose client area the window manager
    // put 1, 20 further in (openbox's frame), settled after its placing.
    static WindowPlace settledAt220()
    {
        WindowPlace place;
        place.Shown({220, 213});
        place.Placed({QPoint(221, 233), {}, 3000});
        return place;
    }

    // The server applies a move later than it is asked for: until it shows the
    // window there, the place is the one asked, both coordinates.
    void moveIsThePlaceUntilTheServerShowsIt()
    {
        WindowPlace place = settledAt220();
        place.MoveTo({724, 463}, {QPoint(221, 233), {}, 6000});
        QCOMPARE(place.Outer({QPoint(221, 233), {}, 6001}), QPoint(724, 463));
        QCOMPARE(place.Outer({QPoint(725, 483), {}, 6050}), QPoint(724, 463));
        // Then the place follows the window, dragged by its user.
        QCOMPARE(place.Outer({QPoint(101, 120), {}, 6100}), QPoint(100, 100));
    }

    // A window manager that put the window elsewhere (or not at all): once the
    // move has had its time, the place is where the window stands.
    void moveNotShownEndsAfterItsTime()
    {
        WindowPlace place = settledAt220();
        place.MoveTo({0, 0}, {QPoint(221, 233), {}, 6000});
        QCOMPARE(place.Outer({QPoint(221, 233), {}, 6000 + WindowPlace::MoveMilliseconds - 1}), QPoint(0, 0));
        QCOMPARE(place.Outer({QPoint(221, 233), {}, 6000 + WindowPlace::MoveMilliseconds}), QPoint(220, 213));
    }

    // While the window manager is placing the window, the offset follows it; a
    // move of the clock's own in that time keeps the offset last seen.
    void offsetFollowsThePlacingUntilAMove()
    {
        WindowPlace place;
        place.Shown({200, 150});
        QCOMPARE(place.Outer({QPoint(38, 59), {}, 10}), QPoint(200, 150));
        QCOMPARE(place.Outer({QPoint(206, 177), {}, 900}), QPoint(200, 150));
        place.MoveTo({0, 463}, {QPoint(206, 177), {}, 1000});
        QCOMPARE(place.Outer({QPoint(6, 490), {}, 1100}), QPoint(0, 463));
        QCOMPARE(place.Outer({QPoint(16, 500), {}, 5000}), QPoint(10, 473));
    }

    // Where no server can say, Qt's own idea of the frame is the place.
    void withoutServerTheFrameIsThePlace()
    {
        WindowPlace place;
        place.MoveTo({30, 40}, {std::nullopt, QPoint(30, 40), 0});
        QCOMPARE(place.Outer({std::nullopt, QPoint(30, 40), 10}), QPoint(30, 40));
        place.Shown({30, 40});
        QCOMPARE(place.Outer({std::nullopt, QPoint(5, 6), 20}), QPoint(5, 6));
    }
};

QTEST_APPLESS_MAIN(TestPlacement)
#include "tst_placement.moc"
