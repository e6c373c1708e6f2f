/*
 * Checks how the program is switched on and off as a desktop autostart entry, using real files in
 * a temporary home. Each test places a stand-alone executable there, lets LoginStart write, read
 * or remove the entry, and compares the file's text and the IsOn() answer. Entries written for
 * varied paths are also handed to the desktop's validator and, where installed, to systemd's
 * generator. The results depend on XDG_CONFIG_HOME, XDG_DATA_HOME and PATH, which are shared by
 * the whole process, so init() sets them anew before a test changes them.
 */
#include "platform/toolkit/AppError.h"
#include "platform/desktop/LoginStart.h"
#include "../support/FileBytes.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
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
        // Different folders give separate programs of the same name within one home, which the
        // tests of PATH order and of replaced links rely on.
        const QString path = home->filePath(folder + "/tikotron");
        QDir().mkpath(QFileInfo(path).path());
        putFile(path, "#!/bin/sh\n");
        // Without the execute permission a search of the PATH would pass over the file.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    template <typename Action>
    static QString errorOf(Action action)
    {
        // An action that throws nothing yields a text of its own, so a comparison with the
        // expected message fails and shows why. Exceptions of other types are not caught here and
        // end the test.
        try {
            action();
        } catch (const AppError &error) {
            return error.message();
        }
        return "no error";
    }

    static QByteArray execLine()
    {
        // Takes the first Exec line, without its line end, so the Exec of a later action group is
        // not seen. An entry without one gives an empty array.
        for (const QByteArray &line : contents(LoginStart::EntryPath()).split('\n'))
            if (line.startsWith("Exec="))
                return line;
        return {};
    }

    // The place of the link under the data folder that init() sets. A test that moves
    // XDG_DATA_HOME elsewhere cannot use this path.
    QString linkPath() const { return home->filePath("data/tikotron/tikotron"); }

    // The entry as written passes the desktop's own checker and, where systemd's
    // autostart generator is installed, becomes a unit that systemd would start,
    // and that starts this program.
    void checkRunnersTakeTheEntry(const QString &program)
    {
        const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
        QVERIFY2(!validator.isEmpty(), "desktop-file-validate (desktop-file-utils) is not installed");
        QProcess validate;
        validate.start(validator, {LoginStart::EntryPath()});
        QVERIFY(validate.waitForFinished());
        // The validator can print warnings and still exit with 0, so its output has to be empty as
        // well.
        const QByteArray said = validate.readAllStandardOutput() + validate.readAllStandardError();
        QVERIFY2(validate.exitCode() == 0 && said.isEmpty(), said.constData());

        const QString generator = "/usr/lib/systemd/user-generators/systemd-xdg-autostart-generator";
        // The skip leaves only this helper, not the test that called it. Callers therefore make
        // this check their last step, after their own comparisons.
        if (!QFileInfo::exists(generator))
            QSKIP("systemd's autostart generator is not installed (package systemd): only desktop-file-validate checked the entry");
        const QString units = home->filePath("units");
        QVERIFY(QDir().mkpath(units) && QDir().mkpath(home->filePath("no-system-entries")));
        QProcess generate;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The generator also reads system-wide entries; an empty folder in their place keeps the
        // machine's own autostart programs out. The user's folder still reaches it through
        // XDG_CONFIG_HOME, which is copied with the rest of the environment.
        environment.insert("XDG_CONFIG_DIRS", home->filePath("no-system-entries"));
        generate.setProcessEnvironment(environment);
        // The generator expects three output folders, for units of normal, early and late
        // priority. One folder serves for all three, so the unit is found wherever it was meant to
        // go.
        generate.start(generator, {units, units, units});
        QVERIFY(generate.waitForFinished());
        // The unit is named after the entry's file. Its existence is the real test, because the
        // generator may leave out an entry it refuses without failing as a whole.
        const QString unit = units + "/app-tikotron@autostart.service";
        QVERIFY2(QFileInfo::exists(unit), generate.readAllStandardError().constData());
        // The colon tells systemd not to substitute variables in the command. The pattern skips it
        // and an opening quote, then reads up to the closing quote or the line end, so a path with
        // spaces is captured whole.
        const QString start = QRegularExpression("^ExecStart=:\"?([^\"\n]*)", QRegularExpression::MultilineOption)
                                  .match(QString::fromUtf8(contents(unit)))
                                  .captured(1);
        // Resolving links on both sides lets the unit start the program directly or through a
        // link. A path that does not exist resolves to an empty string and fails here.
        QCOMPARE(QFileInfo(start).canonicalFilePath(), QFileInfo(program).canonicalFilePath());
        const QString analyze = QStandardPaths::findExecutable("systemd-analyze");
        if (analyze.isEmpty())
            return;
        QProcess verify;
        // Loads the unit as systemd would, which catches a command line that was generated but
        // cannot be used.
        verify.start(analyze, {"verify", unit});
        QVERIFY(verify.waitForFinished());
        QVERIFY2(verify.exitCode() == 0, verify.readAllStandardError().constData());
    }

private slots:
    void init()
    {
        // Runs before each test and each data row. The previous temporary folder is deleted as it
        // is replaced, so no entry or link carries over to the next row. The config and data
        // folders are only named here, not created.
        home = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", home->filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", home->filePath("data").toUtf8());
        // Drops folders that an earlier row put on the PATH, yet keeps the system ones, where the
        // validator and systemd's tools are looked up.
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
        // A quote at the end of the expected value marks a quoted path. The opening quote belongs
        // before the test's folder, so entryStartsThisProgram() adds it: Exec="<home>/Moje
        // hodiny/tikotron".
        QTest::newRow("space") << "Moje hodiny" << "/Moje hodiny/tikotron\"";
        QTest::newRow("shell's characters") << "a;b&c(d)*?#~<>|" << "/a;b&c(d)*?#~<>|/tikotron\"";
        QTest::newRow("háčky") << "Hodiny čas" << "/Hodiny čas/tikotron\"";
    }

    // Quoted as desktop entries require; the desktop's own checker and systemd
    // take the entry, and the clock knows it for its own.
    void entryStartsThisProgram()
    {
        QFETCH(QString, folder);
        QFETCH(QString, exec);
        const QString program = programIn(folder);
        const LoginStart start(program);
        start.SwitchOn();
        const QString quote = exec.endsWith('"') ? "\"" : "";
        QCOMPARE(QString::fromUtf8(execLine()), "Exec=" + quote + home->path() + exec);
        QVERIFY(start.IsOn());
        // A path that quoting can express is started directly, with no link.
        QVERIFY(!QFileInfo::exists(linkPath()));
        checkRunnersTakeTheEntry(program);
    }

    void awkwardPathStartsByAPlainOne_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("quoted"); // Exec as the format quotes it, after the test's folder
        QTest::addColumn<QString>("onPath"); // what the PATH holds: "", "its folder", "a plain link"
        QTest::newRow("dollar") << "a$b" << "/a\\\\$b/tikotron\"" << "";
        // Two layers of escaping add up. Inside quotes $ becomes \$, and the entry's string rule
        // then doubles the backslash, so the file holds a\\$b. One backslash in the path becomes
        // two and then four. A percent sign is doubled instead and needs no quotes, and an
        // apostrophe needs quotes but no escape.
        QTest::newRow("double quote") << "a\"b" << "/a\\\\\"b/tikotron\"" << "";
        QTest::newRow("backtick") << "a`b" << "/a\\\\`b/tikotron\"" << "";
        QTest::newRow("backslash") << "a\\b" << "/a\\\\\\\\b/tikotron\"" << "";
        QTest::newRow("percent") << "100%" << "/100%%/tikotron" << "";
        QTest::newRow("apostrophe") << "Petr's" << "/Petr's/tikotron\"" << "";
        // Runners look the name up themselves, and refuse what they find there.
        QTest::newRow("dollar, its folder on the PATH") << "a$b" << "/a\\\\$b/tikotron\"" << "its folder";
        QTest::newRow("percent, a plain link on the PATH") << "100%" << "/100%%/tikotron" << "a plain link";
    }

    // Runners refuse such a path however it is quoted: the entry starts the
    // program by its name on the PATH or by a link with a plain path, and an
    // entry with the quoted path is not taken for one that will start.
    void awkwardPathStartsByAPlainOne()
    {
        QFETCH(QString, folder);
        QFETCH(QString, quoted);
        QFETCH(QString, onPath);
        const QString program = programIn(folder);
        QString pathFolder = QFileInfo(program).path();
        // The link gives the program a second, plain path, and the PATH leads there. In the "its
        // folder" row the PATH leads to the awkward folder itself, so looking up the name ends at
        // a path the runners refuse.
        if (onPath == "a plain link") {
            pathFolder = home->filePath("bin");
            QVERIFY(QDir().mkpath(pathFolder) && QFile::link(program, pathFolder + "/tikotron"));
        }
        if (!onPath.isEmpty())
            qputenv("PATH", QFile::encodeName(pathFolder) + ":/usr/bin:/bin");
        const LoginStart start(program);
        QVERIFY(QDir().mkpath(QFileInfo(LoginStart::EntryPath()).path()));
        const QString quote = quoted.endsWith('"') ? "\"" : "";
        // This entry is correctly quoted and names this very program, yet it must count as off,
        // because runners would not start it. SwitchOn() then has to replace its Exec line and not
        // take it as done.
        putFile(LoginStart::EntryPath(), ("[Desktop Entry]\nType=Application\nName=Tikotron\nExec=" + quote + home->path() + quoted + "\n").toUtf8());
        QVERIFY(!start.IsOn());

        start.SwitchOn();
        // Drops the five characters of "Exec=".
        const QString exec = QString::fromUtf8(execLine()).mid(5);
        if (onPath == "a plain link") {
            QCOMPARE(exec, "tikotron");
            QVERIFY(!QFileInfo::exists(linkPath()));
        } else {
            // Without a plain path on the PATH the entry names the link, unquoted, since its own
            // path holds no special characters.
            QCOMPARE(exec, linkPath());
            QVERIFY(QFileInfo(exec).isSymLink());
            QCOMPARE(QFileInfo(exec).canonicalFilePath(), QFileInfo(program).canonicalFilePath());
        }
        QVERIFY(start.IsOn());
        checkRunnersTakeTheEntry(program);
    }

    // The link's folder is the user's alone, and a link there from before is replaced whole.
    void linkFolderIsTheUsersAlone()
    {
        const QString other = programIn("other");
        const QString program = programIn("a$b");
        const QString folder = QFileInfo(linkPath()).path();
        QVERIFY(QDir().mkpath(folder));
        // In Qt's flags each hexadecimal digit covers one class: owner, user, group, other. 0x7777
        // opens the folder to everyone, so SwitchOn() has to tighten a folder that already exists.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions(0x7777)));
        // The old link leads to another program, so keeping it would start the wrong one.
        QVERIFY(QFile::link(other, linkPath()));
        LoginStart(program).SwitchOn();
        QCOMPARE(QFileInfo(linkPath()).canonicalFilePath(), QFileInfo(program).canonicalFilePath());
        // For a folder the current user owns, Qt reports the same rights under both the Owner and
        // the User flags, hence both sets. Group and others must have none.
        QCOMPARE(QFile::permissions(folder), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                 | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
        // Hidden and System also list dot files and broken links, so a leftover from replacing the
        // link would show up here.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"tikotron"});
    }

    // Where even the link's path would be refused, nothing is written and the user is told.
    void noPlainPathIsAnError()
    {
        // The dollar sign now stands in the link's path too, and the program is not on the PATH,
        // so neither way round the awkward path remains.
        qputenv("XDG_DATA_HOME", home->filePath("da$ta").toUtf8());
        const LoginStart start(programIn("a$b"));
        QVERIFY(errorOf([&] { start.SwitchOn(); }).startsWith("Spouštění po přihlášení nelze zapnout"));
        QCOMPARE(contents(LoginStart::EntryPath()), NoFile);
        QVERIFY(!start.IsOn());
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
        // The entry says only "tikotron", and the PATH leads to the program in bin. For the one in
        // other, the entry starts something else, so it is off.
        QVERIFY(!LoginStart(other).IsOn());
        // Both folders are searched now, the other one first. The unchanged entry no longer starts
        // this program, and switching on must fall back to the full path, which needs neither
        // quotes nor a link.
        qputenv("PATH", QFileInfo(other).path().toUtf8() + ":" + QFileInfo(program).path().toUtf8());
        QVERIFY(!LoginStart(program).IsOn());
        LoginStart(program).SwitchOn();
        QCOMPARE(execLine(), "Exec=" + program.toUtf8());
    }

    void changedByHand_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("on");
        QTest::newRow("as written") << "" << "" << true;
        // These rows hang their change on the Terminal=false line that the clock writes. Were that
        // line to go, nothing would be replaced: the rows expecting false would fail, but those
        // expecting true would pass without testing anything.
        QTest::newRow("Hidden=true") << "Terminal=false\n" << "Terminal=false\nHidden=true\n" << false;
        QTest::newRow("Hidden = true") << "Terminal=false\n" << "Terminal=false\nHidden = true\n" << false;
        QTest::newRow("Hidden=false") << "Terminal=false\n" << "Terminal=false\nHidden=false\n" << true;
        QTest::newRow("GNOME's switch off") << "Terminal=false\n" << "Terminal=false\nX-GNOME-Autostart-enabled=false\n" << false;
        QTest::newRow("GNOME's switch on") << "Terminal=false\n" << "Terminal=false\nX-GNOME-Autostart-enabled=true\n" << true;
        // Only the main group decides; Hidden in an action's group does not switch the entry off.
        QTest::newRow("Hidden in another group") << "Terminal=false\n" << "Terminal=false\n[Desktop Action x]\nHidden=true\n" << true;
        // The line becomes "Exec=/usr/bin/xclock #" followed by this program's path. The path is
        // still in the line but no longer as the command, so finding it there is not enough.
        QTest::newRow("another program") << "Exec=" << "Exec=/usr/bin/xclock #" << false;
        // The line end in the searched text ties the change to the end of the Exec line. Added
        // arguments leave the command the same, so the entry stays on.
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
        if (!from.isEmpty())
            putFile(LoginStart::EntryPath(), contents(LoginStart::EntryPath()).replace(from.toUtf8(), to.toUtf8()));
        QCOMPARE(start.IsOn(), on);
    }

    void userEditedEntryKeepsItsLines_data()
    {
        // %1: this program's path.
        QTest::addColumn<QString>("before");
        // The expected file after switching on, then off, then on again. The last can differ from
        // the first, because switching off may overwrite a line that switching on then removes.
        QTest::addColumn<QString>("on");
        QTest::addColumn<QString>("off");
        QTest::addColumn<QString>("onAgain");
        const QString head = "# Mine\n[Desktop Entry]\nType=Application\nName=Tikotron\n";
        const QString tail = "# after the panel\nX-GNOME-Autostart-Delay=5\nOnlyShowIn=XFCE;LXQt;\n";
        const QString action = "\n[Desktop Action quiet]\nName=Ticho\nExec=/usr/bin/true\n";
        // Exec is replaced where it stands, while the action's own Exec is left alone. Hidden=true
        // goes at the end of the main group, before the blank line and the action; placed after
        // them it would belong to the action.
        QTest::newRow("the user's own lines")
            << head + "Exec=/usr/bin/xclock\n" + tail + "Actions=quiet;\n" + action
            << head + "Exec=%1\n" + tail + "Actions=quiet;\n" + action
            << head + "Exec=%1\n" + tail + "Actions=quiet;\nHidden=true\n" + action
            << head + "Exec=%1\n" + tail + "Actions=quiet;\n" + action;
        // Switching on removes both lines that hold the entry off. Switching off brings back
        // Hidden=true alone, at the end of the group and not in its old place.
        QTest::newRow("switched off by the desktop")
            << head + "Hidden=true\nExec=%1\nX-GNOME-Autostart-enabled=false\n" + tail
            << head + "Exec=%1\n" + tail
            << head + "Exec=%1\n" + tail + "Hidden=true\n"
            << head + "Exec=%1\n" + tail;
        // Hidden = false does not hide the entry, so switching on leaves it, spacing included, and
        // appends the missing Exec. Switching off rewrites that line in place, and switching on
        // again removes it.
        QTest::newRow("Hidden=false, no Exec")
            << head + "Hidden = false\n" + tail
            << head + "Hidden = false\n" + tail + "Exec=%1\n"
            << head + "Hidden=true\n" + tail + "Exec=%1\n"
            << head + tail + "Exec=%1\n";
        // mid(7) cuts off "# Mine" and its line end. What is left is the clock's own entry plus a
        // delay line. Switching on changes nothing, and the one added line is enough for switching
        // off to hide the entry and not delete it.
        QTest::newRow("the clock's own and one line more")
            << head.mid(7) + "Comment=Analog desktop clock with an alarm\nComment[cs]=Analogové hodiny na plochu s budíkem\n"
                              "Exec=%1\nIcon=tikotron\nTerminal=false\nX-GNOME-Autostart-Delay=5\n"
            << head.mid(7) + "Comment=Analog desktop clock with an alarm\nComment[cs]=Analogové hodiny na plochu s budíkem\n"
                              "Exec=%1\nIcon=tikotron\nTerminal=false\nX-GNOME-Autostart-Delay=5\n"
            << head.mid(7) + "Comment=Analog desktop clock with an alarm\nComment[cs]=Analogové hodiny na plochu s budíkem\n"
                              "Exec=%1\nIcon=tikotron\nTerminal=false\nX-GNOME-Autostart-Delay=5\nHidden=true\n"
            << head.mid(7) + "Comment=Analog desktop clock with an alarm\nComment[cs]=Analogové hodiny na plochu s budíkem\n"
                              "Exec=%1\nIcon=tikotron\nTerminal=false\nX-GNOME-Autostart-Delay=5\n";
    }

    // On sets only the keys the switch owns; off hides an entry the user has
    // edited instead of deleting it; on again takes the hiding back.
    void userEditedEntryKeepsItsLines()
    {
        QFETCH(QString, before);
        QFETCH(QString, on);
        QFETCH(QString, off);
        QFETCH(QString, onAgain);
        const QString program = programIn("bin");
        const LoginStart start(program);
        // Puts %1 back for the program's path, which differs with each temporary folder, so the
        // whole file can be compared with the table's text.
        const auto entry = [&] { return QString::fromUtf8(contents(LoginStart::EntryPath())).replace(program, "%1"); };
        QVERIFY(QDir().mkpath(QFileInfo(LoginStart::EntryPath()).path()));
        // The folder bin gives a path that needs no quotes, so it can stand for %1 as it is.
        putFile(LoginStart::EntryPath(), QString(before).replace("%1", program).toUtf8());
        start.SwitchOn();
        QCOMPARE(entry(), on);
        QVERIFY(start.IsOn());
        start.SwitchOff();
        QCOMPARE(entry(), off);
        QVERIFY(!start.IsOn());
        start.SwitchOn();
        QCOMPARE(entry(), onAgain);
        checkRunnersTakeTheEntry(program);
    }

    void switchOffRemovesTheEntry()
    {
        const LoginStart start(programIn("bin"));
        start.SwitchOn();
        start.SwitchOff();
        // The entry is still exactly as the clock wrote it, so it is deleted, not hidden.
        QCOMPARE(contents(LoginStart::EntryPath()), NoFile);
        QVERIFY(!start.IsOn());
        start.SwitchOff(); // nothing to remove
        QCOMPARE(contents(LoginStart::EntryPath()), NoFile);
    }

    // The clock's own entry is known as such whatever program path it names.
    void switchOffRemovesTheEntryFromAnotherPath()
    {
        const QString program = programIn("bin");
        qputenv("PATH", QFileInfo(program).path().toUtf8() + ":/usr/bin:/bin");
        LoginStart(program).SwitchOn();
        QCOMPARE(execLine(), "Exec=tikotron");
        // The name in the entry now leads to no program of this test, and the program that
        // switches off has another path. The entry must be recognised by its content alone.
        qputenv("PATH", "/usr/bin:/bin");
        LoginStart(programIn("moved")).SwitchOff();
        QCOMPARE(contents(LoginStart::EntryPath()), NoFile);
    }

    void refusedWritesAreErrors()
    {
        const LoginStart start(programIn("bin"));
        // Switching on and switching off report a refused write with the same message, which names
        // the entry's file.
        const QString refused = "Spouštění po přihlášení nelze přepnout: do souboru " + LoginStart::EntryPath()
                                + " nelze zapsat, zůstává, jak byl";
        // A file where the autostart folder should be.
        putFile(home->filePath("config"), "");
        // The config folder cannot be created over a plain file, so the entry has nowhere to go.
        QCOMPARE(errorOf([&] { start.SwitchOn(); }), refused);
        // A folder in the entry's place.
        QFile::remove(home->filePath("config"));
        // The plain file has to be gone before folders can be made in its place. The inner folder
        // keeps the one at the entry's path from being empty, so it cannot simply be removed like
        // an entry.
        QVERIFY(QDir().mkpath(LoginStart::EntryPath() + "/inside"));
        QCOMPARE(errorOf([&] { start.SwitchOff(); }), refused);
    }
};

// Runs without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(TestLoginStart)
#include "tst_loginstart.moc"
