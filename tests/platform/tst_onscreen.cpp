#include "platform/toolkit/ModalDialog.h"

#include <QDialog>
#include <QScreen>
#include <QTest>

// Dialogs kept on the screen, on two monitors side by side (offscreen): 1024 x
// 768, and to its right one of 2048 x 1536 at twice the density, 1024 x 768 of
// Qt's own pixels.
class TestOnScreen : public QObject
{
    Q_OBJECT

    // A dialog of a size the user cannot change, or that can shrink down to 'least'.
    static std::unique_ptr<QDialog> Dialog(const QRect &place, QSize least = {})
    {
        auto dialog = std::make_unique<QDialog>();
        dialog->setFixedSize(place.size());
        if (least.isValid())
            dialog->setMinimumSize(least);
        dialog->move(place.topLeft());
        KeepOnScreen(*dialog);
        return dialog;
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::screens().size(), 2);
    }

    void fittedAsShown_data()
    {
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QSize>("least");
        QTest::addColumn<QRect>("shown");
        // Where it stands as shown, its frame (2 device pixels a side here) included.
        QTest::newRow("inside") << QRect(100, 100, 513, 386) << QSize() << QRect(100, 100, 517, 390);
        QTest::newRow("past the right edge") << QRect(600, 300, 513, 386) << QSize() << QRect(507, 300, 517, 390);
        QTest::newRow("past the bottom, second screen") << QRect(1500, 600, 400, 300) << QSize() << QRect(1500, 466, 402, 302);
        QTest::newRow("larger, shrinks") << QRect(300, 200, 1258, 900) << QSize(200, 100) << QRect(0, 0, 1024, 768);
        QTest::newRow("larger, shrinks only so far") << QRect(300, 200, 1258, 900) << QSize(1100, 100) << QRect(0, 0, 1104, 768);
        QTest::newRow("larger, fixed") << QRect(300, 200, 1258, 269) << QSize() << QRect(0, 200, 1262, 273);
    }

    void fittedAsShown()
    {
        QFETCH(QRect, place);
        QFETCH(QSize, least);
        QFETCH(QRect, shown);
        const auto dialog = Dialog(place, least);
        dialog->show();
        QCOMPARE(dialog->frameGeometry(), shown);
    }

    // A line added to a shown dialog: it is centred again on its screen's work area.
    void grownWhileShownIsCentredAgain()
    {
        const auto dialog = Dialog({700, 500, 285, 145});
        dialog->show();
        QCOMPARE(dialog->pos(), QPoint(700, 500));
        dialog->setFixedSize(430, 219);
        QCOMPARE(dialog->frameGeometry(), QRect(295, 272, 434, 223));
    }

    // The program moves a shown dialog off the screen: it stays inside.
    void movedByTheProgramStaysInside()
    {
        const auto dialog = Dialog({100, 100, 300, 200});
        dialog->show();
        dialog->move(-400, 700);
        QCOMPARE(dialog->pos(), QPoint(0, 564));
    }

    // Shown again and again through the modal helper, a dialog has one keeper.
    void oneKeeperForMany()
    {
        const auto dialog = Dialog({100, 100, 300, 200});
        KeepOnScreen(*dialog);
        QCOMPARE(dialog->findChildren<QObject *>().size(), 1);
    }
};

QTEST_MAIN(TestOnScreen)
#include "tst_onscreen.moc"
