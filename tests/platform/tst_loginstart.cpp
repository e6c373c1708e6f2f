/*
 * Checks the autostart entry that LoginStart writes, reads back and removes. Each test gets a
 * temporary home, with XDG_CONFIG_HOME and PATH pointed away from the user's own, so the real
 * login settings stay untouched. SwitchOn writes the entry, execLine reads its command, and IsOn
 * must answer from what the file says at that moment, including changes made behind its back.
 */
#include "platform/AppError.h"
#include "platform/LoginStart.h"
#include "../support/FileBytes.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestLoginStart : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;

    // An executable file named tikotron in a folder of that name under the test's folder.
    QString programIn(const QString &folder)
    {
        // The name may hold quotes, backslashes or spaces; they go into a real path, since the
        // program has to exist for the PATH cases. Needs the folder that init() makes.
        const QString path = home->filePath(folder + "/tikotron");
        QDir().mkpath(QFileInfo(path).path());
        putFile(path, "#!/bin/sh\n");
        // A search of the PATH passes over files that are not executable.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    // Turns a thrown AppError into its text, so a test can compare it; "no error" then shows up as
    // a plain mismatch when the action succeeds.
    template <typename Action>
    static QString errorOf(Action action)
    {
        try {
            action();
        } catch (const AppError &error) {
            return error.message();
        }
        return "no error";
    }

    // The first command line of the entry without its line feed, or an empty array when there is
    // none.
    static QByteArray execLine()
    {
        for (const QByteArray &line : contents(LoginStart::EntryPath()).split('\n'))
            if (line.startsWith("Exec="))
                return line;
        return {};
    }

private slots:
    // Runs before each test function and each data row, so no entry is left over from the one
    // before.
    void init()
    {
        home = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", home->filePath("config").toUtf8());
        // No folder of the test is on this PATH, so entries name the program by its full path
        // unless a test changes it.
        qputenv("PATH", "/usr/bin:/bin");
    }

    void offByDefault()
    {
        QVERIFY(!LoginStart(programIn("bin")).IsOn());
    }

    void entryStartsThisProgram_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("exec"); // after the test's folder
        QTest::newRow("plain") << "bin" << "/bin/tikotron";
        QTest::newRow("space") << "Moje hodiny" << "/Moje hodiny/tikotron\"";
        // Two layers of escaping: quoting puts one backslash before the dollar and the quote, and
        // the entry's string format then doubles that backslash, so the file holds two before
        // each.
        QTest::newRow("dollar and quote") << "a$b\"c" << "/a\\\\$b\\\\\"c/tikotron\"";
        // One backslash becomes two by quoting and four in the file.
        QTest::newRow("backslash") << "a\\b" << "/a\\\\\\\\b/tikotron\"";
        // A single percent sign would start a field code such as %f, so it is doubled; it needs no
        // quotes.
        QTest::newRow("percent") << "100%" << "/100%%/tikotron";
    }

    // Quoted as desktop entries require; the desktop's own checker
    // takes the entry, and the clock knows it for its own.
    void entryStartsThisProgram()
    {
        QFETCH(QString, folder);
        QFETCH(QString, exec);
        const QString program = programIn(folder);
        const LoginStart start(program);
        start.SwitchOn();
        // The opening quote stands before the test's folder, which the row cannot name, so it is
        // derived from the closing one.
        const QString quote = exec.endsWith('"') ? "\"" : "";
        QCOMPARE(QString::fromUtf8(execLine()), "Exec=" + quote + home->path() + exec);
        QVERIFY(start.IsOn());

        const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
        if (validator.isEmpty())
            QSKIP("desktop-file-validate (desktop-file-utils) is not installed");
        QProcess validate;
        validate.start(validator, {LoginStart::EntryPath()});
        QVERIFY(validate.waitForFinished());
        // Output fails the test even with exit code 0, because the checker can print warnings and
        // hints without failing.
        const QByteArray said = validate.readAllStandardOutput() + validate.readAllStandardError();
        QVERIFY2(validate.exitCode() == 0 && said.isEmpty(), said.constData());
    }

    // Where the PATH finds this program as tikotron, the entry starts it by that name.
    void programOnThePathByName()
    {
        const QString program = programIn("bin");
        qputenv("PATH", QFileInfo(program).path().toUtf8() + ":/usr/bin:/bin");
        LoginStart(program).SwitchOn();
        QCOMPARE(execLine(), "Exec=tikotron");
        QVERIFY(LoginStart(program).IsOn());
        // Another tikotron first on the PATH is not this program.
        const QString other = programIn("other");
        // The entry says only "tikotron", and the PATH leads that name to the first program, so
        // the second must not take the entry for its own.
        QVERIFY(!LoginStart(other).IsOn());
        // With the folders swapped, the same unchanged entry would start the other program.
        qputenv("PATH", QFileInfo(other).path().toUtf8() + ":" + QFileInfo(program).path().toUtf8());
        QVERIFY(!LoginStart(program).IsOn());
        LoginStart(program).SwitchOn();
        // The bare name now leads elsewhere, so switching on again has to write the full path.
        QCOMPARE(execLine(), "Exec=" + program.toUtf8());
    }

    void changedByHand_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("on");
        QTest::newRow("as written") << "" << "" << true;
        // Rows of this kind add a line by replacing one that SwitchOn writes, which keeps the
        // addition inside the main group.
        QTest::newRow("Hidden=true") << "Terminal=false\n" << "Terminal=false\nHidden=true\n" << false;
        QTest::newRow("Hidden = true") << "Terminal=false\n" << "Terminal=false\nHidden = true\n" << false;
        QTest::newRow("Hidden=false") << "Terminal=false\n" << "Terminal=false\nHidden=false\n" << true;
        QTest::newRow("GNOME's switch off") << "Terminal=false\n" << "Terminal=false\nX-GNOME-Autostart-enabled=false\n" << false;
        QTest::newRow("GNOME's switch on") << "Terminal=false\n" << "Terminal=false\nX-GNOME-Autostart-enabled=true\n" << true;
        // Keys after a group header belong to that group, so this Hidden says nothing about the
        // entry itself.
        QTest::newRow("Hidden in another group") << "Terminal=false\n" << "Terminal=false\n[Desktop Action x]\nHidden=true\n" << true;
        // Puts another command in front; the old path stays behind it on the line and must not
        // count as a match.
        QTest::newRow("another program") << "Exec=" << "Exec=/usr/bin/xclock #" << false;
        QTest::newRow("with arguments") << "/tikotron\n" << "/tikotron --x\n" << true;
    }

    // The check mark's source: the entry as the desktop's settings may have left it.
    void changedByHand()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, on);
        const LoginStart start(programIn("bin"));
        start.SwitchOn();
        // An empty "from" leaves the entry just as SwitchOn wrote it.
        if (!from.isEmpty())
            putFile(LoginStart::EntryPath(), contents(LoginStart::EntryPath()).replace(from.toUtf8(), to.toUtf8()));
        QCOMPARE(start.IsOn(), on);
    }

    void switchOffRemovesTheEntry()
    {
        const LoginStart start(programIn("bin"));
        start.SwitchOn();
        start.SwitchOff();
        QCOMPARE(contents(LoginStart::EntryPath()), NoFile);
        QVERIFY(!start.IsOn());
        // An error thrown here would fail the test: being off already is not a refusal.
        start.SwitchOff(); // nothing to remove
    }

    void refusedWritesAreErrors()
    {
        const LoginStart start(programIn("bin"));
        const QString refused = "Unable to write to " + LoginStart::EntryPath();
        // A file where the autostart folder should be.
        putFile(home->filePath("config"), "");
        QCOMPARE(errorOf([&] { start.SwitchOn(); }), refused);
        // A folder in the entry's place.
        QFile::remove(home->filePath("config"));
        // The folder has content, so it cannot be removed as an empty folder either.
        QVERIFY(QDir().mkpath(LoginStart::EntryPath() + "/inside"));
        QCOMPARE(errorOf([&] { start.SwitchOff(); }), refused);
    }
};

QTEST_GUILESS_MAIN(TestLoginStart)
#include "tst_loginstart.moc"
