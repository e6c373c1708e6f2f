#include "about/HelpAndWeb.h"
#include "about/WebAddress.h"
#include "mainwindow/ProgramFiles.h"
#include "UrlRecorder.h"
#include "../support/ErrorBoxes.h"
#include "../support/ModalAnswerer.h"
#include "../support/ProgramFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>

namespace {

// Without 'permissions' the file keeps the mode the system gave it; a script that is to be started
// needs them passed. A failing QVERIFY here marks the test as failed but returns from this helper
// only, so the calling test still runs on.
void WriteFile(const QString &path, const QByteArray &bytes, QFile::Permissions permissions = {})
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    if (permissions.toInt() != 0)
        QVERIFY(file.setPermissions(permissions));
}

// A stand-in "WebBrowser.exe" that writes the number of its arguments, then the
// arguments, one a line, to 'record'; the record appears whole or not at all.
QByteArray RecordingBrowser(const QString &record)
{
    // "$#" comes first so that a start without arguments still leaves a trace, the line "0". The
    // text goes to a ".part" file in the same folder and is then renamed, so whoever waits for
    // 'record' to exist can read it at once.
    return "#!/bin/sh\n"
           "printf '%s\\n' \"$#\" \"$@\" > '" + record.toUtf8() + ".part'\n"
           "mv '" + record.toUtf8() + ".part' '" + record.toUtf8() + "'\n";
}

// A file that cannot be opened reads as empty, so a comparison with expected bytes fails instead
// of the test stopping here.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestHelpAndWeb : public QObject
{
    Q_OBJECT

private slots:
    void missingHelpWarnsAndOpensNothing()
    {
        TestProgramFolder folder;
        UrlRecorder viewer;
        QList<QMessageBox::StandardButtons> buttons;
        // The buttons are read inside the callback, while the box is still open; closing it then
        // lets the call under test go on.
        ModalAnswerer answerer([&buttons](QWidget *modal) {
            buttons << qobject_cast<QMessageBox *>(modal)->standardButtons();
            modal->close();
        });
        OpenHelpDocument(nullptr, folder.path());
        QCOMPARE(answerer.texts(), QStringList{QStringLiteral("Soubor Help.pdf nebyl nalezen.")});
        QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Nápověda")});
        QCOMPARE(answerer.icons(), QList<QMessageBox::Icon>{QMessageBox::Warning});
        QCOMPARE(buttons, QList<QMessageBox::StandardButtons>{QMessageBox::Ok});
        // Waits for started openers to end before reading the record, so an opener started by
        // mistake would be seen here too.
        QCOMPARE(viewer.opened(), QList<QUrl>{});
    }

    void presentHelpGoesToTheViewer()
    {
        TestProgramFolder folder;
        const QString help = QDir(folder.path()).filePath(QStringLiteral("Help.pdf"));
        WriteFile(help, "%PDF-1.4\n");
        UrlRecorder viewer;
        ModalAnswerer answerer;
        OpenHelpDocument(nullptr, folder.path());
        QCOMPARE(viewer.opened(), QList<QUrl>{QUrl::fromLocalFile(help)});
        QCOMPARE(answerer.count(), 0);
        QCOMPARE(OpenBoxTexts(), QStringList{});
    }

    // Rows shared by the two tests of a failing opener. In the first an opener is found but exits
    // with 3; in the second the PATH holds just an empty folder, so nothing can be started. Both
    // must lead to the same message. The enum travels as an int and is cast back in the tests.
    void openerFaults_data()
    {
        QTest::addColumn<int>("opener");
        QTest::newRow("opener ends with an error") << int(UrlRecorder::Fails);
        QTest::newRow("no opener") << int(UrlRecorder::Missing);
    }

    // Told without waiting for an answer: the clock and its alarm go on meanwhile.
    void helpThatNothingOpensIsReported_data() { openerFaults_data(); }
    void helpThatNothingOpensIsReported()
    {
        QFETCH(int, opener);
        TestProgramFolder folder;
        const QString help = QDir(folder.path()).filePath(QStringLiteral("Help.pdf"));
        WriteFile(help, "%PDF-1.4\n");
        UrlRecorder viewer{UrlRecorder::Opener(opener)};
        ModalAnswerer answerer;
        OpenHelpDocument(nullptr, folder.path());
        // Polled, because the failure may become known after the call has returned.
        QTRY_COMPARE(OpenBoxTexts(), QStringList{"Nápovědu " + help + " se nepodařilo otevřít: v systému není "
                                                 "program, který by ji ukázal."});
        QCOMPARE(ErrorBoxes().constFirst()->windowTitle(), QStringLiteral("Tikotron"));
        QCOMPARE(ErrorBoxes().constFirst()->icon(), QMessageBox::Critical);
        QCOMPARE(answerer.count(), 0);
        // The boxes stay open until closed, and other tests here expect no open box.
        CloseErrorBoxes();
    }

    void addressThatNoBrowserTakesIsReported_data() { openerFaults_data(); }
    void addressThatNoBrowserTakesIsReported()
    {
        QFETCH(int, opener);
        TestProgramFolder folder;
        SettingsFile->WriteString(QStringLiteral("WEB"), QStringLiteral("Home"), QStringLiteral("www.example.cz/a"));
        UrlRecorder browser{UrlRecorder::Opener(opener)};
        ModalAnswerer answerer;
        OpenHomePage(nullptr, folder.path());
        QTRY_COMPARE(OpenBoxTexts(), QStringList{QStringLiteral("Adresu http://www.example.cz/a se nepodařilo "
                                                                "otevřít: žádný prohlížeč ji nepřevzal.")});
        QCOMPARE(ErrorBoxes().constFirst()->windowTitle(), QStringLiteral("Tikotron"));
        QCOMPARE(ErrorBoxes().constFirst()->icon(), QMessageBox::Critical);
        QCOMPARE(answerer.count(), 0);
        CloseErrorBoxes();
    }

    // An opener that runs the viewer until it ends has opened the document:
    // nothing waits for it, and past the opener's time nothing is reported.
    void openerThatKeepsRunningHasOpened()
    {
        TestProgramFolder folder;
        const QString help = QDir(folder.path()).filePath(QStringLiteral("Help.pdf"));
        WriteFile(help, "%PDF-1.4\n");
        UrlRecorder viewer(UrlRecorder::KeepsRunning);
        QElapsedTimer took;
        took.start();
        OpenHelpDocument(nullptr, folder.path());
        QVERIFY(took.elapsed() < 1000);
        // Here recorded() is needed rather than opened(): the latter waits for the openers to end,
        // which this one does not do by itself, and would fail after 20 seconds.
        QTRY_COMPARE(viewer.recorded(), QList<QUrl>{QUrl::fromLocalFile(help)});
        int ticks = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
        tick.start(100);
        QTest::qWait(int(DesktopOpener::Patience.count()) + 1000); // past the opener's time, which is under test
        // The wait lasts at least the extra 1000 ms, room for ten ticks of 100 ms whatever the
        // opener's time is. Fewer would mean that something held up the event loop.
        QVERIFY(ticks >= 10);
        // The viewer must still be running, or the missing error box below would prove nothing.
        // The recorder's destructor ends it afterwards.
        QCOMPARE(DesktopOpener::Running(), 1);
        QCOMPARE(OpenBoxTexts(), QStringList{});
    }

    // Uses the real folder of the built program instead of a temporary one, so it fails when the
    // build leaves Help.pdf out. The size is checked before front() is called, which needs a list
    // that is not empty, and the first bytes show that the file is a PDF.
    void buildPutsHelpBesideTheExecutable()
    {
        UrlRecorder viewer;
        ModalAnswerer answerer;
        OpenHelpDocument(nullptr, QStringLiteral(EXECUTABLE_FOLDER));
        QCOMPARE(answerer.count(), 0);
        QCOMPARE(viewer.opened().size(), 1);
        QVERIFY(ReadAll(viewer.opened().front().toLocalFile()).startsWith("%PDF-"));
    }

    void browserBesideTheProgramIsStartedWithoutArguments()
    {
        TestProgramFolder folder;
        // A home page is set so that the test can tell that it is not passed on: the browser's
        // record must still say 0 arguments.
        SettingsFile->WriteString(QStringLiteral("WEB"), QStringLiteral("Home"),
                                  QStringLiteral("https://example.org/"));
        const QString record = QDir(folder.path()).filePath(QStringLiteral("started.txt"));
        WriteFile(QDir(folder.path()).filePath(QStringLiteral("WebBrowser.exe")), RecordingBrowser(record),
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        UrlRecorder browser;
        ModalAnswerer answerer;
        OpenHomePage(nullptr, folder.path());
        // The browser script runs on its own, so its record is waited for. It finds mv through the
        // PATH, which this kind of recorder extends rather than replaces.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 20000);
        QCOMPARE(ReadAll(record), QByteArray("0\n"));
        QCOMPARE(browser.opened(), QList<QUrl>{});
        QCOMPARE(answerer.count(), 0);
    }

    void homePageGoesToTheBrowser_data()
    {
        QTest::addColumn<QString>("home"); // the "Home" value; null: no key
        QTest::addColumn<QUrl>("opened");
        // QString() is null, which the test takes as "write no key"; an empty string would be a
        // key with an empty value, and that is refused with a warning instead.
        QTest::newRow("built-in address") << QString() << QUrl(DefaultHomePage);
        QTest::newRow("Home key") << "https://example.org/tikotron" << QUrl("https://example.org/tikotron");
        QTest::newRow("http") << "http://example.org/a?b=1" << QUrl("http://example.org/a?b=1");
        QTest::newRow("no scheme") << "www.example.cz" << QUrl("http://www.example.cz");
    }

    void homePageGoesToTheBrowser()
    {
        QFETCH(QString, home);
        QFETCH(QUrl, opened);
        TestProgramFolder folder;
        if (!home.isNull())
            SettingsFile->WriteString(QStringLiteral("WEB"), QStringLiteral("Home"), home);
        UrlRecorder browser;
        ModalAnswerer answerer;
        OpenHomePage(nullptr, folder.path());
        QCOMPARE(browser.opened(), QList<QUrl>{opened});
        QCOMPARE(answerer.count(), 0);
        QCOMPARE(OpenBoxTexts(), QStringList{});
    }

    // Three kinds of refusal, each with its own text: an address with a scheme other than http or
    // https, text that is no valid web address, such as one with a space or markup, and an empty
    // value. The first two quote the value as it was entered.
    void otherAddressesAreRefusedWithAWarning_data()
    {
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("warning");
        QTest::newRow("local file") << "file:///etc/passwd"
                                    << "Adresa „file:///etc/passwd“ nevede na webovou stránku. "
                                       "Otevírám jen adresy začínající http:// nebo https://.";
        QTest::newRow("script") << "javascript:alert(1)"
                                << "Adresa „javascript:alert(1)“ nevede na webovou stránku. "
                                   "Otevírám jen adresy začínající http:// nebo https://.";
        QTest::newRow("command line") << "--new-window https://example.org"
                                      << "„--new-window https://example.org“ není platná webová adresa. "
                                         "Adresa musí obsahovat jméno serveru (například www.example.cz) a žádné mezery.";
        QTest::newRow("markup") << "<b>bold</b>"
                                << "„<b>bold</b>“ není platná webová adresa. "
                                   "Adresa musí obsahovat jméno serveru (například www.example.cz) a žádné mezery.";
        QTest::newRow("empty") << "" << "Adresa domovské stránky je prázdná.";
    }

    void otherAddressesAreRefusedWithAWarning()
    {
        QFETCH(QString, home);
        QFETCH(QString, warning);
        TestProgramFolder folder;
        // Written for the empty row as well: a key that is there but empty must not fall back to
        // the built-in address.
        SettingsFile->WriteString(QStringLiteral("WEB"), QStringLiteral("Home"), home);
        UrlRecorder browser;
        QList<Qt::TextFormat> formats;
        ModalAnswerer answerer([&formats](QWidget *modal) {
            formats << qobject_cast<QMessageBox *>(modal)->textFormat();
            modal->close();
        });
        OpenHomePage(nullptr, folder.path());
        QCOMPARE(browser.opened(), QList<QUrl>{});
        QCOMPARE(answerer.texts(), QStringList{warning});
        QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Web")});
        QCOMPARE(answerer.icons(), QList<QMessageBox::Icon>{QMessageBox::Warning});
        // The warning quotes text from the settings. As plain text the row with <b> shows its tags
        // as they are; a message box left to detect the format could render them as bold.
        QCOMPARE(formats, QList<Qt::TextFormat>{Qt::PlainText});
    }
};

// Supplies main() with the application object that the message boxes and timers need. The moc
// include below it is required because the class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestHelpAndWeb)
#include "tst_helpandweb.moc"
