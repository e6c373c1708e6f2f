/*
 * Runs the commands of the clock's main window from its menus, shortcuts and tray handlers, and
 * checks what each leaves behind: window position and flags, check marks, keys in the settings
 * file, the autostart entry and the texts of message boxes. Each test calls start() to get a new
 * program folder and a shown, active window, which is also published as the global fCifernik1;
 * cleanup() takes them away again. Commands that may open a modal box need a ModalAnswerer created
 * beforehand, since the box would otherwise wait for a user. The position checks rest on the fixed
 * 800 x 800 offscreen screen.
 */
#include "platform/toolkit/ErrorBox.h"
#include "mainwindow/Forms.h"
#include "mainwindow/TfCifernik1.h"
#include "settings/TfNastaveni.h"
#include "../support/MainWindow.h"
#include "../support/ModalAnswerer.h"
#include "../support/ProgramFolder.h"

#include <QAccessible>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include "tests/support/ErrorBoxes.h"

#include <QTest>
#include <memory>

class TestCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> folder;
    // Declared after the folder, so it is also destroyed before it if cleanup() has not run.
    std::unique_ptr<TfCifernik1> window;

    // Each string is one "Key=value" line of the settings file; with none the window starts on its
    // defaults. A failed check in here returns from start() alone, so the calling test is marked
    // failed but still runs on.
    void start(const QStringList &settings = {})
    {
        window = ShownMainWindow(folder, settings);
        fCifernik1 = window.get();
        // Qt matches a window's shortcuts only while that window is active, so the tests that send
        // keys depend on this wait.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

private slots:
    // Qt Test calls this after each test function and each data row, so no row sees a window or
    // settings left by the one before.
    void cleanup()
    {
        window.reset();
        folder.reset();
        // The global does not own the window; cleared, it cannot lead the next test to a deleted
        // one.
        fCifernik1 = nullptr;
    }

    // Each row describes one item as it stands after a start on default settings. The caption is
    // compared with the action's whole text, so its "&" mark and trailing dots count.
    void mainMenuItems_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("enabled");
        // A switch: checkable, and so told by a screen reader.
        QTest::addColumn<bool>("checkable");
        QTest::newRow("snap") << "&Přichytit" << "" << true << true << false;
        QTest::newRow("centre") << "&Centrovat" << "Ctrl+C" << false << true << false;
        QTest::newRow("top left") << "Vlevo nahoře" << "F8" << false << true << false;
        QTest::newRow("bottom left") << "Vlevo dole" << "F9" << false << true << false;
        QTest::newRow("top right") << "Vpravo nahoře" << "F11" << false << true << false;
        QTest::newRow("bottom right") << "Vpravo dole" << "F12" << false << true << false;
        QTest::newRow("settings") << "&Nastavení..." << "" << true << true << false;
        QTest::newRow("alarm switch") << "Budík On/Off" << "Ctrl+B" << false << true << true;
        // Disabled because the alarm is off by default; a start with AlarmPov=1 enables it.
        QTest::newRow("alarm time") << "Čas buzení" << "Ctrl+A" << false << false << false;
        // The expected state is asked of the desktop, so the row holds with and without a
        // notification area.
        QTest::newRow("tray") << "&Minimalizovat do Tay" << "Ctrl+M" << false << QSystemTrayIcon::isSystemTrayAvailable() << false;
        QTest::newRow("on top") << "&Vždy Navrchu" << "Ctrl+T" << false << true << true;
        QTest::newRow("login start") << "&Spouštět po přihlášení" << "" << false << true << true;
        QTest::newRow("help") << "Náp&ověda" << "F1" << true << true << false;
        QTest::newRow("web") << "&Web" << "" << true << true << false;
        QTest::newRow("about") << "O Aplikaci" << "Ctrl+O" << false << true << false;
        QTest::newRow("end") << "&Konec" << "" << true << true << false;
    }

    void mainMenuItems()
    {
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        QFETCH(bool, picture);
        QFETCH(bool, enabled);
        QFETCH(bool, checkable);
        start();
        QStringList captions;
        // A std::function and not auto, because the lambda calls itself for submenus. The items
        // are read through the accessibility interface, which shows what a screen reader is told.
        std::function<void(QMenu *)> collect = [&](QMenu *menu) {
            QAccessibleInterface *menuItems = QAccessible::queryAccessibleInterface(menu);
            for (int i = 0; i < menuItems->childCount(); ++i) {
                // A child that stands for something other than an action gives null here and is
                // skipped.
                QAction *action = qobject_cast<QAction *>(menuItems->child(i)->object());
                if (!action || action->text() != caption)
                    continue;
                captions << caption;
                QCOMPARE(action->shortcut().toString(), shortcut);
                QCOMPARE(!action->icon().isNull(), picture);
                // The tray command follows the desktop's answer, which comes in its own time.
                QTRY_COMPARE(action->isEnabled(), enabled);
                QCOMPARE(menuItems->child(i)->state().checkable, checkable);
            }
            for (QAction *action : menu->actions())
                if (action->menu())
                    collect(action->menu());
        };
        collect(&window->PopupMenu1);
        // Exactly one match in the whole menu tree: a missing item leaves the list empty, a
        // duplicate makes it two long.
        QCOMPARE(captions, QStringList{caption});
    }

    void trayMenu()
    {
        start();
        QStringList captions;
        // Separators are written as "-", so one comparison checks captions, order and grouping.
        for (QAction *action : window->PopupMenu2.actions())
            captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
        QCOMPARE(captions, (QStringList{"&Zobrazit", "-", "&Nastavení...", "&Spouštět po přihlášení", "-", "&Konec"}));
        QCOMPARE(window->PopupMenu2.defaultAction(), window->Zobrazit1);
        // The tray's own: opened by an embedding tray, exported to a StatusNotifier panel.
        QCOMPARE(window->TrayIcon1.contextMenu(), &window->PopupMenu2);
    }

    void shortcutsSnapTheWindow_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("corner");
        QTest::newRow("F8") << int(Qt::Key_F8) << "top left";
        QTest::newRow("F9") << int(Qt::Key_F9) << "bottom left";
        QTest::newRow("F11") << int(Qt::Key_F11) << "top right";
        QTest::newRow("F12") << int(Qt::Key_F12) << "bottom right";
        // toCombined() packs modifier and key into one int, which fits the same column as the
        // plain keys and is what QKeySequence takes.
        QTest::newRow("Ctrl+C") << (Qt::CTRL | Qt::Key_C).toCombined() << "centre";
    }

    void shortcutsSnapTheWindow()
    {
        QFETCH(int, key);
        QFETCH(QString, corner);
        start();
        // The offscreen screen is 800 x 800, its work area the whole of it; the
        // window 344 x 349. A work area smaller than the screen: tst_placement.
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 800, 800));
        // Checked first, so that another screen or window size is reported as such and not as
        // wrong snapping. The free space is 800 - 344 = 456 across and 800 - 349 = 451 down; the
        // centre is 456 / 2 = 228 and 451 / 2 = 225.5, expected as 226.
        QCOMPARE(QSize(window->OuterWidth(), window->OuterHeight()), QSize(344, 349));
        const QMap<QString, QPoint> expected{
            {"top left", {0, 0}},
            {"bottom left", {0, 451}},
            {"top right", {456, 0}},
            {"bottom right", {456, 451}},
            {"centre", {228, 226}},
        };
        QTest::keySequence(window.get(), QKeySequence(key));
        // The const map gives (0,0) for a name it does not hold, so a misspelt corner would pass
        // for "top left".
        QCOMPARE(QPoint(window->OuterLeft(), window->OuterTop()), expected[corner]);
        QCOMPARE(folder->value("Left"), "<missing>"); // snapping does not save
    }

    void disabledItemsShortcutDoesNothing()
    {
        start();
        // The spy watches the action itself: the alarm is off, so Ctrl+A must not even trigger it.
        QSignalSpy triggered(window->Cas_Alarmu, &QAction::triggered);
        QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_A));
        QCOMPARE(triggered.count(), 0);
    }

    void onTopTogglesAndSaves()
    {
        start();
        const QPoint position(window->OuterLeft(), window->OuterTop());
        QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_T));
        QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window->VdyNavrchu1->isChecked());
        QCOMPARE(folder->value("OnTop"), "1");
        // Qt hides a shown window when setWindowFlags() changes its flags, so being visible and
        // still in place are checked apart from the flag.
        QVERIFY(window->isVisible());
        QCOMPARE(QPoint(window->OuterLeft(), window->OuterTop()), position);

        // The second switch goes through the action instead of the shortcut and must undo the
        // first, in the file too.
        window->VdyNavrchu1->trigger();
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(folder->value("OnTop"), "0");
        QVERIFY(window->isVisible());
    }

    void onTopIsRestoredAtStart()
    {
        start({"OnTop=1"});
        QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window->VdyNavrchu1->isChecked());
    }

    // The alarm switched on by a clock that does not start at login: the start
    // at login is offered once, in a box that holds nothing; "Ano" sets it.
    void alarmOffersLoginStartOnce()
    {
        // Stands in for the user's configuration folder, so the autostart entry is written here
        // and deleted with the folder at the end of the test. It is set before start() so that the
        // window finds it from the beginning.
        QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        start();
        window->Budk1->trigger();
        QVERIFY(ClockState.AlarmPov);
        const QList<QMessageBox *> boxes = ErrorBoxes();
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0]->text().contains(QStringLiteral("Spouštět hodiny po přihlášení?")));
        QVERIFY(!boxes[0]->isModal());
        // Off and on again while the first box is still open: the second switching on must not add
        // another box.
        window->Budk1->trigger();
        window->Budk1->trigger();
        QCOMPARE(ErrorBoxes().size(), 1);
        boxes[0]->button(QMessageBox::Yes)->click();
        QVERIFY(QFile::exists(config.filePath("autostart/tikotron.desktop")));
        QVERIFY(window->SpoustetPoPrihlaseni1->isChecked());
        QCOMPARE(OpenBoxTexts(), QStringList{});
    }

    // The check mark follows the autostart entry, also one changed by the
    // desktop's own settings while the menu was closed.
    void loginStartItem()
    {
        QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        start();
        const QList<QAction *> items = window->PopupMenu1.actions();
        QCOMPARE(items.indexOf(window->SpoustetPoPrihlaseni1), items.indexOf(window->VdyNavrchu1) + 1);
        // popup() emits aboutToShow and returns at once, so the mark is read as a user opening the
        // menu would see it, not as the last command left it.
        const auto markShown = [this] {
            window->PopupMenu1.popup(QPoint(10, 10));
            const bool checked = window->SpoustetPoPrihlaseni1->isChecked();
            window->PopupMenu1.hide();
            return checked;
        };
        QVERIFY(!markShown());
        const QString entry = config.filePath("autostart/tikotron.desktop");

        window->SpoustetPoPrihlaseni1->trigger();
        QVERIFY(QFile::exists(entry));
        QVERIFY(markShown());

        QFile file(entry);
        QVERIFY(file.open(QIODevice::Append));
        // In a desktop entry Hidden=true means the same as a deleted file: the entry exists but
        // starts nothing, so the mark must be off.
        file.write("Hidden=true\n");
        file.close();
        QVERIFY(!markShown());
        window->SpoustetPoPrihlaseni1->trigger(); // written again, without Hidden
        QVERIFY(markShown());

        // The entry is in force now, so the same command removes the file instead of writing it.
        window->SpoustetPoPrihlaseni1->trigger();
        QVERIFY(!QFile::exists(entry));
        QVERIFY(!markShown());

        // A folder in the entry's place: the write is refused, the mark stays off.
        QVERIFY(QDir().mkpath(entry));
        ModalAnswerer answerer;
        window->SpoustetPoPrihlaseni1->trigger();
        QCOMPARE(answerer.texts(), QStringList{"Spouštění po přihlášení nelze přepnout: do souboru " + entry + " nelze zapsat, zůstává, jak byl."});
        // trigger() flips a checkable action before its handler runs, so after the refused write
        // the mark has to be taken back.
        QVERIFY(!window->SpoustetPoPrihlaseni1->isChecked());
    }

    // This platform has no notification area: the window must stay reachable.
    void withoutTrayTheWindowStaysAndTheErrorIsShown()
    {
        start();
        QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
        ModalAnswerer answerer;
        QTRY_VERIFY(!window->MinimalizovatdoTay1->isEnabled());
        QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_M));
        QVERIFY(answerer.texts().isEmpty());
        // Opening the menu checks again, and a command that comes anyway is told in Czech.
        window->MinimalizovatdoTay1->setEnabled(true);
        // Emitted by hand, this runs the check without opening the menu; the item was enabled just
        // before to imitate an outdated state.
        emit window->PopupMenu1.aboutToShow();
        QVERIFY(!window->MinimalizovatdoTay1->isEnabled());
        // Called directly, because the item is disabled again and neither menu nor shortcut would
        // reach the command.
        RunHandler([this] { window->Min_To_Tray(); });
        QCOMPARE(answerer.texts(), QStringList{"Oznamovací oblast panelu není k dispozici: okno hodin zůstává na ploše."});
        QVERIFY(window->isVisible());
        QVERIFY(!window->TrayIcon1.isVisible());
    }

    void trayIconAnswersOnlyDoubleClickAndRightButton()
    {
        start();
        window->hide();
        window->TrayIcon1.show(); // as in the tray, which this platform lacks
        window->Show_Menu(QSystemTrayIcon::Trigger);
        QVERIFY(!window->isVisible());
        QVERIFY(!window->PopupMenu2.isVisible());
        // An embedding tray opens the context menu itself: a second one of ours would follow it.
        window->Show_Menu(QSystemTrayIcon::Context);
        QVERIFY(!window->PopupMenu2.isVisible());
        QVERIFY(!window->PopupMenu1.isVisible());
        QVERIFY(!window->isVisible());
        // The double click swaps the two: the window comes back and the icon goes.
        window->Show_Menu(QSystemTrayIcon::DoubleClick);
        QVERIFY(window->isVisible());
        QVERIFY(!window->TrayIcon1.isVisible());
    }

    // Cancelling the settings re-applies the file: a window moved since the last
    // save goes back to its stored position.
    void cancelledSettingsRestoreStoredPosition()
    {
        // With Pozice=1 the window starts at the stored Top and Left. Vlevo_Nahore() then moves it
        // to 0 without saving, so the file still says 120 when the dialog is cancelled.
        start({"Pozice=1", "Top=100", "Left=120"});
        TfNastaveni dialog;
        // Nastaveni() is given its dialog through this global; it is cleared below, before the
        // local dialog goes out of scope.
        fNastaveni = &dialog;
        window->Vlevo_Nahore();
        QCOMPARE(window->OuterLeft(), 0);
        ModalAnswerer answerer([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
        window->Nastaveni();
        fNastaveni = nullptr;
        // Proves that a dialog really opened and was rejected, so the restored position comes from
        // a cancel.
        QVERIFY(answerer.count() >= 1);
        QCOMPARE(window->OuterLeft(), 120);
        QCOMPARE(window->OuterTop(), 100);
    }
};

// Makes the QApplication that the menus and windows need, then runs the private slots. The moc
// file is included below because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
