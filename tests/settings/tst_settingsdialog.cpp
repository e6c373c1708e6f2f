// The settings dialog: what each control loads and saves, the enabling rules,
// the live reactions, and that opening (not activation) is what loads it.
#include "mainwindow/Forms.h"
#include "mainwindow/ProgramFiles.h"
#include "mainwindow/TfCifernik1.h"
#include "settings/DefaultSoundPath.h"
#include "settings/TfNastaveni.h"
#include "settings/ValueText.h"
#include "settings/Windows1250.h"
#include "platform/toolkit/AppError.h"
#include "platform/toolkit/ErrorBox.h"
#include "../support/ErrorBoxes.h"
#include "../support/ModalAnswerer.h"
#include "../support/ProgramFolder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDataStream>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QListView>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Gives the text form that the settings file uses for switches, so a test row's bool can be joined
// into a line: Bool(true) makes "AlarmPov=1".
QString Bool(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// A short mono 16-bit sine tone: a file the player opens.
void WriteWav(const QString &path)
{
    // A rate of 8000 and samples of 8000 / 5 = 1600 give a tone of 0.2 seconds: long enough to be
    // a real sound, short enough not to hold up a test run.
    constexpr int rate = 8000;
    constexpr int samples = rate / 5;
    QByteArray pcm;
    QDataStream data(&pcm, QIODevice::WriteOnly);
    // QDataStream writes big-endian unless told otherwise, while the numbers in a WAV file are
    // little-endian. The header stream below needs the same setting.
    data.setByteOrder(QDataStream::LittleEndian);
    // The amplitude of 10000 stays well within qint16 (up to 32767), so no sample overflows. Two
    // bytes for each of the 1600 samples make 3200 bytes of pcm.
    for (int i = 0; i < samples; ++i)
        data << qint16(10000 * std::sin(2 * M_PI * 440 * i / rate));

    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // writeRawData puts down just the four letters. Streaming them with << would write a length in
    // front and break the header.
    out.writeRawData("RIFF", 4);
    // The RIFF size counts everything after its own field: 36 bytes of remaining header plus the
    // samples, here 36 + 3200 = 3236, for a file of 3244 bytes. That is why the samples are built
    // first.
    out << quint32(36 + pcm.size());
    out.writeRawData("WAVEfmt ", 8);
    // The format block: 16 bytes long, type 1 (plain PCM), one channel, the rate, the bytes per
    // second (8000 * 2 = 16000), the bytes per sample frame (2) and the bits per sample (16).
    // These must agree with the qint16 samples above.
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(pcm.size());
    wav += pcm;

    QFile file(path);
    // QVERIFY returns from the function it stands in, so a failure here marks the test as failed
    // but the calling test goes on after the call.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(wav);
}

// Writes a file that exists and can be read but holds plain text. Tests give it both a .wav and a
// .txt name, to show that the player judges the content and not the extension.
void WriteText(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Toto není zvuk.\n");
}

// Takes the entries in list order, without touching the box's current entry or its edit text.
QStringList Entries(const QComboBox &box)
{
    QStringList entries;
    for (int i = 0; i < box.count(); ++i)
        entries << box.itemText(i);
    return entries;
}

// The font list: the families of the font package that the build installs come
// in this order among the others, and no name comes twice.
void VerifyFontList(const QComboBox &box)
{
    // The expected names are in sorted order. The loop below collects matches as the box lists
    // them, so a single comparison catches a family that is absent, out of order or listed twice.
    const QStringList entries = Entries(box);
    const QStringList packaged{"Liberation Mono", "Liberation Sans", "Liberation Sans Narrow", "Liberation Serif"};
    QStringList found;
    for (const QString &entry : entries)
        if (packaged.contains(entry))
            found << entry;
    QCOMPARE(found, packaged);
    // A family that several foundries make shows by its name alone ("C059", not "C059 [UKWN]").
    for (const QString &family : QFontDatabase::families()) {
        // For "C059 [UKWN]" the index is 4 and left(4) gives "C059", which must be listed while
        // the full form must not. Without a foundry the index is -1, and left(-1) returns the
        // whole name.
        const qsizetype foundry = family.indexOf(QStringLiteral(" ["));
        QVERIFY2(entries.contains(family.left(foundry)), qPrintable(family));
        QVERIFY2(foundry < 0 || !entries.contains(family), qPrintable(family));
    }
    // The comparison is strict, so two equal neighbours fail too: the one loop checks both the
    // order and that no name comes twice, even in different case.
    for (qsizetype i = 1; i < entries.size(); ++i)
        QVERIFY2(QString::compare(entries[i - 1], entries[i], Qt::CaseInsensitive) < 0,
                 qPrintable(entries[i - 1] + " before " + entries[i]));
}

// Chooses an entry as the keyboard does: the list reports it as the user's choice.
void ChooseEntry(QComboBox &box, const QString &entry)
{
    // Zero is refused as well as -1 (not found), because the entry is reached by one step down
    // from its predecessor, which the first entry does not have.
    const int index = box.findText(entry);
    QVERIFY(index > 0);
    // Setting the index from code is not a user's choice, so this stops one entry short and leaves
    // the last step to the Down key. The box must be enabled for the key to arrive, so tests
    // choose settings that enable it first.
    box.setCurrentIndex(index - 1);
    QTest::keyClick(&box, Qt::Key_Down);
    QCOMPARE(box.currentText(), entry);
}

// Types over the old text key by key, so validators and length limits get their say on each
// character. setEditText goes past a validator: "1a" typed into the font size leaves "1", while
// set from code it stays "1a".
void TypeOver(QComboBox &box, const QString &text)
{
    box.lineEdit()->selectAll();
    QTest::keyClicks(box.lineEdit(), text);
}

// Whether the chooser's folder view shows the file of that name.
bool listsFile(const QFileDialog *chooser, const QString &name)
{
    // "listView" is the object name inside Qt's own file dialog. A chooser without such a view, or
    // whose view has no model yet, counts as not listing the file, so the caller simply looks
    // again later.
    const auto *view = chooser->findChild<QListView *>(QStringLiteral("listView"));
    if (!view || !view->model())
        return false;
    const QAbstractItemModel *model = view->model();
    // Rows are counted below the view's root index, which is the folder on show. The model's top
    // level would be the file system's root instead.
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
        if (model->index(row, 0, view->rootIndex()).data().toString() == name)
            return true;
    return false;
}

} // namespace

// Each test drives a real main window and a real dialog against a settings file in a folder of its
// own. The usual path is open() with some settings lines, a change to controls, a click on OK
// (Button1) or another way out, then a look at the file, the main window or the messages. Most
// checks have a _data function that supplies their rows.
class TestSettingsDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> folder;
    // Answers modal windows and keeps their texts for boxes->texts(). Messages that come from
    // loading are not modal and stay open, so those are read with OpenBoxTexts() or ErrorBoxes()
    // instead. Tests that must act inside a modal window put an answerer with their own handler
    // here.
    std::unique_ptr<ModalAnswerer> boxes;
    std::unique_ptr<TfCifernik1> window;
    std::unique_ptr<TfNastaveni> dialog;

    // The program as it starts with these settings: the main window applies
    // them, the dialog is created (and loads). Error boxes are answered.
    void start(const QStringList &settings = {})
    {
        // A folder made earlier by the test is kept, so that sound files can be placed in it, and
        // their paths used in the settings, before the program starts.
        if (!folder)
            folder = std::make_unique<TestProgramFolder>();
        // With no settings no file is written at all, which is a case of its own: defaults apply
        // and the file stays absent until OK.
        if (!settings.isEmpty())
            folder->writeSettings(settings);
        // The answerer stands ready before either window exists, so a modal box raised during
        // start-up cannot block the test. The global pointer to the main window is set before
        // FormCreate runs.
        boxes = std::make_unique<ModalAnswerer>();
        window = std::make_unique<TfCifernik1>();
        fCifernik1 = window.get();
        window->FormCreate();
        dialog = std::make_unique<TfNastaveni>();
        fNastaveni = dialog.get();
    }

    // Starts and opens the dialog (not modally, so that the test drives it).
    void open(const QStringList &settings = {})
    {
        // A failure to show the dialog ends only this helper, not the test that called it. Waiting
        // for exposure matters because showing is asynchronous and later checks read visibility
        // and sizes.
        start(settings);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }

    // Hiding and showing makes the dialog load the file again, as a user's second opening would.
    // Edits that OK has not written are lost by it.
    void reopen()
    {
        dialog->hide();
        dialog->show();
    }

    QString path(const QString &name) const { return folder->path() + u'/' + name; }

    // The marker text tells an absent file from an empty one. A test that compares the bytes
    // before and after a refused OK thereby also notices a file that was created, as in the row
    // "typed, alarm off", which starts without one.
    QByteArray fileBytes() const
    {
        QFile file(SettingsPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }

    QStringList fileLines() const
    {
        // Decodes with Qt's own converter rather than the program's, so that the file's encoding
        // is checked independently.
        QStringDecoder decode("windows-1250");
        QStringList lines = QString(decode(fileBytes())).split(QStringLiteral("\r\n"));
        // A file that ends in CRLF splits into one empty piece too many, which is dropped. split
        // returns at least one piece, so last() is valid even for an empty file.
        if (lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    // Checks the enabling rule of the alarm page: the time, the sound switch and the text follow
    // the alarm switch, while the file name, its button and the player need both switches. The
    // alarm switch itself and the snooze box stay enabled in every combination. With alarm false,
    // the value of sound makes no difference to the result.
    void verifyAlarmControls(bool alarm, bool sound)
    {
        for (QWidget *control : std::initializer_list<QWidget *>{&dialog->Controls().AH, &dialog->Controls().AM, &dialog->Controls().AS, &dialog->Controls().CH7,
                                                                 &dialog->Controls().tAlarmText})
            QVERIFY2(control->isEnabled() == alarm, qPrintable(control->objectName()));
        for (QWidget *control : std::initializer_list<QWidget *>{&dialog->Controls().tFileName, &dialog->Controls().Button3, &dialog->MP1})
            QVERIFY2(control->isEnabled() == (alarm && sound), qPrintable(control->objectName()));
        QVERIFY(dialog->Controls().CH6.isEnabled());
        QVERIFY(dialog->Controls().cZdrimnout.isEnabled());
    }

    // The edit box or list of that name with 'text' in it; none when there is no such control.
    QWidget *typeInto(const QString &control, const QString &text)
    {
        QWidget *widget = dialog->findChild<QWidget *>(control);
        if (auto *list = qobject_cast<QComboBox *>(widget))
            list->setEditText(text);
        else if (auto *edit = qobject_cast<QLineEdit *>(widget))
            edit->setText(text);
        else
            return nullptr;
        return widget;
    }

    // Activation is granted by the window system some time after the request, so the check is
    // repeated until it holds or times out.
    void activateAgain()
    {
        dialog->activateWindow();
        QTRY_VERIFY(dialog->isActiveWindow());
    }

private slots:
    // Runs after each data row, also after a failed one, so a failure leaves nothing behind for
    // the next row. Open messages are closed first, each global pointer is cleared before its
    // window is destroyed, the dialog goes before the main window, and the folder goes last, so
    // that it still exists while the windows are taken down.
    void cleanup()
    {
        CloseErrorBoxes();
        fNastaveni = nullptr;
        dialog.reset();
        fCifernik1 = nullptr;
        window.reset();
        boxes.reset();
        folder.reset();
    }

    void withoutFileShowsDefaults()
    {
        open();
        QVERIFY(!dialog->Controls().CH1.isChecked());
        QVERIFY(!dialog->Controls().CH3.isChecked());
        QVERIFY(!dialog->Controls().CH4.isChecked());
        QVERIFY(!dialog->Controls().CH5.isChecked());
        QVERIFY(!dialog->Controls().CH8.isChecked());
        QCOMPARE(dialog->Controls().CH2.ItemIndex(), 0);
        QCOMPARE(dialog->Controls().pInt.value(), 500);
        QCOMPARE(dialog->Controls().lInt.text(), "500");
        QCOMPARE(dialog->Controls().ColorBox1.currentText(), "clBtnFace");
        // Colour values hold red in the lowest byte: 0x0000FFFF is red plus green, thus yellow,
        // and 0x000000FF is red. They are the clYellow and clRed that the controls give when asked
        // for text.
        QCOMPARE(dialog->Controls().ColorBox2.Value(), 0x0000FFFF);
        QCOMPARE(dialog->Controls().ColorBox3.Value(), 0x0000FFFF);
        QCOMPARE(dialog->Controls().ColorBox4.Value(), 0x000000FF);
        QCOMPARE(dialog->Controls().ColorBox5.Value(), 0);
        QCOMPARE(dialog->Controls().ColorBox5.currentText(), "clBlack");
        QCOMPARE(dialog->Controls().cFont.currentText(), "Arial");
        QCOMPARE(dialog->Controls().cFontSize.currentText(), "16");
        QCOMPARE(dialog->Controls().HR1.currentText(), "4");
        QCOMPARE(dialog->Controls().MR1.currentText(), "2");
        QCOMPARE(dialog->Controls().SR1.currentText(), "1");
        QCOMPARE(dialog->Controls().HR2.currentText(), "0.75");
        QCOMPARE(dialog->Controls().MR2.currentText(), "1");
        QCOMPARE(dialog->Controls().SR2.currentText(), "1");
        QCOMPARE(dialog->Controls().cKolecka.currentText(), "5");
        QVERIFY(!dialog->Controls().CH6.isChecked());
        QVERIFY(dialog->Controls().CH7.isChecked());
        QCOMPARE(dialog->Controls().AH.currentText(), "20");
        QCOMPARE(dialog->Controls().AM.currentText(), "00");
        QCOMPARE(dialog->Controls().AS.currentText(), "00");
        QCOMPARE(dialog->Controls().tAlarmText.text(), "Zvoním");
        QCOMPARE(dialog->Controls().tFileName.text(), DefaultSoundPath());
        QCOMPARE(dialog->Controls().sPruhlednost.value(), 200);
        QCOMPARE(dialog->Controls().lPruhlednost.text(), "200");
        QCOMPARE(dialog->Controls().sPismo.value(), 40);
        QCOMPARE(dialog->Controls().lPismo.text(), "40");
        QCOMPARE(dialog->Controls().cZdrimnout.currentText(), "5");

        // Follows from the defaults above: dial style 0 turns off the font and the numeral inset,
        // and an unchecked CH8 turns off the opacity.
        for (QWidget *control : std::initializer_list<QWidget *>{&dialog->Controls().cFont, &dialog->Controls().cFontSize, &dialog->Controls().sPismo,
                                                                 &dialog->Controls().lPismo, &dialog->Controls().sPruhlednost,
                                                                 &dialog->Controls().lPruhlednost})
            QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
        QVERIFY(dialog->Controls().pInt.isEnabled());
        verifyAlarmControls(false, false);
        QCOMPARE(dialog->Controls().PageControl1.tabText(dialog->Controls().PageControl1.currentIndex()), "Barva");
        QVERIFY(boxes->texts().isEmpty());
        // Loading defaults must not write them: opening the dialog leaves no file behind.
        QVERIFY(!QFileInfo::exists(SettingsPath));
    }

    // The controls hold every key, in its order, as OK writes it.
    void controlsHoldAllKeysInOrder()
    {
        open();
        QStringList lines;
        // Held in a variable, the update outlives the loop below, whether Values() hands out a
        // reference or a copy.
        const IniUpdate values = dialog->Values();
        for (const auto &[key, text] : values.Values())
            lines << key + u'=' + text;
        // The size and position of the main window are not in this list, although OK writes them
        // too: they do not come from controls. Colours are given by name where the list has one,
        // and AlarmDny is empty for an alarm that is not regular.
        const QStringList expected = {
            "OnTop=0", "Cifernik=0", "Interval=500", "BarvaCif=clBtnFace", "BarvaHod=clYellow",
            "BarvaMin=clYellow", "BarvaSec=clRed", "BarvaPoz=clBlack", "Velikost=0", "Pozice=0", "Centrovat=0",
            "Font=Arial", "FontSize=16", "TloustkaHod=4", "DelkaHod=0.75", "TloustkaMin=2", "DelkaMin=1",
            "TloustkaSec=1", "DelkaSec=1", "VelikostKol=5", "AlarmPov=0", "AlarmPlay=1", "AlarmText=Zvoním",
            "AlarmFile=" + DefaultSoundPath(), "AlarmHod=20", "AlarmMin=00", "AlarmSec=00", "Pruhlednost=0",
            "PruhlednostVal=200", "PozicePisma=40", "Zdrimnout=5", "AlarmDny="};
        QCOMPARE(lines, expected);
    }

    // OK writes the keys whose controls the user changed, and where the window
    // stands; every other key stays as the file has it, also one that another
    // window wrote while the dialog was open.
    void okWritesOnlyChangedKeys()
    {
        // Interval=0 is below the control's range and loads as 1, yet must still read 0
        // afterwards. This shows that OK compares a control with what it held after loading, not
        // with the text in the file.
        open({"AlarmPov=1", "AlarmHod=6", "Interval=0"});
        window->move(37, 45);
        dialog->Controls().CH1.setChecked(true);
        dialog->Controls().tAlarmText.setText("Vstávej");
        dialog->Controls().cZdrimnout.setEditText("7");
        dialog->Controls().cZdrimnout.setEditText("5"); // changed back: not written
        // Plays the part of another window that writes while the dialog is open. The dialog loaded
        // AlarmPov as 1 and its control is untouched, so OK must leave the newer 0 alone.
        SettingsFile->WriteString("NASTAVENI", "AlarmPov", "0");
        dialog->Controls().Button1.click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(dialog->isHidden());
        // Keys already in the file keep their places, new ones follow in the order of the
        // controls, and the window's keys come last. move(37, 45) takes x first, hence Left=37 and
        // Top=45.
        const QStringList expected = {
            "[NASTAVENI]", "AlarmPov=0", "AlarmHod=6", "Interval=0", "OnTop=1", "AlarmText=Vstávej",
            "Width=" + QString::number(window->OuterWidth()), "Height=" + QString::number(window->OuterHeight()),
            "Top=45", "Left=37"};
        QCOMPARE(fileLines(), expected);
    }

    // What a stored value shows as, seen through what OK would write.
    void okWritesLoadedValue_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("written");
        // Numbers outside a control's range come to its nearest end: 1 to 1000 for the interval, 0
        // to 255 for the opacity, 20 to 100 for the inset.
        QTest::newRow("interval below") << "Interval=0" << "Interval" << "1";
        QTest::newRow("interval above") << "Interval=5000" << "Interval" << "1000";
        QTest::newRow("opacity above") << "PruhlednostVal=300" << "PruhlednostVal" << "255";
        QTest::newRow("opacity below") << "PruhlednostVal=-5" << "PruhlednostVal" << "0";
        QTest::newRow("inset below") << "PozicePisma=5" << "PozicePisma" << "20";
        QTest::newRow("inset above") << "PozicePisma=101" << "PozicePisma" << "100";
        QTest::newRow("style above") << "Cifernik=7" << "Cifernik" << "3";
        // Each negative style means that no item is chosen, which reads back as -1. A style above
        // the last item becomes 3.
        QTest::newRow("style negative") << "Cifernik=-2" << "Cifernik" << "-1";
        // A colour that the list lacks leaves no entry chosen, and the box then gives 0xFF000000.
        // The test clicks OK afterwards to show that this placeholder does not replace the stored
        // colour.
        QTest::newRow("colour without name") << "BarvaHod=0x00123456" << "BarvaHod" << "0xFF000000";
        QTest::newRow("clDefault not listed") << "BarvaCif=clDefault" << "BarvaCif" << "0xFF000000";
        QTest::newRow("clNone not listed") << "BarvaPoz=clNone" << "BarvaPoz" << "0xFF000000";
        QTest::newRow("name any case") << "BarvaSec=CLLIME" << "BarvaSec" << "clLime";
        // As 32 bits, -2147483633 is 0x8000000F, the number form of clBtnFace, so a signed decimal
        // must find the same entry as the name.
        QTest::newRow("system colour number") << "BarvaMin=-2147483633" << "BarvaMin" << "clBtnFace";
        // Whole numbers are shown with two digits whatever their stored padding: 7 and 07 both
        // give 07, and 005 gives 05. What is no whole number, such as 7h or an empty text, is
        // shown as it stands.
        QTest::newRow("hour 7") << "AlarmHod=7" << "AlarmHod" << "07";
        QTest::newRow("hour 07") << "AlarmHod=07" << "AlarmHod" << "07";
        QTest::newRow("hour 15") << "AlarmHod=15" << "AlarmHod" << "15";
        QTest::newRow("minute 005") << "AlarmMin=005" << "AlarmMin" << "05";
        QTest::newRow("second 0") << "AlarmSec=0" << "AlarmSec" << "00";
        QTest::newRow("hour no number") << "AlarmHod=7h" << "AlarmHod" << "7h";
        QTest::newRow("minute empty") << "AlarmMin=" << "AlarmMin" << "";
        // A length is read with a point or a comma and shown in its shortest form, so 0,8 becomes
        // 0.8 and 0.50 becomes 0.5.
        QTest::newRow("length 0.8") << "DelkaHod=0.8" << "DelkaHod" << "0.8";
        QTest::newRow("length with a comma") << "DelkaMin=0,8" << "DelkaMin" << "0.8";
        QTest::newRow("length as the list writes it") << "DelkaSec=0.50" << "DelkaSec" << "0.5";
        // An integer setting that cannot be read as one falls back to its default, here 16, while
        // hexadecimal 0x3 is accepted and shown as 3.
        QTest::newRow("size no integer") << "FontSize=12.5" << "FontSize" << "16";
        QTest::newRow("width hex") << "TloustkaSec=0x3" << "TloustkaSec" << "3";
        QTest::newRow("snooze as stored") << "Zdrimnout=abc" << "Zdrimnout" << "abc";
        QTest::newRow("long alarm text whole") << "AlarmText=" + QString(40, u'x') << "AlarmText" << QString(40, u'x');
        QTest::newRow("font not installed") << "Font=Písmo které není" << "Font" << "Písmo které není";
    }

    void okWritesLoadedValue()
    {
        QFETCH(QString, stored);
        QFETCH(QString, key);
        QFETCH(QString, written);
        open({stored});
        // Takes a copy of the list, so the iterators from begin() and end() belong to one
        // container that lives until the end of the test.
        const QList<std::pair<QString, QString>> values = dialog->Values().Values();
        const auto value = std::find_if(values.begin(), values.end(), [&key](const auto &pair) { return pair.first == key; });
        QVERIFY(value != values.end());
        QCOMPARE(value->second, written);
        // Unchanged by the user, the key stays as stored.
        dialog->Controls().Button1.click();
        // The row's written value may differ from the stored one, for example 1 against
        // Interval=0, and still the file must hold the stored text after OK.
        QCOMPARE(key + u'=' + folder->value(key), stored);
        QVERIFY(boxes->texts().isEmpty());
    }

    // A Czech desktop (decimal comma) shows the lengths that the lists wrote
    // with "." in its own form, and the main window reads that form back.
    void czechDesktopKeepsStoredLengths()
    {
        folder = std::make_unique<TestProgramFolder>();
        DecimalSeparator = u',';
        // The file mixes both separators on purpose. The main window has already read DelkaHod by
        // the time the dialog shows it, so ClockState is expected to hold 0.5 from "0.50" although
        // the desktop uses a comma.
        open({"DelkaHod=0.50", "DelkaMin=0,8", "DelkaSec=1.00"});
        QCOMPARE(dialog->Controls().HR2.currentText(), "0,5");
        QCOMPARE(dialog->Controls().MR2.currentText(), "0,8");
        QCOMPARE(dialog->Controls().SR2.currentText(), "1");
        QCOMPARE(ClockState.DelkaHod, 0.5);
        ChooseEntry(dialog->Controls().SR2, "0,60");
        dialog->Controls().Button1.click();
        // A chosen entry is written as the list shows it, with the comma and the trailing zero.
        // The redraw then reads the file again: DelkaHod and DelkaMin are still as first stored,
        // and "0,60" must come back as 0.6.
        QCOMPARE(folder->value("DelkaSec"), "0,60");
        window->Nakresli_Hodiny();
        QCOMPARE(ClockState.DelkaHod, 0.5);
        QCOMPARE(ClockState.DelkaMin, 0.8);
        QCOMPARE(ClockState.DelkaSec, 0.6);
    }

    // Switching pages leaves the dialog as it is: one size on every page.
    void oneSizeOnEveryPage()
    {
        open();
        const QSize size = dialog->size();
        // Goes through pages 1 to 4, back to 0, and then jumps to 2, so that a size that grew on a
        // larger page or shrank on a smaller one would show.
        for (int page : {1, 2, 3, 4, 0, 2}) {
            dialog->Controls().PageControl1.setCurrentIndex(page);
            // Layout changes are queued as events; the short wait lets them take effect before the
            // size is read. Without it the old size could be compared with itself.
            QTest::qWait(20);
            QCOMPARE(dialog->size(), size);
        }
        // The alarm page has room for its last row, the days.
        const SettingsControls &c = dialog->Controls();
        dialog->Controls().PageControl1.setCurrentIndex(4);
        QTest::qWait(20);
        const QWidget *page = c.PageControl1.currentWidget();
        // Index 6 is Sunday, the last box of the row. Its corner is mapped into the page's
        // coordinates, because a widget's own position is relative to its direct parent.
        const QRect sunday(c.Dny[6].mapTo(page, QPoint(0, 0)), c.Dny[6].size());
        QVERIFY(page->rect().contains(sunday));
        // Being inside the page is not enough: a box squeezed below its size hint would cut off
        // its label.
        QVERIFY(c.Dny[6].width() >= c.Dny[6].sizeHint().width());
    }

    // Whole, the pages show without scrolling, each of them; a smaller work
    // area makes the dialog smaller, the pages scroll and the buttons stay in sight.
    void pagesScrollInASmallerDialog()
    {
        open();
        SettingsControls &c = dialog->Controls();
        for (int page = 0; page < c.PageControl1.count(); ++page) {
            c.PageControl1.setCurrentIndex(page);
            QTest::qWait(20);
            QVERIFY2(!c.Pages.verticalScrollBar()->isVisible() && !c.Pages.horizontalScrollBar()->isVisible(),
                     qPrintable(c.PageControl1.tabText(page)));
        }
        const QSize whole = dialog->size();
        // The whole size is also the upper limit, so asking for double leaves the dialog as it
        // was.
        dialog->resize(whole * 2);
        QCOMPARE(dialog->size(), whole);
        dialog->resize(360, 240);
        QTest::qWait(20);
        QCOMPARE(dialog->size(), QSize(360, 240));
        QVERIFY(c.Pages.verticalScrollBar()->isVisible());
        // The buttons are measured in the dialog's coordinates, to prove that they lie outside the
        // scrolled area's hidden part and can still be reached at 360 by 240.
        for (const QPushButton *button : {&c.Button1, &c.Button2})
            QVERIFY(dialog->rect().contains(QRect(button->mapTo(dialog.get(), QPoint()), button->size())));
    }

    void userTextsAreWrittenUnchecked_data()
    {
        // The alarm is off in these rows, and none of the controls is a time box, so OK has no
        // ground to object. Each text differs from the default, because an unchanged control would
        // not be written at all.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("width") << "HR1" << "TloustkaHod" << "abc";
        QTest::newRow("length") << "SR2" << "DelkaSec" << "1,5x";
        QTest::newRow("size") << "cFontSize" << "FontSize" << "1a";
        QTest::newRow("dots") << "cKolecka" << "VelikostKol" << "";
        QTest::newRow("snooze") << "cZdrimnout" << "Zdrimnout" << "0";
        QTest::newRow("font") << "cFont" << "Font" << "Nepísmo";
        QTest::newRow("text") << "tAlarmText" << "AlarmText" << "Vstávej!";
        QTest::newRow("sound") << "tFileName" << "AlarmFile" << "/nikde/zvuk.wav";
    }

    void userTextsAreWrittenUnchecked()
    {
        QFETCH(QString, control);
        QFETCH(QString, key);
        QFETCH(QString, text);
        open();
        // A control name that does not exist gives a null pointer, so a misspelt row fails here
        // instead of passing without a change.
        QVERIFY(typeInto(control, text));
        dialog->Controls().Button1.click();
        QCOMPARE(folder->value(key), text);
    }

    // OK refuses a time that can never ring, naming its box, and writes nothing;
    // with the alarm off, only one the user typed.
    void impossibleTimeIsRefused_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed"); // none typed: the stored value stays
        QTest::addColumn<QString>("refusal"); // empty: taken
        const QStringList on = {"AlarmPov=1"};
        // Both ends are tried: 23 and 59 are taken, while 24, 61 and -1 are refused. An empty
        // message column means that OK must accept.
        QTest::newRow("hour 24") << on << "AH" << "24" << "Čas Alarmu: „24“ není platná hodina (0 až 23).";
        QTest::newRow("hour -1") << on << "AH" << "-1" << "Čas Alarmu: „-1“ není platná hodina (0 až 23).";
        QTest::newRow("hour 23") << on << "AH" << "23" << "";
        QTest::newRow("minute 61") << on << "AM" << "61" << "Čas Alarmu: „61“ není platná minuta (0 až 59).";
        QTest::newRow("minute 59") << on << "AM" << "59" << "";
        QTest::newRow("second abc") << on << "AS" << "abc" << "Čas Alarmu: „abc“ není platná sekunda (0 až 59).";
        QTest::newRow("second empty") << on << "AS" << "" << "Čas Alarmu: „“ není platná sekunda (0 až 59).";
        // 0x3B is 59, so hexadecimal text counts as a number and this one is just within range.
        QTest::newRow("second hexadecimal") << on << "AS" << "0x3B" << "";
        // 65545 is 65536 + 9 and would pass as hour 9 if it were cut to 16 bits; the check must
        // see the full number. In the same way -65506 below is 30 - 65536, which is tolerated only
        // because the alarm is off and the user did not type it.
        QTest::newRow("stored wrapping hour") << QStringList{"AlarmPov=1", "AlarmHod=65545"} << "AH" << QString()
                                              << "Čas Alarmu: „65545“ není platná hodina (0 až 23).";
        QTest::newRow("typed, alarm off") << QStringList{} << "AM" << "99" << "Čas Alarmu: „99“ není platná minuta (0 až 59).";
        QTest::newRow("stored, alarm off") << QStringList{"AlarmMin=-65506"} << "AM" << QString() << "";
    }

    void impossibleTimeIsRefused()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        open(stored);
        const QByteArray before = fileBytes();
        auto *box = dialog->findChild<QComboBox *>(control);
        QVERIFY(box);
        // A null string means that nothing is typed, while an empty one is typed: the row "second
        // empty" clears the box. isEmpty() would mix up the two.
        if (!typed.isNull())
            box->setEditText(typed);
        // Leaves the alarm page before OK is clicked. The last check then proves that the refusal
        // itself brought the page with the faulty box to the front.
        dialog->Controls().PageControl1.setCurrentIndex(0);
        dialog->Controls().Button1.click();
        if (refusal.isEmpty()) {
            QVERIFY(boxes->texts().isEmpty());
            QVERIFY(dialog->isHidden());
            return;
        }
        QCOMPARE(boxes->texts(), QStringList{refusal});
        QVERIFY(dialog->isVisible());
        // The file must be byte for byte the same, so a refused time also holds back each other
        // key that OK would have written.
        QCOMPARE(fileBytes(), before);
        QCOMPARE(dialog->Controls().PageControl1.currentWidget()->isAncestorOf(box), true);
    }

    // A text with characters that Windows-1250 lacks is kept by a UTF-8 file
    // (which takes a mark that says so); a Windows-1250 file would store "?"
    // for them, so OK refuses it there, naming the box, and writes nothing.
    void textBeyondCodePage_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("utf8");
        // Each control is tried against both encodings. addRow formats the row's name, so a
        // failure tells which file it was.
        for (const bool utf8 : {false, true}) {
            const char *file = utf8 ? "UTF-8" : "Windows-1250";
            QTest::addRow("sound, %s", file) << "tFileName" << "AlarmFile" << "Zvukový soubor" << utf8;
            QTest::addRow("text, %s", file) << "tAlarmText" << "AlarmText" << "Text Alarmu" << utf8;
            QTest::addRow("font, %s", file) << "cFont" << "Font" << "Písmo" << utf8;
        }
    }

    void textBeyondCodePage()
    {
        QFETCH(QString, control);
        QFETCH(QString, key);
        QFETCH(QString, caption);
        QFETCH(bool, utf8);
        // Windows-1250 has Czech letters such as á but neither ñ nor å, so this text holds exactly
        // the two characters that the message must list.
        const QString text = QString::fromUtf8("/tmp/Mañana å.wav");
        start();
        // The á in Vstávej is what tells the encodings apart: it is two bytes in UTF-8 and one in
        // Windows-1250. With ASCII text alone both files would be identical.
        const QStringList stored = {"[NASTAVENI]", "AlarmPov=1", "AlarmPlay=1", "AlarmText=Vstávej"};
        QFile file(SettingsPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Written by hand, since the encoding must be chosen here, and between start() and show(),
        // so that the opening loads this content. The UTF-8 variant gets no mark at this point.
        file.write(utf8 ? stored.join("\r\n").toUtf8() : ToWindows1250(stored.join("\r\n")));
        file.close();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        const QByteArray before = fileBytes();
        QWidget *widget = typeInto(control, text);
        QVERIFY(widget);
        dialog->Controls().PageControl1.setCurrentIndex(0);
        dialog->Controls().Button1.click();
        if (utf8) {
            QVERIFY(boxes->texts().isEmpty());
            QVERIFY(dialog->isHidden());
            QCOMPARE(folder->value(key), text);
            // The three bytes are the UTF-8 byte order mark. The file was written without it, so
            // finding it shows that saving added it.
            QVERIFY(fileBytes().startsWith("\xEF\xBB\xBF[NASTAVENI]"));
            return;
        }
        QCOMPARE(boxes->texts(), QStringList{caption + ": „" + text + "“ obsahuje znaky, které soubor s nastavením "
                                             + SettingsPath + " v kódování Windows-1250 neuloží (ñ, å). "
                                             "Nastavení nebylo uloženo."});
        QVERIFY(dialog->isVisible());
        QCOMPARE(fileBytes(), before);
        QVERIFY(dialog->Controls().PageControl1.currentWidget()->isAncestorOf(widget));
    }

    // A text pasted with line breaks (as from a text file, or a path with a
    // newline) stays one value: each break becomes a space, and no line of
    // its own reaches the file.
    void pastedLineBreaksBecomeSpaces_data()
    {
        // CRLF counts as one break and becomes one space, not two. Each pasted text carries
        // something that would act as a setting or a section if its line reached the file by
        // itself.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("written");
        QTest::newRow("text, LF") << "tAlarmText" << "AlarmText" << "Vstavej\nAlarmPov=0" << "Vstavej AlarmPov=0";
        QTest::newRow("text, CRLF") << "tAlarmText" << "AlarmText" << "Vstavej\r\n[WEB]\r\nHome=x" << "Vstavej [WEB] Home=x";
        QTest::newRow("sound, CR") << "tFileName" << "AlarmFile" << "/tmp/a\rAlarmPov=0" << "/tmp/a AlarmPov=0";
        QTest::newRow("font") << "cFont" << "Font" << "Arial\nAlarmPov=0" << "Arial AlarmPov=0";
        QTest::newRow("snooze minutes") << "cZdrimnout" << "Zdrimnout" << "5\nAlarmPov=0" << "5 AlarmPov=0";
    }

    void pastedLineBreaksBecomeSpaces()
    {
        QFETCH(QString, control);
        QFETCH(QString, key);
        QFETCH(QString, pasted);
        QFETCH(QString, written);
        open({"AlarmPov=1", "AlarmPlay=1"});
        QWidget *widget = dialog->findChild<QWidget *>(control);
        QVERIFY(widget);
        auto *list = qobject_cast<QComboBox *>(widget);
        // A list has an edit box inside it that takes the paste; a plain edit box is used
        // directly.
        QLineEdit *edit = list ? list->lineEdit() : qobject_cast<QLineEdit *>(widget);
        QVERIFY(edit);
        // Goes through the real clipboard and paste(), because that is the path a user's text
        // takes. setText would not exercise it.
        QApplication::clipboard()->setText(pasted);
        edit->selectAll();
        edit->paste();
        QCOMPARE(edit->text(), written);
        dialog->Controls().Button1.click();
        QCOMPARE(folder->value(key), written);
        // The pasted "AlarmPov=0" must not have switched off the alarm, and a fresh reader of the
        // file must find no WEB section made from the pasted text.
        QCOMPARE(folder->value("AlarmPov"), "1");
        QCOMPARE(IniFile(SettingsPath).ReadString("WEB", "Home", "<missing>"), "<missing>");
    }

    void alarmTextTyping_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Typing continues at the end of "ab", so of 40 typed characters 33 fit before the limit
        // of 35 is reached. A stored text of 40 is kept whole, and the next key is refused rather
        // than the text cut.
        QTest::newRow("stops at 35") << "ab" << QString(40, u'c') << "ab" + QString(33, u'c');
        QTest::newRow("longer stored shown whole") << QString(40, u'x') << "y" << QString(40, u'x');
    }

    void alarmTextTyping()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        open({"AlarmPov=1", "AlarmText=" + stored});
        QCOMPARE(dialog->Controls().tAlarmText.text(), stored);
        QTest::keyClicks(&dialog->Controls().tAlarmText, typed);
        QCOMPARE(dialog->Controls().tAlarmText.text(), shown);
    }

    // Typing anywhere in the text works as in any text box.
    void alarmTextTypingInTheMiddle_data()
    {
        // "\b" is sent as Backspace. With the cursor at 4 in "Budicek", two of them remove i and
        // d, which leaves "Bucek" with the cursor at 2.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("cursorAfter");
        QTest::newRow("insert") << "Budicek" << 2 << "ab" << "Buabdicek" << 4;
        QTest::newRow("delete") << "Budicek" << 4 << "\b\b" << "Bucek" << 2;
        QTest::newRow("shorten a longer stored text")
            << QString(40, u'x') << 5 << "\b" << QString(39, u'x') << 4;
        // One Backspace takes 40 characters to 39, still above the limit of 35, so the a and b
        // that follow are refused and the cursor stays at 4.
        QTest::newRow("then no room") << QString(40, u'x') << 5 << "\bab" << QString(39, u'x') << 4;
    }

    void alarmTextTypingInTheMiddle()
    {
        QFETCH(QString, stored);
        QFETCH(int, cursor);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, cursorAfter);
        open({"AlarmPov=1", "AlarmText=" + stored});
        dialog->Controls().tAlarmText.setCursorPosition(cursor);
        QTest::keyClicks(&dialog->Controls().tAlarmText, typed);
        QCOMPARE(dialog->Controls().tAlarmText.text(), shown);
        QCOMPARE(dialog->Controls().tAlarmText.cursorPosition(), cursorAfter);
        // One undo must take back the whole run of typed keys, both inserted letters or both
        // deletions. Stored texts beyond the limit are left out of this check.
        if (stored.size() <= 35) {
            dialog->Controls().tAlarmText.undo();
            QCOMPARE(dialog->Controls().tAlarmText.text(), stored);
        }
    }

    void dialStyleRule_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("chosen"); // -1: nothing chosen by the user
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("fontEnabled");
        QTest::addColumn<bool>("insetEnabled");
        // Style 0 needs no font, each other value enables the font and its size, and only style 3
        // enables the inset. A stored 7 is treated as 3. A stored -2 selects nothing, yet enables
        // the font because it is not 0.
        QTest::newRow("stored 0") << 0 << -1 << 0 << false << false;
        QTest::newRow("stored 1") << 1 << -1 << 1 << true << false;
        QTest::newRow("stored 2") << 2 << -1 << 2 << true << false;
        QTest::newRow("stored 3") << 3 << -1 << 3 << true << true;
        QTest::newRow("stored 7") << 7 << -1 << 3 << true << true;
        QTest::newRow("stored -2") << -2 << -1 << -1 << true << false;
        QTest::newRow("chosen 0") << 3 << 0 << 0 << false << false;
        QTest::newRow("chosen 1") << 0 << 1 << 1 << true << false;
        QTest::newRow("chosen 2") << 3 << 2 << 2 << true << false;
        QTest::newRow("chosen 3") << 0 << 3 << 3 << true << true;
    }

    void dialStyleRule()
    {
        QFETCH(int, stored);
        QFETCH(int, chosen);
        QFETCH(int, item);
        QFETCH(bool, fontEnabled);
        QFETCH(bool, insetEnabled);
        open({"Cifernik=" + QString::number(stored)});
        // Clicks the item as a user would. Each such row starts from a different stored style, so
        // the click is a real change and the rule must be applied anew.
        if (chosen >= 0)
            dialog->Controls().CH2.Item(chosen)->click();
        QCOMPARE(dialog->Controls().CH2.ItemIndex(), item);
        QCOMPARE(dialog->Controls().cFont.isEnabled(), fontEnabled);
        QCOMPARE(dialog->Controls().cFontSize.isEnabled(), fontEnabled);
        QCOMPARE(dialog->Controls().sPismo.isEnabled(), insetEnabled);
        QCOMPARE(dialog->Controls().lPismo.isEnabled(), insetEnabled);
    }

    // Loaded, then CH6 clicked, then CH7 changed: the eight controls follow
    // the rule each time, and CH7 alone changes nothing while CH6 is off.
    void alarmRule_data()
    {
        QTest::addColumn<bool>("alarm");
        QTest::addColumn<bool>("sound");
        QTest::newRow("off, no sound") << false << false;
        QTest::newRow("off, sound") << false << true;
        QTest::newRow("on, no sound") << true << false;
        QTest::newRow("on, sound") << true << true;
    }

    void alarmRule()
    {
        QFETCH(bool, alarm);
        QFETCH(bool, sound);
        // The sound file does not exist, so with both switches on a message appears. It is not
        // modal, does not hold up the test and is closed in cleanup().
        open({"AlarmPov=" + Bool(alarm), "AlarmPlay=" + Bool(sound), "AlarmFile=/nikde/nic.wav"});
        verifyAlarmControls(alarm, sound);
        dialog->Controls().CH6.click();
        verifyAlarmControls(!alarm, sound);
        // toggle() works on a disabled check box, whereas click() does nothing there. This is
        // needed in the rows that start with the alarm on, where the click on CH6 has just
        // disabled CH7.
        dialog->Controls().CH7.toggle();
        verifyAlarmControls(!alarm, !sound);
    }

    // The regular alarm's row: "Budit pravidelně" follows "Povoleno", the days
    // follow both.
    void regularRule_data()
    {
        // The days are seven digits from Monday to Sunday: 1111100 is the working week, 0000011
        // the weekend. An empty text means an alarm that is not regular.
        QTest::addColumn<bool>("alarm");
        QTest::addColumn<QString>("days");
        QTest::newRow("off, one-shot") << false << "";
        QTest::newRow("off, regular") << false << "1111100";
        QTest::newRow("on, one-shot") << true << "";
        QTest::newRow("on, regular") << true << "0000011";
    }

    void regularRule()
    {
        QFETCH(bool, alarm);
        QFETCH(QString, days);
        open({"AlarmPov=" + Bool(alarm), "AlarmDny=" + days});
        SettingsControls &c = dialog->Controls();
        // A failed check returns from the lambda only, so the test goes on to its next step. Its
        // parameters hide the variables of the same name outside, which lets the test pass the
        // inverted values.
        const auto verify = [&c](bool alarm, bool regular) {
            QCOMPARE(c.CH9.isEnabled(), alarm);
            QCOMPARE(c.CH9.isChecked(), regular);
            for (const QCheckBox &day : c.Dny)
                QVERIFY2(day.isEnabled() == (alarm && regular), qPrintable(day.objectName()));
        };
        const bool regular = !days.isEmpty();
        verify(alarm, regular);
        // The size is tested before the digit is read, so the empty text of a one-shot alarm is
        // not indexed and each day counts as unchecked.
        for (int day = 0; day < 7; ++day)
            QCOMPARE(c.Dny[day].isChecked(), day < days.size() && days[day] == u'1');
        // CH9 is disabled while the alarm is off, so it is switched with toggle(), which a click
        // could not do. CH6 is always enabled here and can be clicked.
        c.CH9.toggle();
        verify(alarm, !regular);
        c.CH6.click();
        verify(!alarm, !regular);
    }

    // What OK writes for the row: the days while "Budit pravidelně" is
    // checked, nothing otherwise.
    void regularDaysSaved_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("toggleRegular");
        QTest::addColumn<QList<int>>("toggleDays");
        QTest::addColumn<QString>("written");
        QTest::newRow("one-shot kept") << "" << false << QList<int>{} << "";
        // Indices 0 to 4 set the first five digits, giving 1111100. In the last row the days
        // remain checked but CH9 is off, and an empty text is written.
        QTest::newRow("made regular") << "" << true << QList{0, 1, 2, 3, 4} << "1111100";
        QTest::newRow("regular kept") << "1010100" << false << QList<int>{} << "1010100";
        QTest::newRow("a day more") << "1111100" << false << QList{5} << "1111110";
        QTest::newRow("made one-shot") << "1111100" << true << QList<int>{} << "";
    }

    void regularDaysSaved()
    {
        QFETCH(QString, stored);
        QFETCH(bool, toggleRegular);
        QFETCH(QList<int>, toggleDays);
        QFETCH(QString, written);
        open({"AlarmPov=1", "AlarmDny=" + stored});
        SettingsControls &c = dialog->Controls();
        // Must come before the days: their boxes are disabled until CH9 is checked, and a click on
        // a disabled box has no effect.
        if (toggleRegular)
            c.CH9.click();
        for (int day : toggleDays)
            c.Dny[day].click();
        c.Button1.click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(folder->value("AlarmDny"), written);
        QVERIFY(boxes->texts().isEmpty());
    }

    void regularOfNoDayIsRefused()
    {
        open({"AlarmPov=1", "AlarmHod=6"});
        const QByteArray before = fileBytes();
        SettingsControls &c = dialog->Controls();
        c.CH9.click();
        // A second, valid change goes along with the faulty one, so the comparison below shows
        // that OK writes all or nothing. Once Sunday is checked, the next OK saves both.
        c.AH.setEditText("07");
        c.Button1.click();
        QCOMPARE(boxes->texts(), QStringList{"Vyberte alespoň jeden den."});
        QVERIFY(dialog->isVisible());
        QCOMPARE(fileBytes(), before);
        c.Dny[6].click();
        c.Button1.click();
        QVERIFY(dialog->isHidden());
        QCOMPARE(folder->value("AlarmDny"), "0000001");
        QCOMPARE(folder->value("AlarmHod"), "07");
    }

    // A malformed value is the one-shot alarm: shown once, every other control loaded.
    void malformedDaysCostOnlyTheirKey_data()
    {
        QTest::addColumn<QString>("days");
        // Three ways to be wrong: seven digits that choose no day, one digit too few, and text
        // that is no row of digits.
        QTest::newRow("no day") << "0000000";
        QTest::newRow("six") << "111110";
        QTest::newRow("names") << "Po-Pa,x";
    }

    void malformedDaysCostOnlyTheirKey()
    {
        QFETCH(QString, days);
        open({"AlarmPov=1", "AlarmHod=6", "AlarmDny=" + days, "Zdrimnout=8"});
        // Loads the same bad value once more, and still just one message may be open afterwards.
        reopen();
        // The message stays open without being modal, hence OpenBoxTexts() here. The remaining
        // checks show that the keys before and after the bad one were loaded.
        QCOMPARE(OpenBoxTexts(), QStringList{"AlarmDny=" + days + " v souboru nastavení " + SettingsPath
                                             + " není platná volba dnů budíku: budík zvoní v kterýkoli den."});
        SettingsControls &c = dialog->Controls();
        QVERIFY(!c.CH9.isChecked());
        for (const QCheckBox &day : c.Dny)
            QVERIFY(!day.isChecked());
        QVERIFY(c.CH6.isChecked());
        QCOMPARE(c.AH.currentText(), "06");
        QCOMPARE(c.cZdrimnout.currentText(), "8");
    }

    void translucencyFollowsCheckBox()
    {
        open({"PruhlednostVal=120"});
        QVERIFY(!window->AlphaBlend());
        dialog->Controls().CH8.click();
        QVERIFY(dialog->Controls().sPruhlednost.isEnabled());
        QVERIFY(dialog->Controls().lPruhlednost.isEnabled());
        QVERIFY(window->AlphaBlend());
        // Opacity runs from 0 to 1 in Qt and from 0 to 255 in the setting, so 120 becomes about
        // 0.47. With the box unchecked the window is fully opaque although the slider still holds
        // 120.
        QCOMPARE(window->windowOpacity(), 120 / 255.0);
        dialog->Controls().CH8.click();
        QVERIFY(!dialog->Controls().sPruhlednost.isEnabled());
        QVERIFY(!dialog->Controls().lPruhlednost.isEnabled());
        QVERIFY(!window->AlphaBlend());
        QCOMPARE(window->windowOpacity(), 1.0);
    }

    // Opened modally as the main window's settings command does, which
    // re-reads the file afterwards whatever closed the dialog.
    void sliderActsAtOnceAndLeavingWithoutOkRestores_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Storno") << "Storno";
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("close button") << "close";
    }

    void sliderActsAtOnceAndLeavingWithoutOkRestores()
    {
        QFETCH(QString, how);
        start({"Pruhlednost=1", "PruhlednostVal=200"});
        const QByteArray before = fileBytes();
        int opacityWhileOpen = -1;
        QString labelWhileOpen;
        // exec() below does not return until the dialog closes, so the test's steps run in this
        // handler, which is called for the open modal window.
        boxes = std::make_unique<ModalAnswerer>([&](QWidget *modal) {
            // The handler can be called again before the dialog is gone. The variable starts at -1
            // and no longer does once the slider has acted, so the steps run once.
            if (modal != dialog.get() || opacityWhileOpen >= 0)
                return;
            dialog->Controls().sPruhlednost.setValue(100);
            opacityWhileOpen = window->AlphaBlendValue();
            labelWhileOpen = dialog->Controls().lPruhlednost.text();
            if (how == "Storno")
                dialog->Controls().Button2.click();
            else if (how == "Escape")
                QTest::keyClick(dialog.get(), Qt::Key_Escape);
            else
                dialog->close();
        });
        QCOMPARE(dialog->exec(), int(QDialog::Rejected));
        // Stands in for what the main window does after the dialog: the redraw reads the file,
        // where the opacity is still 200, and so undoes the slider's 100.
        window->Nakresli_Hodiny();
        QCOMPARE(opacityWhileOpen, 100);
        QCOMPARE(labelWhileOpen, "100");
        QCOMPARE(window->AlphaBlendValue(), 200);
        QCOMPARE(fileBytes(), before);
    }

    void labelsFollowScrollBars_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("position");
        QTest::newRow("interval") << "pInt" << "lInt" << 250;
        QTest::newRow("inset") << "sPismo" << "lPismo" << 77;
        QTest::newRow("opacity") << "sPruhlednost" << "lPruhlednost" << 13;
    }

    void labelsFollowScrollBars()
    {
        QFETCH(QString, bar);
        QFETCH(QString, label);
        QFETCH(int, position);
        // Style 3 and translucency enable the inset and opacity bars. The three positions lie
        // within their bars' ranges, so none is moved to an end before the label shows it.
        open({"Cifernik=3", "Pruhlednost=1"});
        dialog->findChild<QScrollBar *>(bar)->setValue(position);
        QCOMPARE(dialog->findChild<QLabel *>(label)->text(), QString::number(position));
    }

    void opacitySliderActsOnMainWindow()
    {
        open({"Pruhlednost=1", "PruhlednostVal=200"});
        // Acts as one press on the slider's step button, from 200 to 199, so the window must
        // follow a single step and not just a value set from code.
        dialog->Controls().sPruhlednost.triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(window->AlphaBlendValue(), 199);
        QCOMPARE(window->windowOpacity(), 199 / 255.0);
        QCOMPARE(dialog->Controls().lPruhlednost.text(), "199");
    }

    void previewFollowsFontSizeAndDialColour()
    {
        // Style 1 keeps the font and size boxes enabled; with style 0 the keys sent by ChooseEntry
        // and TypeOver would not reach them.
        open({"Cifernik=1", "Font=Liberation Sans", "FontSize=10"});
        QCOMPARE(dialog->Controls().lNahled.font().family(), "Liberation Sans");
        QCOMPARE(dialog->Controls().lNahled.font().pointSize(), 10);
        ChooseEntry(dialog->Controls().cFontSize, "28");
        QCOMPARE(dialog->Controls().lNahled.font().pointSize(), 28);
        TypeOver(dialog->Controls().cFont, "DejaVu Serif");
        QCOMPARE(dialog->Controls().lNahled.font().family(), "DejaVu Serif");
        // The preview takes its text colour from the dial colour, so clRed must appear as the
        // label's WindowText.
        ChooseEntry(dialog->Controls().ColorBox1, "clRed");
        QCOMPARE(dialog->Controls().lNahled.palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QVERIFY(boxes->texts().isEmpty());
    }

    // Each colour is shown by a swatch; a system colour's follows the desktop's palette.
    void colourSwatchesFollowThePalette()
    {
        open();
        ColorBox &box = dialog->Controls().ColorBox1;
        const auto swatch = [&box](const char *name) {
            // Draws the entry's icon at the size the list uses and reads its middle pixel, which
            // keeps clear of a frame around the swatch.
            const QIcon icon = box.itemIcon(box.findText(QLatin1String(name)));
            return icon.pixmap(box.iconSize()).toImage().pixelColor(box.iconSize().width() / 2, box.iconSize().height() / 2);
        };
        QCOMPARE(swatch("clRed"), QColor(255, 0, 0));
        QCOMPARE(swatch("clBtnFace"), box.palette().color(QPalette::Active, QPalette::Button));
        QPalette desktop = box.palette();
        desktop.setColor(QPalette::Button, QColor(0x12, 0x34, 0x56));
        // Changing the palette while the dialog is open must repaint clBtnFace, which follows the
        // Button role, and must leave a fixed colour such as clRed alone.
        box.setPalette(desktop);
        QCOMPARE(swatch("clBtnFace"), QColor(0x12, 0x34, 0x56));
        QCOMPARE(swatch("clRed"), QColor(255, 0, 0));
    }

    // As in a spin box, what is no number is not typed at all, without a
    // word; the preview takes the new font name and keeps its size.
    void sizeThatIsNoNumberIsRefusedQuietly()
    {
        open({"Cifernik=1", "Font=Liberation Sans", "FontSize=10", "BarvaCif=clBlue"});
        dialog->Controls().cFont.setEditText("DejaVu Serif");
        // The 1 is accepted and the a is not, so the box holds "1" and the preview goes to 1
        // point.
        TypeOver(dialog->Controls().cFontSize, "1a");
        QCOMPARE(dialog->Controls().cFontSize.currentText(), "1");
        QCOMPARE(dialog->Controls().lNahled.font().family(), "DejaVu Serif");
        QCOMPARE(dialog->Controls().lNahled.font().pointSize(), 1);
        dialog->Controls().cFont.setEditText("Liberation Mono");
        dialog->Controls().ColorBox1.SetValue(0x000000FF);
        // The b is refused, then Backspace removes the 1 and leaves the box empty. An empty size
        // is no number either, so the preview stays at 1 point while it still takes the new font
        // and colour.
        QTest::keyClicks(dialog->Controls().cFontSize.lineEdit(), "b");
        QTest::keyClick(dialog->Controls().cFontSize.lineEdit(), Qt::Key_Backspace);
        QCOMPARE(dialog->Controls().cFontSize.currentText(), "");
        QCOMPARE(dialog->Controls().lNahled.font().family(), "Liberation Mono");
        QCOMPARE(dialog->Controls().lNahled.font().pointSize(), 1);
        QCOMPARE(dialog->Controls().lNahled.palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QVERIFY(boxes->texts().isEmpty());
    }

    void scrollBarsMoveFromTheKeyboard_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::newRow("transparency") << "sPruhlednost";
        QTest::newRow("interval") << "pInt";
        QTest::newRow("numerals") << "sPismo";
    }

    void scrollBarsMoveFromTheKeyboard()
    {
        QFETCH(QString, bar);
        open({"Cifernik=1", "Pruhlednost=1", "PruhlednostVal=50"});
        QScrollBar *scroll = dialog->findChild<QScrollBar *>(bar);
        QVERIFY(scroll);
        // A QScrollBar takes no focus by default, so the dialog has to give its bars a policy that
        // lets the Tab key reach them.
        QVERIFY(scroll->focusPolicy() & Qt::TabFocus);
        // Style 1 leaves the inset bar disabled, and a disabled widget gets no keys. Starting
        // halfway, at 60 for the inset's 20 to 100, leaves room for a page step.
        scroll->setEnabled(true);
        scroll->setValue((scroll->minimum() + scroll->maximum()) / 2);
        const int before = scroll->value();
        scroll->setFocus();
        QTest::keyClick(scroll, Qt::Key_PageDown);
        QVERIFY(scroll->value() > before);
    }

    void fontListHoldsEachFamilyOnceSorted()
    {
        open({"Font=Písmo které není"});
        // Fills the list a second time; if the old entries stayed, the check for names that come
        // twice would fail. The stored font is in no package, yet the box and the preview must
        // keep its name.
        reopen();
        VerifyFontList(dialog->Controls().cFont);
        QVERIFY(dialog->Controls().cFont.count() > 0);
        QCOMPARE(dialog->Controls().cFont.currentText(), "Písmo které není");
        QCOMPARE(dialog->Controls().lNahled.font().family(), "Písmo které není");
    }

    void alarmTimeShowsTwoDigits()
    {
        open({"AlarmHod=10", "AlarmMin=10", "AlarmSec=9"});
        QCOMPARE(dialog->Controls().AH.currentText(), "10");
        QCOMPARE(dialog->Controls().AM.currentText(), "10");
        QCOMPARE(dialog->Controls().AS.currentText(), "09");
    }

    void timeNoNumberKeepsTextAndLoadingGoesOn()
    {
        // The unreadable hour comes first, and the settings after it belong to other controls and
        // pages. Their checks prove that loading did not stop at 7h.
        open({"AlarmHod=7h", "AlarmMin=7", "PruhlednostVal=99", "Cifernik=3", "Font=Liberation Serif",
              "AlarmPov=1"});
        QCOMPARE(dialog->Controls().AH.currentText(), "7h");
        QCOMPARE(dialog->Controls().AM.currentText(), "07");
        QCOMPARE(dialog->Controls().lPruhlednost.text(), "99");
        QVERIFY(dialog->Controls().lPismo.isEnabled());
        QCOMPARE(dialog->Controls().lNahled.font().family(), "Liberation Serif");
        QVERIFY(dialog->Controls().tAlarmText.isEnabled());
        VerifyFontList(dialog->Controls().cFont);
        QVERIFY(boxes->texts().isEmpty());
    }

    // A bad colour costs only its own key: shown once, the default chosen,
    // every other control loaded.
    void colourErrorCostsOnlyItsKey()
    {
        open();
        // Written while the dialog is open, so that the two reopenings, and not the start, meet
        // the bad colour. Both load it, but one message is expected.
        folder->writeSettings({"Cifernik=2", "BarvaHod=255", "BarvaMin=black", "Velikost=1", "AlarmPov=1",
                               "PruhlednostVal=50"});
        reopen();
        reopen();
        QCOMPARE(OpenBoxTexts(), QStringList{"BarvaMin=black v souboru nastavení " + SettingsPath
                                             + " není platná barva („black“ není platné celé číslo): platí výchozí barva."});
        QCOMPARE(dialog->Controls().CH2.ItemIndex(), 2);
        // BarvaHod=255 is a valid number, 0x000000FF, and is taken as it is. BarvaMin=black is
        // neither a number nor a listed name, so the default 0x0000FFFF applies.
        QCOMPARE(dialog->Controls().ColorBox2.Value(), 255);
        QCOMPARE(dialog->Controls().ColorBox3.Value(), 0x0000FFFF);
        QVERIFY(dialog->Controls().CH3.isChecked());
        QVERIFY(dialog->Controls().CH6.isChecked());
        QCOMPARE(dialog->Controls().sPruhlednost.value(), 50);
        QVERIFY(dialog->Controls().cFont.isEnabled());
    }

    // Only opening loads: what interrupts the open dialog leaves the user's
    // unsaved edits in place.
    void activationKeepsUnsavedEdits_data()
    {
        QTest::addColumn<QString>("interruption");
        QTest::addColumn<bool>("kept");
        QTest::newRow("another window") << "window" << true;
        QTest::newRow("file chooser") << "chooser" << true;
        QTest::newRow("error box") << "error" << true;
        QTest::newRow("closed and opened again") << "reopen" << false;
    }

    void activationKeepsUnsavedEdits()
    {
        QFETCH(QString, interruption);
        QFETCH(bool, kept);
        open({"OnTop=0", "Cifernik=1"});
        // The dialog must really be active first; otherwise the interruption would not take
        // activation away and the second activation would prove nothing.
        activateAgain();
        dialog->Controls().CH1.click();

        if (interruption == "window") {
            // Lives to the end of this branch only, so it is gone again when the dialog is
            // activated below.
            QWidget other;
            other.show();
            other.activateWindow();
            QTRY_VERIFY(other.isActiveWindow());
        } else if (interruption == "chooser") {
            dialog->Select_Wave();
        } else if (interruption == "error") {
            // RunHandler turns the exception into an error box, which the answerer closes. The box
            // ends the text with a full stop.
            RunHandler([] { throw AppError("Zkouška"); });
            QCOMPARE(boxes->texts().last(), "Zkouška.");
        } else {
            // Closed, the main window active meanwhile, and opened again from it.
            dialog->hide();
            window->show();
            window->activateWindow();
            QTRY_VERIFY(window->isActiveWindow());
            dialog->show();
        }
        activateAgain();

        // After a reopening the box shows OnTop=0 from the file again, because the click was not
        // saved.
        QCOMPARE(dialog->Controls().CH1.isChecked(), kept);
    }

    void storedSoundOpensWhenAlarmAndSoundAreOn_data()
    {
        QTest::addColumn<bool>("alarm");
        QTest::addColumn<bool>("sound");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("error"); // why the error box says it cannot play; empty: no box
        QTest::newRow("alarm and sound") << true << true << "zvuk.wav" << true << "";
        QTest::newRow("no sound") << true << false << "zvuk.wav" << false << "";
        QTest::newRow("no alarm") << false << true << "zvuk.wav" << false << "";
        QTest::newRow("missing file") << true << true << "chybi.wav" << false << "soubor neexistuje";
        QTest::newRow("folder") << true << true << "slozka" << false << "je to složka, ne soubor";
        QTest::newRow("missing file, no sound") << true << false << "chybi.wav" << false << "";
    }

    void storedSoundOpensWhenAlarmAndSoundAreOn()
    {
        QFETCH(bool, alarm);
        QFETCH(bool, sound);
        QFETCH(QString, file);
        QFETCH(bool, opened);
        QFETCH(QString, error);
        // Made before open(), since the sound and the folder must exist when the program starts,
        // and path() needs the folder.
        folder = std::make_unique<TestProgramFolder>();
        WriteWav(path("zvuk.wav"));
        QVERIFY(QDir().mkdir(path("slozka")));
        open({"AlarmPov=" + Bool(alarm), "AlarmPlay=" + Bool(sound), "AlarmFile=" + path(file)});
        // The player opens files asynchronously; before it has finished, isOpen() says nothing
        // about the outcome.
        QTRY_VERIFY(!dialog->MP1.isOpening());
        QCOMPARE(dialog->MP1.isOpen(), opened);
        // A stored sound that did not open leaves no file name in the player or in the chooser.
        QCOMPARE(dialog->MP1.fileName(), opened ? path(file) : QString());
        QCOMPARE(dialog->OpenDialog1.FileName, opened ? path(file) : QString());
        QVERIFY(boxes->texts().isEmpty());
        const QStringList told = error.isEmpty() ? QStringList{}
                                                 : QStringList{"Zvuk budíku " + path(file) + " nelze přehrát (" + error
                                                               + "): místo něj zazní budík zvukového motivu."};
        // The message must be open but not modal, so that it does not stop the program's start,
        // and boxes->texts() has to stay empty.
        QCOMPARE(OpenBoxTexts(), told);
        for (QMessageBox *box : ErrorBoxes())
            QVERIFY(!box->isModal());
        reopen(); // opened again, the file as it was: told no more
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QCOMPARE(OpenBoxTexts(), told);
    }

    // Created, the dialog has no controls yet, but the player stands ready on
    // the stored sound and the main window keeps its own opacity. The first
    // opening makes the controls and loads them.
    void controlsWaitForTheFirstOpening()
    {
        folder = std::make_unique<TestProgramFolder>();
        WriteWav(path("zvuk.wav"));
        start({"AlarmPov=1", "AlarmPlay=1", "AlarmFile=" + path("zvuk.wav"), "Pruhlednost=1",
               "PruhlednostVal=300"});
        QVERIFY(dialog->findChildren<QLineEdit *>().isEmpty());
        QVERIFY(dialog->findChildren<QComboBox *>().isEmpty());
        QTRY_VERIFY(dialog->MP1.isOpen());
        QCOMPARE(dialog->OpenDialog1.FileName, path("zvuk.wav"));
        // The stored 300 is beyond the range and counts as 255. The later checks show that loading
        // the slider gives the same value and does not disturb the window.
        QCOMPARE(window->AlphaBlendValue(), 255);

        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("tFileName"))->text(), path("zvuk.wav"));
        QCOMPARE(dialog->Controls().sPruhlednost.value(), 255);
        QCOMPARE(window->AlphaBlendValue(), 255);
        QVERIFY(dialog->MP1.isEnabled());
        // The player sits on the alarm page, and a widget on a hidden page is not visible even
        // when the dialog is.
        dialog->Controls().PageControl1.setCurrentIndex(4);
        QVERIFY(dialog->MP1.isVisible());
        QVERIFY(boxes->texts().isEmpty());
    }

    // The refusal names the file and the alarm, comes once the player has
    // answered, and waits for no answer of its own; the dialog loads whole.
    void storedSoundThatIsNoSoundIsShownAsError()
    {
        folder = std::make_unique<TestProgramFolder>();
        // Named .wav but holding text, so the refusal can come only from the content, after the
        // player has looked at it.
        WriteText(path("text.wav"));
        open({"AlarmPov=1", "AlarmPlay=1", "AlarmFile=" + path("text.wav"), "Font=Liberation Serif"});
        QVERIFY(dialog->Controls().cFont.count() > 0);
        // The dialog is already loaded at this point; the message follows later, so the test polls
        // for it.
        QTRY_COMPARE(ErrorBoxes().size(), 1);
        const QString text = ErrorBoxes().constFirst()->text();
        QCOMPARE(text, "Zvuk budíku " + path("text.wav")
                           + " nelze přehrát (soubor není zvuk ve známém formátu): místo něj zazní budík zvukového motivu.");
        QVERIFY(!dialog->MP1.isOpen());
        QVERIFY(boxes->texts().isEmpty());
    }

    void choosingSound_data()
    {
        QTest::addColumn<QString>("chosen"); // empty: the chooser is cancelled
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("opened");
        QTest::newRow("cancelled") << "" << "zvuk.wav" << true;
        QTest::newRow("sound") << "jiny.wav" << "jiny.wav" << true;
        QTest::newRow("no sound") << "text.txt" << "text.txt" << false;
    }

    void choosingSound()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, field);
        QFETCH(bool, opened);
        folder = std::make_unique<TestProgramFolder>();
        WriteWav(path("zvuk.wav"));
        WriteWav(path("jiny.wav"));
        WriteText(path("text.txt"));
        open({"AlarmPov=1", "AlarmPlay=1", "AlarmFile=" + path("zvuk.wav")});
        QString startedAt;
        boxes = std::make_unique<ModalAnswerer>([&](QWidget *modal) {
            auto *chooser = qobject_cast<QFileDialog *>(modal);
            if (!chooser) {
                modal->close();
                return;
            }
            // The chooser fills its folder view on a thread; like its user,
            // type the file's name once the view lists it, and press Open
            // once the chooser takes that file as the chosen one. (selectFile
            // leaves the name field alone while it has the focus.)
            if (!listsFile(chooser, chosen.isEmpty() ? QStringLiteral("zvuk.wav") : chosen))
                return;
            // Remembers which file the chooser proposed before anything was typed. It should be
            // the sound that is stored now, also in the row that cancels.
            if (startedAt.isEmpty())
                startedAt = chooser->selectedFiles().value(0);
            if (chosen.isEmpty()) {
                chooser->reject();
                return;
            }
            chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(chosen);
            // Reading the selection back makes sure that the typed name has arrived; accepting too
            // early could take the earlier file.
            if (chooser->selectedFiles() != QStringList{path(chosen)})
                return; // not taken yet: again at the next look
            // accept() is protected in QFileDialog but public in QDialog. The function is virtual,
            // so the file dialog's own version still runs.
            static_cast<QDialog *>(chooser)->accept(); // as the chooser's Open button does
        });
        dialog->Controls().Button3.click();
        QCOMPARE(startedAt, path("zvuk.wav"));
        QCOMPARE(dialog->Controls().tFileName.text(), path(field));
        QTRY_VERIFY(!dialog->MP1.isOpening());
        QCOMPARE(dialog->MP1.isOpen(), opened);
        // Unlike a stored sound that fails to load, a file the user picked keeps its name in the
        // player even when it could not be opened.
        QCOMPARE(dialog->MP1.fileName(), path(field));
        // A file the player refuses is reported once the player has answered.
        QTRY_COMPARE(ErrorBoxes().size(), opened ? 0 : 1);
        QVERIFY(opened || ErrorBoxes().constFirst()->text().startsWith("Zvuk budíku " + path(field) + " nelze přehrát ("));
    }

    // An open list highlights the entry of the box's value, none when no entry
    // has it; in Czech the lengths show the decimal comma, as the box does.
    void listHighlightsTheBoxValue_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("highlighted");
        QTest::newRow("C font size") << "C" << "cFontSize" << "16" << "16";
        QTest::newRow("C font size not listed") << "C" << "cFontSize" << "17" << "";
        // The entry is found by value, not by text: 0.5 matches 0.50 and minute 5 matches 05. A
        // point is understood under the Czech comma too, so 0.75 finds 0,75.
        QTest::newRow("C length as written") << "C" << "HR2" << "0.5" << "0.50";
        QTest::newRow("C length listed") << "C" << "MR2" << "0.75" << "0.75";
        QTest::newRow("C length not listed") << "C" << "SR2" << "0.77" << "";
        QTest::newRow("C minute unpadded") << "C" << "AM" << "5" << "05";
        QTest::newRow("C no number") << "C" << "cKolecka" << "abc" << "";
        QTest::newRow("cs font size") << "cs_CZ" << "cFontSize" << "16" << "16";
        QTest::newRow("cs length with comma") << "cs_CZ" << "HR2" << "0,5" << "0,50";
        QTest::newRow("cs length with point") << "cs_CZ" << "MR2" << "0.75" << "0,75";
        QTest::newRow("cs whole length") << "cs_CZ" << "SR2" << "1" << "1,00";
        QTest::newRow("cs length not listed") << "cs_CZ" << "SR2" << "0,77" << "";
    }

    void listHighlightsTheBoxValue()
    {
        QFETCH(QString, locale);
        QFETCH(QString, list);
        QFETCH(QString, text);
        QFETCH(QString, highlighted);
        start();
        // The program takes it from the locale as it starts, before the dialog's controls.
        TakeDecimalSeparatorFrom(QLocale(locale));
        // The separator is shared by the whole program, and a failed check leaves the function at
        // once. The guard puts it back in either case, so later tests are not affected.
        const auto restore = qScopeGuard([] { TakeDecimalSeparatorFrom(QLocale::system()); });
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        dialog->Controls();
        auto *box = dialog->findChild<EditableList *>(list);
        QVERIFY(box);
        box->setEditText(text);
        box->showPopup();
        // Declared after the other guard, so it runs first: the list is closed before the
        // separator changes back.
        const auto hide = qScopeGuard([box] { box->hidePopup(); });
        const QModelIndex current = box->view()->currentIndex();
        QCOMPARE(current.isValid() ? current.data().toString() : QString(), highlighted);
        // Both the current index and the selection are checked, since a view can have one without
        // the other. The last check makes sure that highlighting did not replace the box's own
        // text.
        QCOMPARE(box->view()->selectionModel()->selectedIndexes().size(), highlighted.isEmpty() ? 0 : 1);
        QCOMPARE(box->currentText(), text);
    }

    void playerButtonsDoNothingWhileNothingIsOpen()
    {
        // Alarm and sound are on, so the player is enabled, but the file does not exist and
        // nothing is open. Play must then do nothing and raise no modal box.
        open({"AlarmPov=1", "AlarmPlay=1", "AlarmFile=" + QStringLiteral("/nikde/zvuk.wav")});
        QVERIFY(dialog->MP1.isEnabled());
        dialog->MP1.PlayButton.click();
        QVERIFY(!dialog->MP1.isPlaying());
        QVERIFY(boxes->texts().isEmpty());
    }
};

// GStreamer and the sound server keep caches and sockets under HOME and
// XDG_RUNTIME_DIR: both point at a folder of this run.
int main(int argc, char *argv[])
{
    // Declared before the application, so the folder is removed only after the application has
    // gone. The variables are set before QApplication is made, because libraries may read them as
    // they start.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    TestSettingsDialog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingsdialog.moc"
