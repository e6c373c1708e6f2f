#include "face/ClockGeometry.h"
#include "../support/Dial344.h"

#include <QTest>

// An even radius: several marks land where half the radius is a whole number.
static TClockState DialEvenRadius()
{
    // Half of 120 is 60, so a mark 30 degrees off an axis comes to a whole pixel, as 139 + 60 =
    // 199, and the last bits of the sine decide between 199 and 198.
    TClockState s = Dial344();
    s.CenterX = 146;
    s.CenterY = 139;
    s.Radius = 120;
    return s;
}

// Position i as the hour it shows: 0 is 3 o'clock.
static QByteArray ClockLabel(int i)
{
    // Position 0 gives 2 % 12 + 1 = 3, 9 gives 11 % 12 + 1 = 12, and 10 wraps to 12 % 12 + 1 = 1.
    return QByteArray::number((i + 2) % 12 + 1) + " o'clock";
}

class TestClockGeometry : public QObject
{
    Q_OBJECT

private slots:
    void markCentre_data();
    void markCentre();
    void markRadius_data();
    void markRadius();
    void dotRect();
    void innerAnchor_data();
    void innerAnchor();
    void numeralPlacement_data();
    void numeralPlacement();
    void dialStyles_data();
    void dialStyles();
    void handEnds_data();
    void handEnds();
};

void TestClockGeometry::markCentre_data()
{
    QTest::addColumn<bool>("evenRadius");
    QTest::addColumn<int>("i");
    QTest::addColumn<QPoint>("centre");

    // 12 o'clock falls one pixel left of the centre column while 6 o'clock is on it.
    const QPoint dial344[12] = {{304, 160}, {285, 228}, {235, 278}, {167, 297}, {98, 278}, {48, 228},
                                {30, 160},  {48, 91},   {98, 41},   {166, 23},  {235, 41}, {285, 91}};
    // 4 and 8 o'clock differ in y (198, 199), 7 and 11 o'clock in x (86, 85):
    // plain double arithmetic puts 4 o'clock at y 199.
    const QPoint even[12] = {{266, 139}, {249, 198}, {206, 242}, {146, 259}, {86, 242}, {42, 199},
                             {26, 139},  {42, 79},   {85, 35},   {145, 19},  {206, 35}, {249, 79}};
    // Positions run clockwise and y grows downwards. Position 1 is 30 degrees below 3 o'clock: 167
    // + 137 * 0.866 = 285.6 and 160 + 137 * 0.5 = 228.5, cut to (285, 228).
    for (int i = 0; i < 12; ++i)
        QTest::newRow("344px " + ClockLabel(i)) << false << i << dial344[i];
    for (int i = 0; i < 12; ++i)
        QTest::newRow("even radius " + ClockLabel(i)) << true << i << even[i];
}

void TestClockGeometry::markCentre()
{
    QFETCH(bool, evenRadius);
    QFETCH(int, i);
    QFETCH(QPoint, centre);

    QCOMPARE(MarkCentre(evenRadius ? DialEvenRadius() : Dial344(), i), centre);
}

void TestClockGeometry::markRadius_data()
{
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("velikostKol");
    QTest::addColumn<int>("b");

    // The rows fit a dot size plus one for each full 40 pixels of radius: 39 adds nothing, 40 adds
    // 1, 80 adds 2 and 137 adds 3, which makes 8.
    QTest::newRow("just below 40") << 39 << 5 << 5;
    QTest::newRow("40") << 40 << 5 << 6;
    QTest::newRow("80") << 80 << 5 << 7;
    QTest::newRow("344px window") << 137 << 5 << 8;
}

void TestClockGeometry::markRadius()
{
    QFETCH(int, radius);
    QFETCH(int, velikostKol);
    QFETCH(int, b);

    QCOMPARE(MarkRadius(radius, int16_t(velikostKol)), b);
}

void TestClockGeometry::dotRect()
{
    const TClockState s = Dial344();
    // Eight pixels to either side of the mark at (304, 160): 296 and 312 across, 152 and 168 down.
    const DotBox threeOClock{296, 152, 312, 168};

    QCOMPARE(DotRect(MarkCentre(s, 0), MarkRadius(s.Radius, s.VelikostKol)), threeOClock);
}

void TestClockGeometry::innerAnchor_data()
{
    QTest::addColumn<int>("i");
    QTest::addColumn<QPoint>("anchor");

    // The ring lies PozicePisma inside the marks: 137 - 40 = 97, so 3 o'clock is at x 167 + 97 =
    // 264 and 12 o'clock at y 160 - 97 = 63, again one pixel left of the centre column.
    QTest::newRow("3 o'clock") << 0 << QPoint(264, 160);
    QTest::newRow("12 o'clock") << 9 << QPoint(166, 63);
}

void TestClockGeometry::innerAnchor()
{
    QFETCH(int, i);
    QFETCH(QPoint, anchor);

    QCOMPARE(InnerAnchor(Dial344(), i), anchor);
}

void TestClockGeometry::numeralPlacement_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<int>("i");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<int>("size");

    // The origin is offset from the mark by the size and length of the text: from (304, 160) the
    // "3" moves 5 left and 13 up, while "10" moves 12 left and 13 up from (48, 91).
    QTest::newRow("numerals 3") << 1 << 16 << 0 << "3" << QPoint(299, 147) << 16;
    QTest::newRow("numerals 6") << 1 << 16 << 3 << "6" << QPoint(162, 284) << 16;
    QTest::newRow("numerals 9") << 1 << 16 << 6 << "9" << QPoint(25, 147) << 16;
    QTest::newRow("numerals 10") << 1 << 16 << 7 << "10" << QPoint(36, 78) << 16;
    QTest::newRow("numerals 11") << 1 << 16 << 8 << "11" << QPoint(86, 28) << 16;
    QTest::newRow("numerals 12") << 1 << 16 << 9 << "12" << QPoint(154, 10) << 16;
    QTest::newRow("numerals 1") << 1 << 16 << 10 << "1" << QPoint(230, 28) << 16;
    // -13.92 truncates toward zero.
    QTest::newRow("numerals 12 at 48pt above the top") << 1 << 48 << 9 << "12" << QPoint(130, -13) << 48;
    // Sized from the dot, not from FontSize; padded to two characters.
    QTest::newRow("numerals in dots 3") << 2 << 16 << 0 << " 3" << QPoint(300, 154) << 6;
    // The same offset, taken from the inner anchor: (264, 160) becomes (259, 147).
    QTest::newRow("inner numerals 3") << 3 << 16 << 0 << "3" << QPoint(259, 147) << 16;
    QTest::newRow("inner numerals 12") << 3 << 16 << 9 << "12" << QPoint(154, 50) << 16;
}

void TestClockGeometry::numeralPlacement()
{
    QFETCH(int, style);
    QFETCH(int, fontSize);
    QFETCH(int, i);
    QFETCH(QString, text);
    QFETCH(QPoint, origin);
    QFETCH(int, size);

    TClockState s = Dial344();
    s.Cifernik = int16_t(style);
    s.FontSize = int16_t(fontSize);
    const auto numeral = NumeralPlacement(s, i, MarkRadius(s.Radius, s.VelikostKol));

    // QVERIFY leaves the function when there is no numeral, so the lines below do not dereference
    // an empty optional.
    QVERIFY(numeral);
    QCOMPARE(numeral->text, text);
    QCOMPARE(numeral->origin, origin);
    QCOMPARE(numeral->size, size);
}

void TestClockGeometry::dialStyles_data()
{
    QTest::addColumn<int>("cifernik");
    QTest::addColumn<bool>("numerals");

    QTest::newRow("below the styles") << -1 << false;
    QTest::newRow("dots") << 0 << false;
    QTest::newRow("numerals") << 1 << true;
    QTest::newRow("numerals in dots") << 2 << true;
    QTest::newRow("dots and inner numerals") << 3 << true;
    QTest::newRow("above the styles") << 4 << false;
}

void TestClockGeometry::dialStyles()
{
    QFETCH(int, cifernik);
    QFETCH(bool, numerals);

    TClockState s = Dial344();
    s.Cifernik = int16_t(cifernik);

    // The style alone is expected to decide, so the twelve positions must agree; 8 is what
    // MarkRadius gives for this dial.
    for (int i = 0; i < 12; ++i)
        QCOMPARE(NumeralPlacement(s, i, 8).has_value(), numerals);
}

void TestClockGeometry::handEnds_data()
{
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("second");
    QTest::addColumn<QPoint>("hourEnd");
    QTest::addColumn<QPoint>("minuteEnd");
    QTest::addColumn<QPoint>("secondEnd");

    // The minutes carry the hour hand on to 10 * 30 + 4 = 304 degrees from 12. Its length is 0.75
    // * 137 = 102.75, so 167 - 85.2 and 160 - 57.5 are cut to (81, 102). The minute hand stands at
    // 8 * 6 = 48 degrees and ignores the 30 seconds.
    QTest::newRow("10:08:30") << 10 << 8 << 30 << QPoint(81, 102) << QPoint(268, 68) << QPoint(167, 297);
    // Hours past 12 are not reduced; the hour hand ends one pixel above the centre row.
    QTest::newRow("15:00:00") << 15 << 0 << 0 << QPoint(269, 159) << QPoint(167, 23) << QPoint(167, 23);
    QTest::newRow("00:00:00") << 0 << 0 << 0 << QPoint(167, 57) << QPoint(167, 23) << QPoint(167, 23);
    QTest::newRow("06:30:45") << 6 << 30 << 45 << QPoint(140, 259) << QPoint(167, 297) << QPoint(30, 160);
}

void TestClockGeometry::handEnds()
{
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(int, second);
    QFETCH(QPoint, hourEnd);
    QFETCH(QPoint, minuteEnd);
    QFETCH(QPoint, secondEnd);

    const TClockState s = Dial344();

    QCOMPARE(HandEnd(s, HourAngle(uint16_t(hour), uint16_t(minute)), s.DelkaHod), hourEnd);
    QCOMPARE(HandEnd(s, MinuteAngle(uint16_t(minute)), s.DelkaMin), minuteEnd);
    QCOMPARE(HandEnd(s, SecondAngle(uint16_t(second)), s.DelkaSec), secondEnd);
}

// No application object is created, so the functions tested here must not come to need one, for
// example by measuring text with a font.
QTEST_APPLESS_MAIN(TestClockGeometry)
#include "tst_face_geometry.moc"
