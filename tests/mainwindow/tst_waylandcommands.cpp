// Runs on Qt's Wayland platform inside a Wayland session (tests/e2e/wayland.sh).
#include "mainwindow/Forms.h"
#include "mainwindow/TfCifernik1.h"
#include "../support/ProgramFolder.h"

#include <QGuiApplication>
#include <QTest>

class TestWaylandCommands : public QObject
{
    Q_OBJECT

private slots:
    // Wayland lets no window place itself or stay above others: those commands are
    // disabled, and the others are not.
    void placementAndOnTopAreDisabled()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        TestProgramFolder folder;
        TfCifernik1 window;
        fCifernik1 = &window;
        window.Nakresli_Hodiny();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!window.Pichytit1->menuAction()->isEnabled());
        for (QAction *snap : {window.Centrovat1, window.Vlevonahoe1, window.Vlevodole1, window.Vpravonahoe1,
                              window.Vpravodole1})
            QVERIFY2(!snap->isEnabled(), qPrintable(snap->text()));
        QVERIFY(!window.VdyNavrchu1->isEnabled());
        for (QAction *other : {window.Nastaven1, window.Budk1, window.Npovda1, window.Web1, window.OAplikaci1,
                               window.Konec1})
            QVERIFY2(other->isEnabled(), qPrintable(other->text()));
        // The tray's item follows the notification area, not the compositor.
        QTRY_COMPARE(window.MinimalizovatdoTay1->isEnabled(), QSystemTrayIcon::isSystemTrayAvailable());
        fCifernik1 = nullptr;
    }
};

QTEST_MAIN(TestWaylandCommands)
#include "tst_waylandcommands.moc"
