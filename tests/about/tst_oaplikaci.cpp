/*
 * Drives a real TfOaplikaci dialog through Qt Test: its texts and fixed size, label fitting,
 * focus, picture decoding, closing keys and the help button. Tests build their own dialog on the
 * stack, so the state they share outside it is Help.pdf in the program's folder, which a scoped
 * helper creates or clears. A slot ending in _data fills the rows that the slot of the same name
 * fetches, one run per row. Tests that depend on focus or layout first show the dialog and wait
 * until it is active; the help tests put their recorder in place before the click.
 */
#include "about/TfOaplikaci.h"
#include "UrlRecorder.h"
#include "../support/ModalAnswerer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMessageBox>
#include <QTest>

namespace {

const QString Picture = QStringLiteral(":/oaplikaci.jpg");

// Gives an empty array if the resource cannot be opened; the "whole" row would then fail, as it
// expects a decoded picture.
QByteArray PictureBytes()
{
    QFile file(Picture);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Help.pdf beside the running program (here the test), removed again at the end.
class HelpBesideProgram
{
public:
    explicit HelpBesideProgram(bool present)
        : m_path(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Help.pdf")))
    {
        // Clears a file left by a run that ended before its destructor, so that the "missing" case
        // really starts without one.
        QFile::remove(m_path);
        QFile file(m_path);
        // With present false the open is skipped, since opening for writing would already create
        // the file.
        if (present && file.open(QIODevice::WriteOnly))
            file.write("%PDF-1.4\n");
    }
    ~HelpBesideProgram() { QFile::remove(m_path); }

    const QString &path() const { return m_path; }

private:
    QString m_path;
};

} // namespace

class TestOaplikaci : public QObject
{
    Q_OBJECT

    void showAndActivate(TfOaplikaci &dialog)
    {
        dialog.show();
        // A failure here returns only from this helper: it is recorded, but the calling test goes
        // on.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
    }

private slots:
    void designedTexts()
    {
        TfOaplikaci dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("O Aplikaci"));
        const QStringList texts = {dialog.Label1.text(), dialog.Label2.text(), dialog.Label3.text(),
                                   dialog.Label4.text(), dialog.Label5.text(), dialog.Label6.text()};
        // The parentheses keep the commas of the braced list from splitting the macro's arguments.
        QCOMPARE(texts, (QStringList{"Aplikace:", "Autor:", "Verze:", "Tikotron", "tým Tikotronu", "1.0.1.30"}));
        QCOMPARE(dialog.Button1.text(), QStringLiteral("&OK"));
        QCOMPARE(dialog.Button2.text(), QStringLiteral("&Nápověda"));
        QVERIFY(dialog.Button1.isDefault());
        QCOMPARE(dialog.minimumSize(), QSize(305, 173));
        QCOMPARE(dialog.maximumSize(), QSize(305, 173));
    }

    // A stand-in for Comic Sans MS may be wider than the designed labels: they
    // widen from their designed place as the dialog opens, and cut no text.
    void labelsShowTheirWholeText()
    {
        TfOaplikaci dialog;
        QFont wide = dialog.Label5.font(); // as a wide stand-in face would be
        wide.setPixelSize(26);
        dialog.Label5.setFont(wide);
        showAndActivate(dialog);
        // Guards the premise: without a label grown past its designed 91, the loop below would
        // prove no widening.
        QVERIFY(dialog.Label5.width() > 91);
        const QList<std::pair<QLabel *, QRect>> labels = {
            {&dialog.Label1, {16, 8, 59, 19}},  {&dialog.Label2, {16, 40, 42, 19}}, {&dialog.Label3, {16, 72, 42, 19}},
            {&dialog.Label4, {96, 8, 109, 19}}, {&dialog.Label5, {96, 40, 91, 19}}, {&dialog.Label6, {96, 72, 58, 19}}};
        for (const auto &[label, designed] : labels) {
            // Only the width may grow: for Label5 a size hint of 120 gives (96, 40, 120, 19),
            // while one of 80 leaves the designed 91.
            const QRect fitted(designed.topLeft(), QSize(qMax(designed.width(), label->sizeHint().width()), 19));
            QCOMPARE(label->geometry(), fitted);
        }
    }

    void okHasTheFocusFirst()
    {
        TfOaplikaci dialog;
        showAndActivate(dialog);
        QCOMPARE(QApplication::focusWidget(), &dialog.Button1);
        QCOMPARE(dialog.Button1.nextInFocusChain(), &dialog.Button2);
    }

    void pictureIsOurJpegStretchedIntoItsFrame()
    {
        QImageReader reader(Picture);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.size(), QSize(392, 523));

        TfOaplikaci dialog;
        // Decoded as the dialog is first shown, not while the clock starts.
        QVERIFY(dialog.Image1.pixmap().isNull());
        showAndActivate(dialog);
        // The pixmap keeps its full size and is scaled only when painted, by 392/81 (about 4.84)
        // across and 523/105 (about 4.98) down.
        QCOMPARE(dialog.Image1.pixmap().size(), QSize(392, 523));
        QCOMPARE(dialog.Image1.geometry(), QRect(216, 16, 81, 105));
        // Stretched, the frame's point (40, 68) shows the picture's (196, 340) on the
        // cream dial; a picture cut to the frame would show its blue top-left corner.
        const QImage shown = dialog.Image1.grab().toImage();
        // A grab is measured in device pixels, so this holds at a scale factor of 1, where the
        // point below is also a widget coordinate.
        QCOMPARE(shown.size(), QSize(81, 105));
        const QColor dial = shown.pixelColor(40, 68);
        QVERIFY2(dial.red() > 200 && dial.green() > 200 && dial.blue() > 170, qPrintable(dial.name()));
    }

    void brokenPictureLeavesTheFrameEmpty_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("decoded");
        const QByteArray jpeg = PictureBytes();
        QByteArray scrambled = jpeg;
        // Overwrites bytes 600, 607, 614 and so on, leaving the start of the file intact so that
        // the damage lies further in.
        for (qsizetype i = 600; i < scrambled.size(); i += 7)
            scrambled[i] = char(0xFF);
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("not a picture") << QByteArray("Tikotron") << false;
        QTest::newRow("start marker alone") << jpeg.left(2) << false;
        QTest::newRow("headers only") << jpeg.left(300) << false;
        // A truncated picture still counts as decoded, unlike the scrambled one below.
        QTest::newRow("cut in half") << jpeg.left(jpeg.size() / 2) << true;
        QTest::newRow("scrambled data") << scrambled << false;
        QTest::newRow("whole") << jpeg << true;
    }

    void brokenPictureLeavesTheFrameEmpty()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, decoded);
        TfOaplikaci dialog;
        QCOMPARE(dialog.LoadPicture(bytes), decoded);
        // Checked before the dialog is shown, so it sees what LoadPicture itself left in the
        // frame.
        QCOMPARE(dialog.Image1.pixmap().isNull(), !decoded);
        showAndActivate(dialog);
        QVERIFY(!dialog.grab().isNull());
        QVERIFY(dialog.isVisible());
    }

    void closingKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("O") << int(Qt::Key_O); // the access key of "&OK"
    }

    void closingKeys()
    {
        QFETCH(int, key);
        TfOaplikaci dialog;
        showAndActivate(dialog);
        // The access key works only with Alt; Esc and Enter are sent bare.
        const Qt::KeyboardModifiers modifiers = key == Qt::Key_O ? Qt::AltModifier : Qt::NoModifier;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        // Polls, because a shortcut's click on a button may finish only after the event loop has
        // run.
        QTRY_VERIFY(!dialog.isVisible());
    }

    void helpButtonLeavesTheDialogOpen_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<int>("warnings");
        QTest::newRow("Help.pdf missing") << false << 1;
        QTest::newRow("Help.pdf present") << true << 0;
    }

    void helpButtonLeavesTheDialogOpen()
    {
        QFETCH(bool, present);
        QFETCH(int, warnings);
        const HelpBesideProgram help(present);
        QCOMPARE(QFile::exists(help.path()), present);
        TfOaplikaci dialog;
        showAndActivate(dialog);
        UrlRecorder viewer;
        // Must exist before the click: a box running modally inside it would hold mouseClick until
        // something closed the box.
        ModalAnswerer answerer;
        QTest::mouseClick(&dialog.Button2, Qt::LeftButton);
        QCOMPARE(answerer.count(), warnings);
        // Builds a list of that many copies: one text when the file is missing, an empty list when
        // it is present.
        QCOMPARE(answerer.texts(), QStringList(warnings, QStringLiteral("Soubor Help.pdf nebyl nalezen.")));
        QCOMPARE(viewer.opened(), present ? QList<QUrl>{QUrl::fromLocalFile(help.path())} : QList<QUrl>{});
        QVERIFY(dialog.isVisible());
    }

    // The box that tells of a failed opener is the dialog's own: under the
    // modal dialog, one of no window would take no click until it closes.
    void helpThatNothingOpensIsToldOverTheDialog()
    {
        const HelpBesideProgram help(true);
        TfOaplikaci dialog;
        showAndActivate(dialog);
        UrlRecorder viewer(UrlRecorder::Fails);
        QTest::mouseClick(&dialog.Button2, Qt::LeftButton);
        QCOMPARE(viewer.opened(), QList<QUrl>{QUrl::fromLocalFile(help.path())});
        // Searches only the dialog's descendants, so a box with another parent, or none, fails
        // here. The box is left open and is destroyed with the dialog.
        QTRY_VERIFY(dialog.findChild<QMessageBox *>());
        const QMessageBox *box = dialog.findChild<QMessageBox *>();
        QVERIFY(box->isVisible());
        QVERIFY(box->text().startsWith("Nápovědu " + help.path() + " se nepodařilo otevřít"));
        QVERIFY(dialog.isVisible());
    }
};

// Supplies the application object and runs the private slots; the .moc include after it is needed
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestOaplikaci)
#include "tst_oaplikaci.moc"
