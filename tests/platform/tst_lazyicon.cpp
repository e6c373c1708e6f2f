/*
 * Checks that an icon built by a function runs that function at its first real use, and not when
 * the icon is created, copied or asked whether it is null. A counter captured by the maker shows
 * how often it ran.
 */
#include "platform/desktop/LazyIcon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>

namespace {

QIcon RedPicture()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

} // namespace

class TestLazyIcon : public QObject
{
    Q_OBJECT

private slots:
    void madeAtTheFirstUseAndOnlyThen_data()
    {
        QTest::addColumn<QString>("use");
        for (const char *use : {"pixmap", "paint", "actual size", "available sizes"})
            QTest::newRow(use) << QString::fromLatin1(use);
    }

    void madeAtTheFirstUseAndOnlyThen()
    {
        QFETCH(QString, use);
        int made = 0;
        const QIcon icon = LazyIcon([&made] {
            ++made;
            return RedPicture();
        });
        const QIcon copy = icon; // a menu item or a button keeps a copy
        QVERIFY(!copy.isNull()); // widgets ask this as they are laid out
        QCOMPARE(made, 0);

        if (use == "pixmap") {
            QCOMPARE(copy.pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
        } else if (use == "paint") {
            QImage image(16, 16, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            copy.paint(&painter, image.rect());
            painter.end();
            QCOMPARE(image.pixelColor(8, 8), QColor(Qt::red));
        } else if (use == "actual size") {
            // An icon does not scale its pixmap up, so asking for 64 x 64 yields the picture's own
            // 16 x 16.
            QCOMPARE(copy.actualSize(QSize(64, 64)), QSize(16, 16));
        } else {
            QCOMPARE(copy.availableSizes(), QList<QSize>{QSize(16, 16)});
        }
        QCOMPARE(made, 1);
        // The original shares what its copy made: drawing from it leaves the count at 1.
        QCOMPARE(icon.pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
        QCOMPARE(made, 1);
    }

    void madeEmptyIconIsNull()
    {
        const QIcon icon = LazyIcon([] { return QIcon(); });
        // The pixmap has to be asked for first: it runs the maker, and until then the icon does
        // not count as null.
        QVERIFY(icon.pixmap(16, 16).isNull());
        QVERIFY(icon.isNull());
    }
};

QTEST_MAIN(TestLazyIcon)
#include "tst_lazyicon.moc"
