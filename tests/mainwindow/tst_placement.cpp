#include "mainwindow/Placement.h"
#include "mainwindow/WindowPlace.h"
#include "platform/toolkit/WorkArea.h"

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

    // A window manager that put the new window elsewhere than asked (a tile at
    // the screen's corner, a window it centres) does not honour the place: none
    // is stored. A frame's offset right of and below the place asked is no sign.
    void placeHonouredOnlyWithinAFrame_data()
    {
        QTest::addColumn<QPoint>("client");
        QTest::addColumn<bool>("honoured");
        QTest::newRow("openbox's frame") << QPoint(221, 233) << true;
        QTest::newRow("no frame") << QPoint(220, 213) << true;
        QTest::newRow("tiled at the corner") << QPoint(0, 0) << false;
        QTest::newRow("centred far right") << QPoint(400, 213) << false;
        QTest::newRow("below, beyond a frame") << QPoint(221, 213 + WindowPlace::MaxFrame + 1) << false;
    }

    void placeHonouredOnlyWithinAFrame()
    {
        QFETCH(QPoint, client);
        QFETCH(bool, honoured);
        WindowPlace place;
        place.Shown({220, 213});
        place.Placed({client, {}, 3000});
        QCOMPARE(place.Honoured(), honoured);
        QCOMPARE(place.Stored({client, {}, 4000}).has_value(), honoured);
    }

    // Where the window system tells no window its place, none is stored.
    void placeNotToldIsNotStored()
    {
        WindowPlace place;
        place.NotTold();
        place.MoveTo({30, 40}, {std::nullopt, QPoint(30, 40), 0});
        QVERIFY(!place.Stored({std::nullopt, QPoint(-3, -30), 10}));
    }

    // A stored place brought on the screen is stored as it was while the window
    // stands where it was brought; once moved, the window's own place.
    void keptPlaceStaysUntilTheWindowMoves()
    {
        WindowPlace place = settledAt220();
        place.MoveTo({680, 419}, {QPoint(221, 233), {}, 6000}, QPoint(3000, 2000));
        QCOMPARE(place.Stored({QPoint(221, 233), {}, 6001}), QPoint(3000, 2000));
        QCOMPARE(place.Stored({QPoint(681, 439), {}, 6100}), QPoint(3000, 2000));
        QCOMPARE(place.Stored({QPoint(101, 120), {}, 9000}), QPoint(100, 100));
        QCOMPARE(place.Stored({QPoint(681, 439), {}, 9100}), QPoint(680, 419));
    }

    void insideArea_data()
    {
        QTest::addColumn<QPoint>("outer");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("inside");
        // A 1024 x 738 work area below a 30 pixel panel at the top.
        QTest::newRow("inside") << QPoint(100, 100) << QSize(344, 349) << QPoint(100, 100);
        QTest::newRow("off right and below") << QPoint(3000, 2000) << QSize(344, 349) << QPoint(680, 419);
        QTest::newRow("under the panel") << QPoint(10, 5) << QSize(344, 349) << QPoint(10, 30);
        QTest::newRow("left of the screen") << QPoint(-3000, 200) << QSize(344, 349) << QPoint(0, 200);
        QTest::newRow("bottom just out") << QPoint(0, 420) << QSize(344, 349) << QPoint(0, 419);
        QTest::newRow("larger than the area") << QPoint(500, 500) << QSize(1100, 800) << QPoint(0, 30);
    }

    void insideArea()
    {
        QFETCH(QPoint, outer);
        QFETCH(QSize, size);
        QFETCH(QPoint, inside);
        QCOMPARE(InsideArea(outer, size, QRect(0, 30, 1024, 738)), inside);
    }

    // A dialog's outer rectangle brought into a work area: the fitted rectangle
    // is no larger than the area and wholly inside it.
    void fitIntoArea_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<Fit>("fit");
        QTest::addColumn<QRect>("fitted");
        // A 1024 x 738 work area below a 30 pixel panel at the top.
        const QRect area(0, 30, 1024, 738);
        QTest::newRow("inside stays") << QRect(100, 100, 300, 200) << area << Fit::MoveInside << QRect(100, 100, 300, 200);
        QTest::newRow("off the screen") << QRect(3000, -2000, 300, 200) << area << Fit::MoveInside << QRect(724, 30, 300, 200);
        QTest::newRow("partly right") << QRect(900, 300, 300, 200) << area << Fit::MoveInside << QRect(724, 300, 300, 200);
        QTest::newRow("partly left and below") << QRect(-50, 700, 300, 200) << area << Fit::MoveInside << QRect(0, 568, 300, 200);
        QTest::newRow("under the panel") << QRect(10, 5, 300, 200) << area << Fit::MoveInside << QRect(10, 30, 300, 200);
        QTest::newRow("wider than the area") << QRect(370, 276, 1258, 269) << area << Fit::MoveInside << QRect(0, 276, 1024, 269);
        QTest::newRow("larger than the area") << QRect(500, 500, 1100, 800) << area << Fit::MoveInside << QRect(0, 30, 1024, 738);
        QTest::newRow("centred") << QRect(0, 0, 300, 201) << area << Fit::Centre << QRect(362, 298, 300, 201);
        QTest::newRow("centred, larger") << QRect(900, 900, 1100, 200) << area << Fit::Centre << QRect(0, 299, 1024, 200);
        // 1024 x 768 device pixels at a scale of 1.5: 683 x 512 of Qt's own, its
        // origin on a second monitor to the right of the first.
        const QRect scaled(1024, 0, 683, 512);
        QTest::newRow("scaled, past the right") << QRect(1254, 189, 513, 386) << scaled << Fit::MoveInside << QRect(1194, 126, 513, 386);
        QTest::newRow("scaled, alarm too wide") << QRect(1223, 184, 838, 179) << scaled << Fit::Centre << QRect(1024, 166, 683, 179);
        QTest::newRow("no screen") << QRect(-5, -5, 300, 200) << QRect() << Fit::MoveInside << QRect(-5, -5, 300, 200);
    }

    void fitIntoArea()
    {
        QFETCH(QRect, window);
        QFETCH(QRect, area);
        QFETCH(Fit, fit);
        QFETCH(QRect, fitted);
        QCOMPARE(FitIntoArea(window, area, fit), fitted);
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
