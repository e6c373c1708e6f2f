#include "face/FaceLayers.h"

#include <QGuiApplication>
#include <QTest>

namespace {

constexpr TColor Black = 0x000000;
constexpr TColor White = 0xFFFFFF;
constexpr TColor Blue = 0xFF0000;
constexpr TColor Yellow = 0x00FFFF;
constexpr TColor Red = 0x0000FF;
constexpr TColor ButtonFace = TColor(0x8000000F);

// Centre and radius of windows 344, 205 and 100 pixels wide.
void SetFace(TClockState &s, int width)
{
    switch (width) {
    case 344:
        s.CenterX = 167, s.CenterY = 160, s.Radius = 137;
        break;
    case 205:
        s.CenterX = 100, s.CenterY = 95, s.Radius = 82;
        break;
    default:
        s.CenterX = 48, s.CenterY = 46, s.Radius = 40;
        break;
    }
}

TClockState Face(int16_t style, int width, int16_t secondWidth)
{
    TClockState s;
    SetFace(s, width);
    s.Cifernik = style;
    s.VelikostKol = 5;
    s.FontSize = 16;
    s.PozicePisma = 40;
    s.Font = QStringLiteral("Liberation Sans");
    s.BarvaCif = ButtonFace;
    s.BarvaHod = Yellow;
    s.BarvaMin = Yellow;
    s.BarvaSec = Red;
    s.TloustkaHod = 4;
    s.TloustkaMin = 2;
    s.TloustkaSec = secondWidth;
    s.DelkaHod = 0.75;
    s.DelkaMin = 1.0;
    s.DelkaSec = 1.0;
    return s;
}

enum Change { None, DotColour, WindowColour, Style, DotSize, FontName, Resize, Palette, HandColour, HandLength };

// The same clock drawn two ways: each frame whole on a cleared surface, as the
// window's Repaint and Paint_Clock do it, and through the layers.
struct TwoClocks
{
    TClockState wholeState, layeredState;
    QImage wholeImage, layeredImage;
    Canvas wholeCanvas{&wholeImage}, layeredCanvas{&layeredImage};
    FaceLayers layers;
    TColor window = Black;

    TwoClocks(const TClockState &state, int width) : wholeState(state), layeredState(state) { resize(width); }

    void resize(int width)
    {
        wholeImage = QImage(width, width + 5, QImage::Format_RGB32);
        layeredImage = QImage(width, width + 5, QImage::Format_RGB32);
        layeredImage.fill(Qt::magenta); // what the layers must never show
        SetFace(wholeState, width);
        SetFace(layeredState, width);
    }

    QRegion tick(QTime time)
    {
        wholeCanvas.Fill(window);
        Paint_Clock(wholeCanvas, window, wholeState, time);
        return layers.Paint(layeredCanvas, window, layeredState, time, false);
    }

    template <typename Edit>
    void edit(Edit edit)
    {
        edit(wholeState);
        edit(layeredState);
    }
};

} // namespace

class TestFaceLayers : public QObject
{
    Q_OBJECT

private slots:
    void sameAsWholeFrames_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("secondWidth");
        QTest::addColumn<int>("change");
        QTest::newRow("dots 344") << 0 << 344 << 1 << int(None);
        QTest::newRow("numerals 344") << 1 << 344 << 1 << int(None);
        QTest::newRow("numerals in dots 344") << 2 << 344 << 1 << int(None);
        QTest::newRow("inner numerals 344") << 3 << 344 << 1 << int(None);
        QTest::newRow("no dial 344") << 4 << 344 << 1 << int(None);
        QTest::newRow("dots 100") << 0 << 100 << 1 << int(None);
        QTest::newRow("inner numerals 205") << 3 << 205 << 1 << int(None);
        QTest::newRow("wide second hand widens the dots") << 0 << 344 << 5 << int(None);
        QTest::newRow("wide second hand, numerals in dots") << 2 << 205 << 3 << int(None);
        QTest::newRow("second hand keeps the minute's width") << 0 << 344 << -1 << int(None);
        QTest::newRow("dot colour changes") << 0 << 344 << 1 << int(DotColour);
        QTest::newRow("window colour changes") << 1 << 344 << 1 << int(WindowColour);
        QTest::newRow("style changes") << 1 << 344 << 1 << int(Style);
        QTest::newRow("dot size changes") << 2 << 344 << 1 << int(DotSize);
        QTest::newRow("font changes") << 3 << 344 << 1 << int(FontName);
        QTest::newRow("resized") << 3 << 344 << 1 << int(Resize);
        QTest::newRow("palette changes") << 0 << 205 << 1 << int(Palette);
        QTest::newRow("hand colour changes") << 0 << 344 << 1 << int(HandColour);
        QTest::newRow("hand length changes") << 0 << 344 << 1 << int(HandLength);
    }

    // A day's corners: seconds, the minute and the hour turning, midnight; the
    // change comes after the fourth frame.
    void sameAsWholeFrames()
    {
        QFETCH(int, style);
        QFETCH(int, width);
        QFETCH(int, secondWidth);
        QFETCH(int, change);
        TwoClocks clocks(Face(int16_t(style), width, int16_t(secondWidth)), width);
        const QList<QTime> times{QTime(10, 8, 28), QTime(10, 8, 29), QTime(10, 8, 29), QTime(10, 8, 59),
                                 QTime(10, 9, 0),  QTime(10, 59, 59), QTime(11, 0, 0),  QTime(3, 45, 15),
                                 QTime(23, 59, 59), QTime(0, 0, 0),  QTime(0, 0, 1)};
        for (int frame = 0; frame < times.size(); ++frame) {
            if (frame == 4) {
                switch (Change(change)) {
                case None:
                    break;
                case DotColour:
                    clocks.edit([](TClockState &s) { s.BarvaCif = Blue; });
                    break;
                case WindowColour:
                    clocks.window = White;
                    break;
                case Style:
                    clocks.edit([](TClockState &s) { s.Cifernik = 2; });
                    break;
                case DotSize:
                    clocks.edit([](TClockState &s) { s.VelikostKol = 9; });
                    break;
                case FontName:
                    clocks.edit([](TClockState &s) { s.Font = QStringLiteral("Liberation Serif"); });
                    break;
                case Resize:
                    clocks.resize(205);
                    break;
                case Palette: {
                    QPalette palette;
                    palette.setColor(QPalette::Button, Qt::darkGreen);
                    clocks.wholeCanvas.setPalette(palette);
                    clocks.layeredCanvas.setPalette(palette);
                    break;
                }
                case HandColour:
                    clocks.edit([](TClockState &s) { s.BarvaHod = White; });
                    break;
                case HandLength:
                    clocks.edit([](TClockState &s) { s.DelkaMin = 0.5; });
                    break;
                }
            }
            clocks.tick(times[frame]);
            QVERIFY2(clocks.layeredImage == clocks.wholeImage, qPrintable(times[frame].toString()));
        }
        QCOMPARE(clocks.layeredState.TimeSec, 1);
    }

    // A tick that moves only the second hand renews the boxes of its old and new
    // place; one that moves the minute hand adds that hand's boxes.
    void renewsOnlyWhereTheHandsMoved()
    {
        TwoClocks clocks(Face(0, 344, 1), 344);
        QCOMPARE(clocks.tick(QTime(10, 8, 0)), QRegion(0, 0, 344, 349));
        // The second hand goes from straight up, ending at (167,23), to 3 o'clock,
        // ending at (304,159); the minute hand stays.
        const QRegion secondOnly = clocks.tick(QTime(10, 8, 15));
        QCOMPARE(secondOnly, QRegion(167, 23, 1, 138) + QRegion(167, 159, 138, 2));
        // The minute turns: its hand's old and new boxes are renewed as well.
        const QRegion minuteToo = clocks.tick(QTime(10, 9, 15));
        QVERIFY(minuteToo.contains(QPoint(270, 70)));
        QVERIFY(!minuteToo.contains(QPoint(100, 50)));
    }

    // A tick within the second of the last frame finds every hand as it was: it
    // renews nothing and leaves the surface as it is. A hand's new colour at the
    // same time is a change.
    void tickThatMovesNothingRenewsNothing()
    {
        TwoClocks clocks(Face(0, 344, 1), 344);
        clocks.tick(QTime(10, 8, 15, 100));
        QCOMPARE(clocks.tick(QTime(10, 8, 15, 600)), QRegion());
        QVERIFY(clocks.layeredImage == clocks.wholeImage);
        clocks.edit([](TClockState &s) { s.BarvaSec = Blue; });
        QCOMPARE(clocks.tick(QTime(10, 8, 15, 900)), QRegion(167, 159, 138, 2));
        QVERIFY(clocks.layeredImage == clocks.wholeImage);
    }

    // Each of the sixty places of the second hand, and the minute turning: the
    // area a tick renews, all that reaches the window, holds every pixel that
    // changed since the last frame.
    void renewedAreaHoldsEveryChange_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("secondWidth");
        QTest::newRow("thin second hand") << 344 << 1;
        QTest::newRow("wide second hand") << 344 << 5;
        QTest::newRow("small face") << 100 << 1;
        QTest::newRow("second hand keeps the minute's width") << 205 << -1;
    }

    void renewedAreaHoldsEveryChange()
    {
        QFETCH(int, width);
        QFETCH(int, secondWidth);
        TwoClocks clocks(Face(0, width, int16_t(secondWidth)), width);
        clocks.tick(QTime(10, 7, 59));
        QImage before = clocks.wholeImage.copy();
        for (int second = 0; second <= 60; ++second) {
            const QTime time = QTime(10, 8, 0).addSecs(second);
            const QRegion renewed = clocks.tick(time);
            QVERIFY2(clocks.layeredImage == clocks.wholeImage, qPrintable(time.toString()));
            for (int y = 0; y < before.height(); ++y)
                for (int x = 0; x < before.width(); ++x)
                    if (before.pixel(x, y) != clocks.wholeImage.pixel(x, y))
                        QVERIFY2(renewed.contains(QPoint(x, y)),
                                 qPrintable(QStringLiteral("%1: (%2,%3)").arg(time.toString()).arg(x).arg(y)));
            before = clocks.wholeImage.copy();
        }
    }

    // Asked for a whole frame, the layers renew the whole surface even when no
    // hand moved: what the window showed under it is gone.
    void wholeFrameRenewsEverything()
    {
        TwoClocks clocks(Face(0, 344, 1), 344);
        clocks.tick(QTime(10, 8, 58));
        clocks.layeredImage.fill(Qt::magenta);
        clocks.wholeCanvas.Fill(Black);
        Paint_Clock(clocks.wholeCanvas, Black, clocks.wholeState, QTime(10, 8, 58));
        QCOMPARE(clocks.layers.Paint(clocks.layeredCanvas, Black, clocks.layeredState, QTime(10, 8, 58), true),
                 QRegion(0, 0, 344, 349));
        QVERIFY(clocks.layeredImage == clocks.wholeImage);
    }
};

QTEST_MAIN(TestFaceLayers)
#include "tst_face_layers.moc"
