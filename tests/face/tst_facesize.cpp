#include "face/FaceSize.h"

#include <QSize>
#include <QTest>

class TestFaceSize : public QObject
{
    Q_OBJECT

private slots:
    void examples_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("centerX");
        QTest::addColumn<int>("centerY");
        QTest::addColumn<int>("radius");
        // 344 / 2.05 = 167.8, 344 / 2.15 = 160 and 344 / 2.5 = 137.6: fractions are cut, not
        // rounded.
        QTest::newRow("344") << 344 << 167 << 160 << 137;
        QTest::newRow("100") << 100 << 48 << 46 << 40;
        QTest::newRow("205") << 205 << 100 << 95 << 82;
        QTest::newRow("0") << 0 << 0 << 0 << 0;
    }

    void examples()
    {
        QFETCH(int, width);
        QFETCH(int, centerX);
        QFETCH(int, centerY);
        QFETCH(int, radius);
        const FaceSize face = FaceSizeOfWidth(width);
        QCOMPARE(face.CenterX, centerX);
        QCOMPARE(face.CenterY, centerY);
        QCOMPARE(face.Radius, radius);
    }

    // A size the window manager imposes: the dial in the middle, its radius
    // 0.42 of the smaller side, whichever side that is.
    void imposedBox_data()
    {
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QList<int>>("centreAndRadius");
        QTest::newRow("i3's tile") << QSize(1024, 768) << QList{512, 384, 322};
        QTest::newRow("tall") << QSize(300, 900) << QList{150, 450, 126};
        QTest::newRow("odd sides") << QSize(1021, 691) << QList{510, 345, 290};
        QTest::newRow("smallest") << QSize(100, 105) << QList{50, 52, 42};
    }

    void imposedBox()
    {
        QFETCH(QSize, box);
        QFETCH(QList<int>, centreAndRadius);
        const FaceSize face = FaceSizeInBox(box.width(), box.height());
        QCOMPARE((QList<int>{face.CenterX, face.CenterY, face.Radius}), centreAndRadius);
    }

    // A reciprocal a few bits off turns exact quotients such as 344 / 2.15 = 160
    // into 159: every width a screen can have must give the integer quotient.
    void everyWidthGivesTheIntegerQuotient()
    {
        for (int w = 1; w <= 20000; ++w) {
            const FaceSize face = FaceSizeOfWidth(w);
            // The divisors 2.05, 2.15 and 2.5 are written as 41/20, 43/20 and 5/2 to keep the
            // expected values free of floating point. The largest product, 20 * 20000, fits an int
            // easily, and QFAIL ends the test at the first wrong width.
            if (face.CenterX != 20 * w / 41 || face.CenterY != 20 * w / 43 || face.Radius != 2 * w / 5)
                QFAIL(qPrintable(QStringLiteral("width %1 gives %2, %3, %4").arg(w).arg(face.CenterX).arg(face.CenterY).arg(face.Radius)));
        }
    }
};

QTEST_APPLESS_MAIN(TestFaceSize)
#include "tst_facesize.moc"
