// The settings keys as the two writers put them into the file, byte for byte,
// and as the key table says each reader and writer takes them.
#include "mainwindow/Forms.h"
#include "mainwindow/ProgramFiles.h"
#include "mainwindow/TfCifernik1.h"
#include "settings/TfNastaveni.h"
#include "../support/FileBytes.h"
#include "../support/ModalAnswerer.h"
#include "../support/ProgramFolder.h"

#include <QTest>

#include <memory>

namespace {

QByteArray Golden(const QString &name)
{
    return contents(QStringLiteral(GOLDEN_DIR "/") + name);
}

} // namespace

class TestSettingsKeys : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> folder;
    std::unique_ptr<ModalAnswerer> boxes;
    std::unique_ptr<TfCifernik1> window;
    std::unique_ptr<TfNastaveni> dialog;

    void start()
    {
        folder = std::make_unique<TestProgramFolder>();
        boxes = std::make_unique<ModalAnswerer>();
        window = std::make_unique<TfCifernik1>();
        fCifernik1 = window.get();
        window->FormCreate();
        dialog = std::make_unique<TfNastaveni>();
        fNastaveni = dialog.get();
    }

    // Every control away from what a fresh folder loads.
    void changeEveryControl()
    {
        SettingsControls &c = dialog->Controls();
        c.CH1.setChecked(true);
        c.CH2.SetItemIndex(3);
        c.pInt.setValue(250);
        c.ColorBox1.SetValue(0x00008000);
        c.ColorBox2.SetValue(0x00FF0000);
        c.ColorBox3.SetValue(0x00FFFFFF);
        c.ColorBox4.SetValue(0x00800080);
        c.ColorBox5.SetValue(0x00808080);
        c.CH3.setChecked(true);
        c.CH4.setChecked(true);
        c.CH5.setChecked(true);
        c.cFont.setEditText(QStringLiteral("Courier"));
        c.cFontSize.setEditText(QStringLiteral("12"));
        c.HR1.setEditText(QStringLiteral("5"));
        c.HR2.setEditText(QStringLiteral("0.60"));
        c.MR1.setEditText(QStringLiteral("3"));
        c.MR2.setEditText(QStringLiteral("0.90"));
        c.SR1.setEditText(QStringLiteral("2"));
        c.SR2.setEditText(QStringLiteral("0.80"));
        c.cKolecka.setEditText(QStringLiteral("7"));
        c.CH6.setChecked(true);
        c.CH7.setChecked(!c.CH7.isChecked());
        c.tAlarmText.setText(QStringLiteral("Vstávej"));
        c.tFileName.setText(QStringLiteral("/nikde/budík.wav"));
        c.AH.setEditText(QStringLiteral("07"));
        c.AM.setEditText(QStringLiteral("05"));
        c.AS.setEditText(QStringLiteral("09"));
        c.CH8.setChecked(true);
        c.sPruhlednost.setValue(150);
        c.sPismo.setValue(60);
        c.cZdrimnout.setEditText(QStringLiteral("8"));
        c.CH9.setChecked(true);
        c.Dny[0].setChecked(true);
        c.Dny[4].setChecked(true);
    }

private slots:
    void cleanup()
    {
        fNastaveni = nullptr;
        dialog.reset();
        fCifernik1 = nullptr;
        window.reset();
        boxes.reset();
        folder.reset();
    }

    // A fresh folder's first close: the window's nine keys.
    void closeWritesTodaysBytes()
    {
        start();
        window->close();
        QCOMPARE(contents(SettingsPath), Golden(QStringLiteral("close.ini")));
    }

    // OK with every control changed, in a fresh folder, then the close.
    void okWritesTodaysBytes()
    {
        start();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        changeEveryControl();
        dialog->Controls().Button1.click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(contents(SettingsPath), Golden(QStringLiteral("ok.ini")));
        window->Nakresli_Hodiny();
        window->close();
        QCOMPARE(contents(SettingsPath), Golden(QStringLiteral("ok_then_close.ini")));
    }
};

QTEST_MAIN(TestSettingsKeys)
#include "tst_settingskeys.moc"
