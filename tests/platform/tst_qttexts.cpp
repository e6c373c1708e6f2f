// Qt's own dialogs in the program speak Czech: the alarm's time prompt and the
// sound's file chooser, read from their widgets.
#include "mainwindow/Forms.h"
#include "mainwindow/TfCifernik1.h"
#include "platform/desktop/QtTranslation.h"
#include "settings/TfNastaveni.h"
#include "../support/ModalAnswerer.h"
#include "../support/ProgramFolder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QTest>

namespace {

QStringList ButtonTexts(const QWidget *dialog)
{
    QStringList texts;
    for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
        if (button->isVisible() && !button->text().isEmpty())
            texts << button->text();
    // findChildren() follows the object tree, not the screen, so the texts are sorted to compare
    // the same whatever the layout.
    texts.sort();
    return texts;
}

} // namespace

class TestQtTexts : public QObject
{
    Q_OBJECT

private slots:
    // Both tests below rely on the texts installed here, before the first dialog is made.
    void initTestCase() { QVERIFY(InstallQtCzechTexts()); }

    void timePromptIsCzech()
    {
        TestProgramFolder folder;
        TfCifernik1 window;
        fCifernik1 = &window;
        window.Nakresli_Hodiny();
        QStringList buttons;
        // Set up before the click: the texts are compared right after it, so the dialog has to be
        // read and closed while the click is still being handled.
        ModalAnswerer answerer([&](QWidget *modal) {
            buttons = ButtonTexts(modal);
            modal->close();
        });
        window.Cas_AlarmuClick();
        // Cleared before the comparison, which returns from the function on failure and would
        // leave the pointer on a destroyed window.
        fCifernik1 = nullptr;
        QCOMPARE(buttons, (QStringList{"OK", "Zrušit"}));
    }

    void fileChooserIsCzech()
    {
        TestProgramFolder folder;
        QStringList labels;
        QStringList buttons;
        QString fileTypes;
        ModalAnswerer answerer([&](QWidget *modal) {
            // The labels are gathered in the order of these names. One that is not found is
            // skipped, so the list comes out shorter and the comparison fails.
            for (const char *name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
                if (const auto *label = modal->findChild<QLabel *>(QLatin1StringView(name)))
                    labels << label->text();
            if (const auto *types = modal->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
                fileTypes = types->itemText(0);
            buttons = ButtonTexts(modal);
            modal->close();
        });
        FileChooser chooser;
        chooser.FileName = folder.path() + QStringLiteral("/zvuk.wav");
        QVERIFY(!chooser.Execute(nullptr));
        QCOMPARE(labels, (QStringList{"Hledat v:", "Název &souboru:", "Soubory typu:"}));
        QCOMPARE(fileTypes, QStringLiteral("Všechny soubory (*)"));
        // '&' sorts before 'Z', so the open button comes first. The ampersand marks the shortcut
        // key and stays in text().
        QCOMPARE(buttons, (QStringList{"&Otevřít", "Zrušit"}));
    }
};

QTEST_MAIN(TestQtTexts)
#include "tst_qttexts.moc"
