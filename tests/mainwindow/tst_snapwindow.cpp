// The commands that place the window, on a real X window under a window manager
// (run by tests/e2e/window.sh under openbox and wayland.sh under weston's
// Xwayland): on a fresh clock and on one whose window place has settled.
#include "mainwindow/Forms.h"
#include "mainwindow/TfCifernik1.h"
#include "platform/x11/ScreenPosition.h"
#include "settings/SettingsControls.h"
#include "settings/TfNastaveni.h"
#include "../support/ModalAnswerer.h"
#include "../support/ProgramFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

using Command = std::function<void(TfCifernik1 &)>;

// Where the window stands as it first appears: a place weston's Xwayland honours too.
const QPoint StartPlace(200, 150);
// What a user waits for before a window counts as having run a while.
constexpr int SettledMilliseconds = 5000;

Command Key(QKeySequence key)
{
    return [key](TfCifernik1 &window) { QTest::keySequence(&window, key); };
}

Command MenuItem(const QString &caption)
{
    return [caption](TfCifernik1 &window) {
        for (QAction *item : window.Pichytit1->actions())
            if (item->text() == caption)
                return item->trigger();
        QFAIL(qPrintable("no item " + caption));
    };
}

// The settings dialog answered by 'answer' while it is open.
Command Settings(std::function<void(SettingsControls &)> answer)
{
    return [answer](TfCifernik1 &window) {
        ModalAnswerer answerer([answer](QWidget *modal) { answer(static_cast<TfNastaveni *>(modal)->Controls()); });
        window.Nastaveni();
        QVERIFY(answerer.count() >= 1);
    };
}

// Where a command puts the window: the screen's left, right or middle, top,
// bottom or middle, for the window's outer size; or the place stored at the start.
enum class Edge { Start, Low, High, Middle };

int Along(Edge edge, int screen, int window, int start)
{
    switch (edge) {
    case Edge::Start:
        return start;
    case Edge::Low:
        return 0;
    case Edge::High:
        return screen - window;
    case Edge::Middle:
        return screen / 2 - window / 2;
    }
    return -1;
}

xcb_connection_t *Connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// Where the window asked the window manager to put it: the place in its size hints.
QPoint AskedOfWindowManager(const TfCifernik1 &window)
{
    xcb_connection_t *connection = Connection();
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, xcb_window_t(window.winId()),
                                                              XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) < 12)
        return {-1, -1};
    const auto *hints = static_cast<const int32_t *>(xcb_get_property_value(reply.get()));
    return {hints[1], hints[2]};
}

QPoint ClientOnServer(const TfCifernik1 &window)
{
    return ClientOriginOnScreen(*window.windowHandle()).value_or(QPoint(-1, -1));
}

// weston's Xwayland keeps a mapped window where it stands, whatever the window
// asks, and its headless seat makes no window active: there, where the window
// asks to go is what a command can change.
bool WindowManagerMovesWindows()
{
    return !qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

// The outer place the window asked for: its client area's, less the frame's margins.
QPoint AskedPlace(const TfCifernik1 &window)
{
    return AskedOfWindowManager(window) - (window.geometry().topLeft() - window.frameGeometry().topLeft());
}

struct Clock
{
    TestProgramFolder folder;
    TfCifernik1 window;
    TfNastaveni dialog;
    QElapsedTimer shown;
    // Where the client area stood before the last command, and the outer place then.
    QPoint where;
    QPoint place = StartPlace;
};

} // namespace

class TestSnapWindow : public QObject
{
    Q_OBJECT

    // One clock for all the settled rows: it has run a while once.
    std::unique_ptr<Clock> settled;

    static void start(std::unique_ptr<Clock> &clock)
    {
        clock = std::make_unique<Clock>();
        clock->folder.writeSettings({"Velikost=1", "Width=300", "Pozice=1",
                                     QStringLiteral("Left=%1").arg(StartPlace.x()),
                                     QStringLiteral("Top=%1").arg(StartPlace.y())});
        fCifernik1 = &clock->window;
        fNastaveni = &clock->dialog;
        clock->window.Nakresli_Hodiny();
        clock->window.show();
        clock->shown.start();
        QVERIFY(QTest::qWaitForWindowExposed(&clock->window));
        // Once the window manager has put the window at its place (weston's
        // Xwayland does so only after the first exposure), with the client area
        // inside the frame.
        const auto placed = [&] {
            const QPoint client = ClientOnServer(clock->window);
            return client.x() >= StartPlace.x() && client.y() >= StartPlace.y();
        };
        QTRY_VERIFY_WITH_TIMEOUT(placed(), 10000);
        // And once the frame's margins are known: a command takes the outer size
        // from them, and a loaded machine may tell them later than the place.
        QTRY_VERIFY_WITH_TIMEOUT(clock->window.frameGeometry() != clock->window.geometry(), 10000);
        clock->where = ClientOnServer(clock->window);
    }

private slots:
    void cleanupTestCase()
    {
        settled.reset();
        fCifernik1 = nullptr;
        fNastaveni = nullptr;
    }

    void snapping_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<Edge>("horizontal");
        QTest::addColumn<Edge>("vertical");
        QTest::addColumn<bool>("settledClock");
        const auto cancel = Settings([](SettingsControls &c) { c.Button2.click(); });
        const QList<std::tuple<const char *, Command, Edge, Edge>> commands{
            {"F12", Key(Qt::Key_F12), Edge::High, Edge::High},
            {"F8", Key(Qt::Key_F8), Edge::Low, Edge::Low},
            {"F11", Key(Qt::Key_F11), Edge::High, Edge::Low},
            {"F9", Key(Qt::Key_F9), Edge::Low, Edge::High},
            {"Ctrl+C", Key(Qt::CTRL | Qt::Key_C), Edge::Middle, Edge::Middle},
            {"menu: Vpravo dole", MenuItem("Vpravo dole"), Edge::High, Edge::High},
            {"menu: Vlevo nahoře", MenuItem("Vlevo nahoře"), Edge::Low, Edge::Low},
            {"menu: Vpravo nahoře", MenuItem("Vpravo nahoře"), Edge::High, Edge::Low},
            {"menu: Vlevo dole", MenuItem("Vlevo dole"), Edge::Low, Edge::High},
            {"menu: Centrovat", MenuItem("&Centrovat"), Edge::Middle, Edge::Middle},
            {"F12 again", Key(Qt::Key_F12), Edge::High, Edge::High},
            // Cancelled, the settings put the window back at its stored place.
            {"Storno", cancel, Edge::Start, Edge::Start},
            {"F9 before Storno", Key(Qt::Key_F9), Edge::Low, Edge::High},
            {"Storno again", cancel, Edge::Start, Edge::Start},
            // OK stores the place where the window stands, then centres it.
            {"Spouštět centrované, OK", Settings([](SettingsControls &c) {
                 c.CH5.setChecked(true);
                 c.Button1.click();
             }),
             Edge::Middle, Edge::Middle},
        };
        for (bool settledClock : {false, true})
            for (const auto &[name, command, horizontal, vertical] : commands)
                QTest::addRow("%s, %s", settledClock ? "settled" : "fresh", name)
                    << command << horizontal << vertical << settledClock;
    }

    void snapping()
    {
        QFETCH(Command, command);
        QFETCH(Edge, horizontal);
        QFETCH(Edge, vertical);
        QFETCH(bool, settledClock);
        // No panel: the work area is the whole screen.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(screen, QGuiApplication::primaryScreen()->availableGeometry());
        std::unique_ptr<Clock> fresh;
        std::unique_ptr<Clock> &clock = settledClock ? settled : fresh;
        if (!clock)
            start(clock);
        if (QTest::currentTestFailed())
            return;
        if (settledClock)
            QTest::qWait(std::max<int>(0, SettledMilliseconds - clock->shown.elapsed()));
        TfCifernik1 &window = clock->window;
        const QPoint place(Along(horizontal, screen.width(), window.OuterWidth(), StartPlace.x()),
                           Along(vertical, screen.height(), window.OuterHeight(), StartPlace.y()));
        window.activateWindow();
        if (!WindowManagerMovesWindows())
            QApplication::setActiveWindow(&window);
        // A shortcut reaches only the active window; a window manager makes it so in its own time.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        command(window);
        if (QTest::currentTestFailed())
            return;
        // The place the clock stores is the one asked for at once, and still once
        // the window manager has moved the window there.
        QCOMPARE(QPoint(window.OuterLeft(), window.OuterTop()), place);
        if (!WindowManagerMovesWindows()) {
            // Qt leaves the hint as it was for the screen's origin.
            if (place != QPoint(0, 0))
                QCOMPARE(AskedPlace(window), place);
            return;
        }
        const QPoint moved = clock->where + place - clock->place;
        QTRY_COMPARE_WITH_TIMEOUT(ClientOnServer(window), moved, 5000);
        QCOMPARE(QPoint(window.OuterLeft(), window.OuterTop()), place);
        clock->where = moved;
        clock->place = place;
    }
};

QTEST_MAIN(TestSnapWindow)
#include "tst_snapwindow.moc"
