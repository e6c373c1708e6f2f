#include "face/DeviceFace.h"

#include "face/ClockGeometry.h"

#include <QTest>

namespace {

// The default face of a window 344 pixels wide.
TClockState DefaultFace()
{
    TClockState s;
    s.CenterX = 167, s.CenterY = 160, s.Radius = 137;
    s.TloustkaHod = 4, s.TloustkaMin = 2, s.TloustkaSec = 1;
    s.FontSize = 16, s.VelikostKol = 5, s.PozicePisma = 40;
    s.DelkaHod = 0.75, s.DelkaMin = 1.0, s.DelkaSec = 1.0;
    s.Width = 344, s.Height = 349, s.Top = 100, s.Left = 150;
    return s;
}

} // namespace

class TestDeviceFace : public QObject
{
    Q_OBJECT

private slots:
    void scaledFace_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QList<int>>("centreAndRadius");
        QTest::addColumn<QList<int>>("hourMinuteSecondWidths");
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<int>("dotSize");
        QTest::addColumn<int>("innerRing");
        // 344, 430, 516 and 688 device pixels wide; halves round away from zero.
        QTest::newRow("1") << 1.0 << QList{167, 160, 137} << QList{4, 2, 1} << 16 << 5 << 40;
        QTest::newRow("1.25") << 1.25 << QList{209, 200, 172} << QList{5, 3, 1} << 20 << 6 << 50;
        QTest::newRow("1.5") << 1.5 << QList{251, 240, 206} << QList{6, 3, 2} << 24 << 8 << 60;
        QTest::newRow("2") << 2.0 << QList{335, 320, 275} << QList{8, 4, 2} << 32 << 10 << 80;
    }

    // The face is measured for the device-pixel width; what the settings file
    // holds (window geometry, hand lengths) stays as it is.
    void scaledFace()
    {
        QFETCH(double, ratio);
        QFETCH(QList<int>, centreAndRadius);
        QFETCH(QList<int>, hourMinuteSecondWidths);
        QFETCH(int, fontSize);
        QFETCH(int, dotSize);
        QFETCH(int, innerRing);
        const TClockState s = DeviceFace(DefaultFace(), 344, ratio);
        QCOMPARE((QList<int>{s.CenterX, s.CenterY, s.Radius}), centreAndRadius);
        QCOMPARE((QList<int>{s.TloustkaHod, s.TloustkaMin, s.TloustkaSec}), hourMinuteSecondWidths);
        QCOMPARE(s.FontSize, fontSize);
        QCOMPARE(s.VelikostKol, dotSize);
        QCOMPARE(s.PozicePisma, innerRing);
        QCOMPARE(s.PixelRatio, ratio);
        QCOMPARE((QList<int>{s.Width, s.Height, s.Top, s.Left}), (QList<int>{344, 349, 100, 150}));
        QCOMPARE((QList<double>{s.DelkaHod, s.DelkaMin, s.DelkaSec}), (QList<double>{0.75, 1.0, 1.0}));
    }

    // At ratio 1 the state is drawn as it is, even where its centre is not the
    // one the width gives.
    void ratioOneKeepsTheState()
    {
        TClockState state = DefaultFace();
        state.CenterX = 1, state.CenterY = 2, state.Radius = 3, state.TloustkaSec = -1;
        const TClockState s = DeviceFace(state, 344, 1.0);
        QCOMPARE((QList<int>{s.CenterX, s.CenterY, s.Radius, s.TloustkaSec}), (QList<int>{1, 2, 3, -1}));
        QCOMPARE(s.PixelRatio, 1.0);
    }

    // A negative width keeps the pen drawn before: scaled, it still does.
    void negativeWidthStaysNegative()
    {
        TClockState state = DefaultFace();
        state.TloustkaMin = -1;
        QCOMPARE(DeviceFace(state, 344, 1.25).TloustkaMin, -1);
        QCOMPARE(DeviceFace(state, 344, 2.0).TloustkaMin, -2);
    }

    // A font size near the top of its range stays at the top instead of wrapping.
    void hugeSizesStayInRange()
    {
        TClockState state = DefaultFace();
        state.FontSize = 30000;
        QCOMPARE(DeviceFace(state, 344, 2.0).FontSize, 32767);
    }

    void numeralInADot_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QPoint>("origin");
        QTest::addColumn<int>("size");
        // The " 3" in its dot, whose half-size is 8, 10, 13 and 16: the text keeps
        // its inset of 4.2 x 2.8 logical pixels, and its size one point above the dot's.
        QTest::newRow("1") << 1.0 << QPoint(300, 154) << 6;
        QTest::newRow("1.25") << 1.25 << QPoint(376, 193) << 7;
        QTest::newRow("1.5") << 1.5 << QPoint(450, 231) << 10;
        QTest::newRow("2") << 2.0 << QPoint(602, 309) << 12;
    }

    void numeralInADot()
    {
        QFETCH(double, ratio);
        QFETCH(QPoint, origin);
        QFETCH(int, size);
        TClockState state = DefaultFace();
        state.Cifernik = NumeralsInDots;
        const TClockState s = DeviceFace(state, 344, ratio);
        const auto numeral = NumeralPlacement(s, 0, MarkRadius(s.Radius, s.VelikostKol));
        QVERIFY(numeral);
        QCOMPARE(numeral->text, QStringLiteral(" 3"));
        QCOMPARE(numeral->origin, origin);
        QCOMPARE(numeral->size, size);
    }

    void rectangles_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QRect>("deviceOfLogical");
        QTest::addColumn<QRect>("logicalOfDevice");
        // Of the rectangle 3,5 10 x 7, read once as logical and once as device pixels.
        QTest::newRow("1") << 1.0 << QRect(3, 5, 10, 7) << QRect(3, 5, 10, 7);
        QTest::newRow("1.25") << 1.25 << QRect(3, 6, 14, 9) << QRect(2, 4, 9, 6);
        QTest::newRow("1.5") << 1.5 << QRect(4, 7, 16, 11) << QRect(2, 3, 7, 5);
        QTest::newRow("2") << 2.0 << QRect(6, 10, 20, 14) << QRect(1, 2, 6, 4);
    }

    void rectangles()
    {
        QFETCH(double, ratio);
        QFETCH(QRect, deviceOfLogical);
        QFETCH(QRect, logicalOfDevice);
        QCOMPARE(DeviceRect(QRect(3, 5, 10, 7), ratio), deviceOfLogical);
        QCOMPARE(LogicalRegion(QRegion(3, 5, 10, 7), ratio), QRegion(logicalOfDevice));
    }
};

QTEST_APPLESS_MAIN(TestDeviceFace)
#include "tst_device_face.moc"
