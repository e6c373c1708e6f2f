#include "face/ClockPainter.h"
#include "../support/Dial344.h"

#include <QTest>

namespace {

constexpr TColor Black = 0x000000;
constexpr TColor White = 0xFFFFFF;
constexpr TColor Blue = 0xFF0000;
constexpr TColor Green = 0x00FF00;
constexpr TColor Red = 0x0000FF;
constexpr TColor Yellow = 0x00FFFF;

// The face of a window 344 pixels wide, with the settings' default hands.
TClockState Face344(int16_t style)
{
    TClockState s = Dial344();
    s.Cifernik = style;
    s.Font = QStringLiteral("Liberation Sans");
    s.BarvaCif = White;
    s.BarvaHod = Yellow;
    s.BarvaMin = Green;
    s.BarvaSec = Red;
    s.TloustkaHod = 1;
    s.TloustkaMin = 1;
    s.TloustkaSec = 1;
    return s;
}

QColor Rgb(TColor c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

struct Frame
{
    QImage image{344, 349, QImage::Format_RGB32};
    Canvas canvas{&image};

    explicit Frame(TColor background = Black) { canvas.Fill(background); }
    QColor at(int x, int y) const { return image.pixelColor(x, y); }
    void paint(TClockState &state, QTime time, TColor window = Black) { Paint_Clock(canvas, window, state, time); }
};

} // namespace

class TestClockPainter : public QObject
{
    Q_OBJECT

private slots:
    // The 3 o'clock dot's box is (296,152,312,168): 16 pixels, right edge excluded.
    void dotFillsExactlyItsBox()
    {
        TClockState s = Face344(0);
        Frame f;
        f.paint(s, QTime(10, 8, 30));
        QCOMPARE(f.at(296, 160), Rgb(White));
        QCOMPARE(f.at(311, 160), Rgb(White));
        QCOMPARE(f.at(295, 160), Rgb(Black));
        QCOMPARE(f.at(312, 160), Rgb(Black));
        QCOMPARE(f.at(304, 152), Rgb(White));
        QCOMPARE(f.at(304, 167), Rgb(White));
        QCOMPARE(f.at(304, 168), Rgb(Black));
    }

    void stylesDrawDotsOrNot_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("dots");
        QTest::newRow("dots") << 0 << true;
        QTest::newRow("numerals") << 1 << false;
        QTest::newRow("numerals in dots") << 2 << true;
        QTest::newRow("dots and inner numerals") << 3 << true;
        QTest::newRow("below") << -1 << false;
        QTest::newRow("above") << 4 << false;
    }

    void stylesDrawDotsOrNot()
    {
        QFETCH(int, style);
        QFETCH(bool, dots);
        TClockState s = Face344(int16_t(style));
        Frame f;
        f.paint(s, QTime(0, 0, 0));
        // The bottom edge of the 9 o'clock dot: the '9' numeral of style 1 lies above it.
        QCOMPARE(f.at(30, 167) == Rgb(White), dots);
    }

    // Hands run from the centre to their end, whose own pixel is left out.
    void handsEndBeforeTheirEndPixel()
    {
        TClockState s = Face344(-1);
        Frame f;
        f.paint(s, QTime(15, 0, 0));
        // Minute and second hands point straight up to (167,23); the second lies on top.
        QCOMPARE(f.at(167, 24), Rgb(Red));
        QCOMPARE(f.at(167, 23), Rgb(Black));
        QCOMPARE(f.at(167, 160), Rgb(Red));
        // The hour hand runs to (269,159), one pixel above the centre row.
        QCOMPARE(f.at(268, 159), Rgb(Yellow));
        QCOMPARE(f.at(269, 159), Rgb(Black));
    }

    void paintingRecordsTheTimeItShows()
    {
        TClockState s = Face344(0);
        Frame f;
        f.paint(s, QTime(23, 59, 58, 640));
        QCOMPARE(s.TimeHour, 23);
        QCOMPARE(s.TimeMin, 59);
        QCOMPARE(s.TimeSec, 58);
        QCOMPARE(s.TimeMSec, 640);
    }

    // Numerals of style 1 sit on cells of the window colour that hide what was there.
    void numeralCellsHideWhatIsUnderThem()
    {
        TClockState s = Face344(1);
        Frame f(Red);
        f.paint(s, QTime(0, 0, 0), Blue);
        QCOMPARE(f.at(299, 147), Rgb(Blue)); // top-left corner of the "3" cell
        QCOMPARE(f.at(298, 147), Rgb(Red));
        QCOMPARE(f.at(299, 146), Rgb(Red));
    }

    // Style 2 keeps the dot colour as brush, so numeral cells are filled with it.
    void numeralsInDotsUseTheDotColourForTheirCells()
    {
        TClockState s = Face344(2);
        s.VelikostKol = 15; // a big dot whose numeral cell stays inside
        Frame f;
        f.paint(s, QTime(0, 0, 0), Blue);
        const int b = 15 + 137 / 40;
        // The "12" cell starts 4 right of and 2 below the top-left corner of its box.
        const QPoint cell(166 - b + 4, 23 - b + 2);
        QCOMPARE(f.at(cell.x(), cell.y()), Rgb(White));
        // The "12" itself is written in the window colour over the cell.
        const QImage numeral = f.image.copy(QRect(cell, QSize(20, 14)));
        int written = 0;
        for (int y = 0; y < numeral.height(); ++y)
            for (int x = 0; x < numeral.width(); ++x)
                written += numeral.pixelColor(x, y) == Rgb(Blue);
        QVERIFY(written > 10);
    }

    // The canvas keeps its pen from frame to frame: a wide second hand widens
    // the outline of the next frame's dots.
    void penWidthCarriesIntoTheNextFrame()
    {
        TClockState s = Face344(0);
        s.TloustkaSec = 5;
        Frame f;
        f.paint(s, QTime(0, 0, 30));
        QCOMPARE(f.at(294, 160), Rgb(Black));
        f.canvas.Fill(Black);
        f.paint(s, QTime(0, 0, 30));
        QCOMPARE(f.at(294, 160), Rgb(White));
    }

    // A line from the centre reaching far out of the surface, drawn on the window's
    // surface and on one large enough to hold all of it: the same pixels where
    // both show it.
    void farLineIsCutAtTheSurface_data()
    {
        QTest::addColumn<QPoint>("end");
        QTest::addColumn<int>("width");
        QTest::newRow("thin, up and left") << QPoint(-310, -190) << 1;
        QTest::newRow("thin, down and right") << QPoint(560, 600) << 1;
        QTest::newRow("thin, steep up") << QPoint(210, -500) << 1;
        QTest::newRow("thin, steep down") << QPoint(120, 700) << 1;
        QTest::newRow("thin, flat left") << QPoint(-500, 180) << 1;
        QTest::newRow("thin, flat right") << QPoint(650, 101) << 1;
        QTest::newRow("thin, diagonal") << QPoint(-400, 727) << 1;
        QTest::newRow("wide") << QPoint(450, -300) << 4;
        QTest::newRow("wide, left") << QPoint(-350, 300) << 3;
    }

    void farLineIsCutAtTheSurface()
    {
        QFETCH(QPoint, end);
        QFETCH(int, width);
        Frame window;
        window.canvas.SetPenWidth(width);
        window.canvas.SetPenColor(Red);
        window.canvas.MoveTo(167, 160);
        window.canvas.LineTo(end.x(), end.y());

        const QPoint shift(600, 600);
        QImage large(1544, 1549, QImage::Format_RGB32);
        Canvas canvas(&large);
        canvas.Fill(Black);
        canvas.SetPenWidth(width);
        canvas.SetPenColor(Red);
        canvas.MoveTo(167 + shift.x(), 160 + shift.y());
        canvas.LineTo(end.x() + shift.x(), end.y() + shift.y());
        QVERIFY(window.image != Frame().image);
        QVERIFY(window.image == large.copy(QRect(shift, window.image.size())));
    }

    // A hand millions of radii long draws what a hand just past the edge draws,
    // in about the time of an ordinary hand.
    void hugeHandDrawsItsVisiblePart_data()
    {
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("shortLength");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("second");
        QTest::newRow("1e7 up") << 1e7 << 3.0 << 1 << 0;
        QTest::newRow("1e7 right") << 1e7 << 3.0 << 1 << 15;
        QTest::newRow("-1e7 up") << -1e7 << -3.0 << 1 << 30;
        QTest::newRow("1e6 left") << 1e6 << 3.0 << 1 << 45;
        QTest::newRow("1e7 wide down") << 1e7 << 3.0 << 3 << 30;
        QTest::newRow("-1e7 wide left") << -1e7 << -3.0 << 4 << 15;
    }

    void hugeHandDrawsItsVisiblePart()
    {
        QFETCH(double, length);
        QFETCH(double, shortLength);
        QFETCH(int, width);
        QFETCH(int, second);
        TClockState s = Face344(-1);
        s.DelkaHod = 0;
        s.DelkaMin = 0;
        s.TloustkaSec = int16_t(width);
        s.DelkaSec = length;
        Frame huge;
        huge.paint(s, QTime(0, 0, second));
        s.DelkaSec = shortLength;
        Frame ordinary;
        ordinary.paint(s, QTime(0, 0, second));
        QVERIFY(huge.image == ordinary.image);
        QVERIFY(huge.image != Frame().image);
    }
};

QTEST_MAIN(TestClockPainter)
#include "tst_clockpainter.moc"
