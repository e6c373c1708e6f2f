// The settings keys as the two writers put them into the file, byte for byte,
// and as the key table says each reader and writer takes them.
#include "mainwindow/Forms.h"
#include "mainwindow/ProgramFiles.h"
#include "mainwindow/TfCifernik1.h"
#include "settings/SettingsKeys.h"
#include "settings/TfNastaveni.h"
#include "../support/FileBytes.h"
#include "../support/ModalAnswerer.h"
#include "../support/ProgramFolder.h"

#include <QTest>

#include <memory>

namespace {

// GOLDEN_DIR must come from the build as a string literal, since it is joined to "/" at compile
// time.
QByteArray Golden(const QString &name)
{
    return contents(QStringLiteral(GOLDEN_DIR "/") + name);
}

// A value of the key that no reader takes for its default.
QString OtherValue(const SettingsKey &key)
{
    const QString standard = key.defaultText.toString();
    switch (key.type) {
    case KeyType::Boolean:
        return standard == u"1" ? QStringLiteral("0") : QStringLiteral("1");
    case KeyType::Integer: {
        if (standard.isEmpty())
            return QStringLiteral("123");
        // Steps away from the default and stays near the bottom of a range: with least 0 and
        // default 1, least + 1 equals the default, so the result is 2. Without a range, a default
        // of 500 gives 501.
        const int32_t other = key.HasRange() ? key.least + 1 : standard.toInt() + 1;
        return QString::number(other == standard.toInt() ? other + 1 : other);
    }
    case KeyType::Float:
        // An eighth is exact in binary, and QString::number writes a point in any locale: a
        // default of 0.75 gives "0.875".
        return QString::number(standard.toDouble() + 0.125);
    case KeyType::Text:
        return standard.isEmpty() ? QStringLiteral("/jinde/zvuk.wav") : standard + u'x';
    case KeyType::Colour:
        return QStringLiteral("clLime");
    case KeyType::Days:
        return QStringLiteral("1000000");
    }
    // Reached only by a type the switch does not name. With no default branch, a compiler can warn
    // when KeyType grows.
    return {};
}

// What the main window took from the settings file: its state but the time.
QStringList MainWindowState(const TfCifernik1 &window)
{
    // Part of the state is global and part belongs to the window, so both go into one flat list
    // that is compared as a whole. A newly read key needs its field here, or
    // mainWindowReadsEveryKey cannot see the change.
    const TClockState &st = ClockState;
    QStringList state;
    for (const double value : {st.DelkaSec, st.DelkaMin, st.DelkaHod})
        state << QString::number(value);
    // The casts bring the mixed types to int, because a braced list in a range-for must have a
    // single element type.
    for (const int value : {int(st.AlarmHod), int(st.AlarmMin), int(st.AlarmSec), int(st.Cifernik), int(st.FontSize),
                            int(st.TloustkaHod), int(st.TloustkaMin), int(st.TloustkaSec), int(st.Zdrimnout), int(st.Width),
                            int(st.Height), int(st.Top), int(st.Left), int(st.PozicePisma), int(st.VelikostKol),
                            int(st.AlarmPov), int(st.AlarmPlay), int(st.Velikost), int(st.Pozice), int(st.Centrovat),
                            int(st.BarvaCif), int(st.BarvaHod), int(st.BarvaMin), int(st.BarvaSec), int(window.Color()),
                            int(window.AlphaBlend()), window.AlphaBlendValue(), window.Timer1Interval(),
                            int(window.VdyNavrchu1->isChecked())})
        state << QString::number(value);
    state << st.Font.text() << st.AlarmText.text() << st.AlarmFile << st.AlarmDny.Value();
    return state;
}

QStringList DialogValues(TfNastaveni &dialog)
{
    QStringList lines;
    // Held in a local so that it outlives the loop: a temporary IniUpdate in the loop head could
    // be gone before the first pass.
    const IniUpdate values = dialog.Values();
    for (const auto &[key, text] : values.Values())
        lines << key + u'=' + text;
    return lines;
}

QStringList KeysOf(const QByteArray &bytes)
{
    // Lines without '=' are dropped and the cut is at the first '=', so "A=b=c" gives "A".
    // Repeated keys stay in the list, which makes a key written twice fail the comparison with the
    // table.
    QStringList keys;
    for (const QByteArray &line : bytes.split('\n'))
        if (line.contains('='))
            keys << QString::fromLatin1(line.left(line.indexOf('=')));
    return keys;
}

} // namespace

// Tests call start() themselves and Qt Test runs cleanup() after each test or data row, so no
// folder, window or dialog passes from one to the next. The unique_ptrs own the objects; the
// globals fCifernik1 and fNastaveni only borrow them.
class TestSettingsKeys : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> folder;
    // Members are destroyed in reverse order of declaration, which is the order cleanup() uses:
    // dialog, window, boxes, folder.
    std::unique_ptr<ModalAnswerer> boxes;
    std::unique_ptr<TfCifernik1> window;
    std::unique_ptr<TfNastaveni> dialog;

    void start()
    {
        // The folder and the answerer come before both windows, so whatever the constructors and
        // FormCreate do happens with them in place.
        folder = std::make_unique<TestProgramFolder>();
        boxes = std::make_unique<ModalAnswerer>();
        window = std::make_unique<TfCifernik1>();
        // Set before FormCreate runs, so that code reaching the window through the global finds
        // it.
        fCifernik1 = window.get();
        window->FormCreate();
        dialog = std::make_unique<TfNastaveni>();
        fNastaveni = dialog.get();
    }

    // Every control away from what a fresh folder loads.
    void changeEveryControl()
    {
        // The values here are what ok.ini and ok_then_close.ini were recorded with; changing one
        // means changing those files too.
        SettingsControls &c = dialog->Controls();
        c.CH1.setChecked(true);
        c.CH2.SetItemIndex(3);
        c.pInt.setValue(250);
        // Colours are laid out as 0x00BBGGRR, so 0x00FF0000 below is blue, not red.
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
        // Toggled instead of set, so it changes whichever state was loaded.
        c.CH7.setChecked(!c.CH7.isChecked());
        // Accented letters here and in the file name bring the file's text encoding into the byte
        // comparison.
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

    void readersData(bool SettingsKey::*reads)
    {
        // The member pointer picks the reader's flag, so one loop serves both reader tests. Rows
        // hold pointers into the key table, not copies.
        QTest::addColumn<const SettingsKey *>("key");
        for (const SettingsKey *key : Keys::All)
            if (key->*reads)
                QTest::newRow(qPrintable(key->Name())) << key;
    }

private slots:
    void cleanup()
    {
        // The globals are cleared before their objects die, so nothing run during destruction can
        // follow a dangling pointer. Calling this with nothing started is harmless, which lets a
        // test also call it halfway.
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
        // Drawing makes the main window take in the file, as mainWindowReadsEveryKey relies on, so
        // the close starts from the values just saved.
        window->Nakresli_Hodiny();
        window->close();
        QCOMPARE(contents(SettingsPath), Golden(QStringLiteral("ok_then_close.ini")));
    }

    // The table says which keys each writer owns: each writes those and no other.
    void writersWriteTheKeysTheyOwn_data()
    {
        QTest::addColumn<bool>("byDialog");
        QTest::newRow("Save_Set at a close") << false;
        QTest::newRow("Uloz, every control changed") << true;
    }

    void writersWriteTheKeysTheyOwn()
    {
        QFETCH(bool, byDialog);
        start();
        if (byDialog) {
            dialog->show();
            changeEveryControl();
            dialog->Controls().Button1.click();
        } else {
            window->close();
        }
        QStringList owned;
        // A key belongs to a writer unless its spelling for that writer is NotWritten.
        for (const SettingsKey *key : Keys::All)
            if ((byDialog ? key->byUloz : key->bySaveSet) != Spelling::NotWritten)
                owned << key->Name();
        // Both lists are sorted because only the set of keys matters here; order and exact text
        // are left to the golden files.
        QStringList written = KeysOf(contents(SettingsPath));
        written.sort();
        owned.sort();
        QCOMPARE(written, owned);
    }

    // A stored value other than the default changes what the main window holds.
    void mainWindowReadsEveryKey_data() { readersData(&SettingsKey::mainReads); }

    void mainWindowReadsEveryKey()
    {
        QFETCH(const SettingsKey *, key);
        start();
        const QStringList fresh = MainWindowState(*window);
        // The first window must go before the second start(), which would otherwise replace the
        // folder while that window still exists.
        cleanup();
        start();
        // Written after start(), so the change has to arrive through Nakresli_Hodiny and not
        // through FormCreate. The file holds just this one key.
        folder->writeSettings({key->Name() + u'=' + OtherValue(*key)});
        window->Nakresli_Hodiny();
        QVERIFY(MainWindowState(*window) != fresh);
    }

    // ... and what the dialog loads into its controls.
    void dialogReadsEveryKey_data() { readersData(&SettingsKey::dialogReads); }

    void dialogReadsEveryKey()
    {
        QFETCH(const SettingsKey *, key);
        start();
        // The dialog is never shown here, so it is loaded by hand to get a baseline from the fresh
        // folder.
        dialog->ini_Load();
        const QStringList fresh = DialogValues(*dialog);
        folder->writeSettings({key->Name() + u'=' + OtherValue(*key)});
        dialog->ini_Load();
        QVERIFY(DialogValues(*dialog) != fresh);
    }
};

QTEST_MAIN(TestSettingsKeys)
#include "tst_settingskeys.moc"
