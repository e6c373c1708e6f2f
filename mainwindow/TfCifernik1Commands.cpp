// The main window's menus, its tray icon and the commands behind them.

#include "mainwindow/TfCifernik1.h"

#include "about/HelpAndWeb.h"
#include "about/TfOaplikaci.h"
#include "mainwindow/Forms.h"
#include "platform/toolkit/AppError.h"
#include "platform/toolkit/ErrorBox.h"
#include "platform/desktop/LazyIcon.h"
#include "platform/desktop/LoginStart.h"
#include "platform/toolkit/ModalDialog.h"
#include "platform/x11/ScreenPosition.h"
#include "platform/desktop/WindowSystem.h"
#include "settings/TfNastaveni.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace {

// A menu picture from the desktop's icon theme, or our own where it has none.
QIcon MenuPicture(const char *themeName, const char *ownPicture)
{
    // Both names are copied into strings that the closure captures by value, so it holds no
    // pointer to the caller's text. The picture from ":/menu" is the fallback handed to fromTheme.
    const QString name = QLatin1String(themeName);
    const QString own = QLatin1String(ownPicture);
    return LazyIcon([name, own] { return QIcon::fromTheme(name, QIcon(own)); });
}

// The menu owns the item it returns. Left out, the shortcut and picture are empty, so the item has
// no key and no icon.
QAction *AddItem(QMenu &menu, const QString &caption, const QKeySequence &shortcut = {}, const QIcon &picture = {})
{
    QAction *item = menu.addAction(picture, caption);
    item->setShortcut(shortcut);
    return item;
}

} // namespace

void TfCifernik1::createMenus()
{
    const QIcon exitPicture = MenuPicture("application-exit", ":/menu/exit.svg");
    const QIcon settingsPicture = MenuPicture("preferences-system", ":/menu/settings.svg");

    Pichytit1 = PopupMenu1.addMenu(MenuPicture("view-restore", ":/menu/snap.svg"), QStringLiteral("&Přichytit"));
    Centrovat1 = AddItem(*Pichytit1, QStringLiteral("&Centrovat"), QKeySequence(Qt::CTRL | Qt::Key_C));
    Vlevonahoe1 = AddItem(*Pichytit1, QStringLiteral("Vlevo nahoře"), QKeySequence(Qt::Key_F8));
    Vlevodole1 = AddItem(*Pichytit1, QStringLiteral("Vlevo dole"), QKeySequence(Qt::Key_F9));
    Vpravonahoe1 = AddItem(*Pichytit1, QStringLiteral("Vpravo nahoře"), QKeySequence(Qt::Key_F11));
    Vpravodole1 = AddItem(*Pichytit1, QStringLiteral("Vpravo dole"), QKeySequence(Qt::Key_F12));
    PopupMenu1.addSeparator();
    Nastaven1 = AddItem(PopupMenu1, QStringLiteral("&Nastavení..."), {}, settingsPicture);
    Budk1 = AddItem(PopupMenu1, QStringLiteral("Budík On/Off"), QKeySequence(Qt::CTRL | Qt::Key_B));
    Budk1->setCheckable(true);
    Cas_Alarmu = AddItem(PopupMenu1, QStringLiteral("Čas buzení"), QKeySequence(Qt::CTRL | Qt::Key_A));
    Cas_Alarmu->setEnabled(false);
    MinimalizovatdoTay1 = AddItem(PopupMenu1, QStringLiteral("&Minimalizovat do Tay"), QKeySequence(Qt::CTRL | Qt::Key_M));
    Show_Tray_Item();
    VdyNavrchu1 = AddItem(PopupMenu1, QStringLiteral("&Vždy Navrchu"), QKeySequence(Qt::CTRL | Qt::Key_T));
    VdyNavrchu1->setCheckable(true);
    SpoustetPoPrihlaseni1 = AddItem(PopupMenu1, QStringLiteral("&Spouštět po přihlášení"));
    SpoustetPoPrihlaseni1->setCheckable(true);
    PopupMenu1.addSeparator();
    Npovda1 = AddItem(PopupMenu1, QStringLiteral("Náp&ověda"), QKeySequence(Qt::Key_F1),
                      MenuPicture("help-contents", ":/menu/help.svg"));
    Web1 = AddItem(PopupMenu1, QStringLiteral("&Web"), {}, MenuPicture("internet-web-browser", ":/menu/web.svg"));
    OAplikaci1 = AddItem(PopupMenu1, QStringLiteral("O Aplikaci"), QKeySequence(Qt::CTRL | Qt::Key_O));
    PopupMenu1.addSeparator();
    Konec1 = AddItem(PopupMenu1, QStringLiteral("&Konec"), {}, exitPicture);

    Zobrazit1 = AddItem(PopupMenu2, QStringLiteral("&Zobrazit"));
    PopupMenu2.setDefaultAction(Zobrazit1);
    PopupMenu2.addSeparator();
    Nastaven2 = AddItem(PopupMenu2, QStringLiteral("&Nastavení..."), {}, settingsPicture);
    PopupMenu2.addAction(SpoustetPoPrihlaseni1);
    PopupMenu2.addSeparator();
    Konec2 = AddItem(PopupMenu2, QStringLiteral("&Konec"), {}, exitPicture);

    // The shortcuts act while the window has the focus, with the menu closed.
    addActions(Pichytit1->actions());
    addActions(PopupMenu1.actions());
    if (!WindowsPlaceThemselves(QGuiApplication::platformName())) {
        disableSnapping();
        disableOnTop();
    }
}

// Where the window system alone places windows (Wayland's compositor, a tiling
// window manager), these commands would do nothing: disabled for the session.
void TfCifernik1::disableSnapping()
{
    Pichytit1->menuAction()->setEnabled(false);
    for (QAction *item : Pichytit1->actions())
        item->setEnabled(false);
}

void TfCifernik1::disableOnTop()
{
    m_onTopWatch.stop();
    VdyNavrchu1->setEnabled(false);
    SetStayOnTop(false);
}

// Once the window manager has placed the new window: a window not where it was
// asked to stand cannot be placed by the clock, and an on-top state asked for
// at the start must show by now.
void TfCifernik1::settledPlace()
{
    if (!m_bounds.PlaceHonoured())
        disableSnapping();
    if (VdyNavrchu1->isChecked())
        watchOnTop(false);
}

// The window manager shows an on-top window with _NET_WM_STATE_ABOVE; one that
// does not show it in a while ignores the state.
void TfCifernik1::watchOnTop(bool saveWhenShown)
{
    m_onTopSave = saveWhenShown;
    m_onTopAsked.start();
    m_onTopWatch.start();
    onTopWatched();
}

void TfCifernik1::onTopWatched()
{
    const std::optional<bool> above = m_bounds.OnScreen() ? WindowStateHolds(*windowHandle(), "_NET_WM_STATE_ABOVE") : std::nullopt;
    if (!VdyNavrchu1->isChecked() || !above || *above) {
        m_onTopWatch.stop();
        if (m_onTopSave && VdyNavrchu1->isChecked())
            Save_Set();
        return;
    }
    if (m_onTopAsked.elapsed() >= OnTopMilliseconds)
        disableOnTop();
}

void TfCifernik1::wireHandlers()
{
    connect(&Timer1, &QTimer::timeout, this, Guarded([this] { Updejtni(); }));
    connect(&m_bounds, &OuterBounds::SizeSettled, this, Guarded([this] { Zmen_Velikost(); }));
    connect(&m_bounds, &OuterBounds::Placed, this, Guarded([this] { settledPlace(); }));
    m_onTopWatch.setInterval(50);
    connect(&m_onTopWatch, &QTimer::timeout, this, Guarded([this] { onTopWatched(); }));
    connect(Centrovat1, &QAction::triggered, this, Guarded([this] { Centrovat(); }));
    connect(Vlevonahoe1, &QAction::triggered, this, Guarded([this] { Vlevo_Nahore(); }));
    connect(Vlevodole1, &QAction::triggered, this, Guarded([this] { Vlevo_Dole(); }));
    connect(Vpravonahoe1, &QAction::triggered, this, Guarded([this] { Vpravo_Nahore(); }));
    connect(Vpravodole1, &QAction::triggered, this, Guarded([this] { Vpravo_Dole(); }));
    connect(Nastaven1, &QAction::triggered, this, Guarded([this] { Nastaveni(); }));
    connect(MinimalizovatdoTay1, &QAction::triggered, this, Guarded([this] { Min_To_Tray(); }));
    connect(VdyNavrchu1, &QAction::triggered, this, Guarded([this] { On_Top(); }));
    connect(SpoustetPoPrihlaseni1, &QAction::triggered, this, Guarded([this] { Po_Prihlaseni(); }));
    connect(&PopupMenu1, &QMenu::aboutToShow, this, &TfCifernik1::Show_Login_Start);
    connect(&PopupMenu1, &QMenu::aboutToShow, this, &TfCifernik1::Show_Tray_Item);
    connect(&PopupMenu2, &QMenu::aboutToShow, this, &TfCifernik1::Show_Login_Start);
    connect(Npovda1, &QAction::triggered, this, Guarded([this] { Show_Help(); }));
    connect(Web1, &QAction::triggered, this, Guarded([this] { Web1Click(); }));
    connect(OAplikaci1, &QAction::triggered, this, Guarded([this] { OAplikaci(); }));
    connect(Konec1, &QAction::triggered, this, Guarded([this] { Konec(); }));
    connect(Zobrazit1, &QAction::triggered, this, Guarded([this] { Back_From_Tray(); }));
    connect(Nastaven2, &QAction::triggered, this, Guarded([this] { Nastaveni(); }));
    connect(Konec2, &QAction::triggered, this, Guarded([this] { Konec(); }));
    connect(Budk1, &QAction::triggered, this, Guarded([this] { Budk1Click(); }));
    connect(Cas_Alarmu, &QAction::triggered, this, Guarded([this] { Cas_AlarmuClick(); }));
    connect(&Alarm, &QTimer::timeout, this, Guarded([this] { checkAlarm(); }));
    connect(&AlarmWall, &WallClockTimer::Expired, this, Guarded([this] { checkAlarm(); }));
    connect(&AlarmWall, &WallClockTimer::ClockStepped, this, Guarded([this] { wallClockMoved(); }));
    watchTimeZone();
    // The tray's own menu: an embedding tray opens it on the right button, a
    // StatusNotifier panel reaches it over D-Bus.
    TrayIcon1.setContextMenu(&PopupMenu2);
    connect(&TrayIcon1, &TrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { RunHandler([&] { Show_Menu(reason); }); });
    connect(&TrayIcon1, &TrayIcon::AvailabilityChanged, this, &TfCifernik1::Show_Tray_Item);
}

void TfCifernik1::contextMenuEvent(QContextMenuEvent *event)
{
    // popup returns at once instead of waiting for a choice; the chosen item reports through its
    // triggered signal.
    PopupMenu1.popup(event->globalPos());
}

void TfCifernik1::snapTo(Snap snap)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QPoint position = SnapPosition(snap, QSize(OuterWidth(), OuterHeight()), screen->geometry(),
                                         screen->availableGeometry());
    SetOuterPlace(position);
}

void TfCifernik1::Centrovat()
{
    snapTo(Snap::Centre);
}

void TfCifernik1::Vlevo_Nahore()
{
    snapTo(Snap::TopLeft);
}

void TfCifernik1::Vpravo_Nahore()
{
    snapTo(Snap::TopRight);
}

void TfCifernik1::Vlevo_Dole()
{
    snapTo(Snap::BottomLeft);
}

void TfCifernik1::Vpravo_Dole()
{
    snapTo(Snap::BottomRight);
}

void TfCifernik1::On_Top()
{
    // The item's own click has already toggled its check mark. Stored once the
    // window manager shows the state: one that it ignores is not the user's.
    SetStayOnTop(VdyNavrchu1->isChecked());
    if (VdyNavrchu1->isChecked() && m_bounds.OnScreen())
        watchOnTop(true);
    else
        Save_Set();
}

void TfCifernik1::Po_Prihlaseni()
{
    // The item's own click has already toggled its check mark; until the entry
    // is changed, the mark shows the entry as it is.
    const bool wanted = SpoustetPoPrihlaseni1->isChecked();
    // Putting the old mark back first covers a failure: if SwitchOn or SwitchOff throws, the last
    // line is not reached and the mark still matches the entry. For example, with the entry off, a
    // click makes wanted true, the mark returns to off, and it goes on only after SwitchOn has
    // returned.
    SpoustetPoPrihlaseni1->setChecked(!wanted);
    const LoginStart entry(QCoreApplication::applicationFilePath());
    wanted ? entry.SwitchOn() : entry.SwitchOff();
    SpoustetPoPrihlaseni1->setChecked(wanted);
}

// Runs from PopupMenu1's aboutToShow. setChecked does not emit triggered, so refreshing the mark
// never leads to Po_Prihlaseni and a change of the entry.
void TfCifernik1::Show_Login_Start()
{
    // The desktop's own settings may have changed the entry since.
    SpoustetPoPrihlaseni1->setChecked(LoginStart(QCoreApplication::applicationFilePath()).IsOn());
}

// A notification area may come or go while the clock runs.
void TfCifernik1::Show_Tray_Item()
{
    MinimalizovatdoTay1->setEnabled(TrayIcon1.Available());
}

void TfCifernik1::Min_To_Tray()
{
    // Without a notification area nothing would lead back to a hidden window.
    if (!TrayIcon1.AvailableNow())
        throw AppError(QStringLiteral("Oznamovací oblast panelu není k dispozici: okno hodin zůstává na ploše"));
    hide();
    TrayIcon1.show();
    SetTrayHint(windowTitle());
}

void TfCifernik1::Back_From_Tray()
{
    // The window is shown before the icon goes, so the user is not left without both. Hiding the
    // icon also matters to BringToFront, which takes a visible icon as the sign that the window is
    // in the tray.
    show();
    TrayIcon1.hide();
}

void TfCifernik1::Show_Menu(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        // An embedding tray's single click does nothing; a StatusNotifier tray has no other.
        if (!TrayIcon1.IsStatusNotifier())
            break;
        [[fallthrough]];
    case QSystemTrayIcon::DoubleClick:
        Back_From_Tray();
        raise();
        activateWindow();
        break;
    case QSystemTrayIcon::Context:
        // A StatusNotifier host that shows no menu of its own asks the item for one.
        if (TrayIcon1.IsStatusNotifier())
            PopupMenu2.popup(QCursor::pos());
        break;
    default:
        break;
    }
}

void TfCifernik1::BringToFront()
{
    // Leaving the tray comes first so that the icon does not stay behind beside a visible window.
    if (TrayIcon1.isVisible())
        Back_From_Tray();
    // Unlike show, showNormal also restores a minimised window; raising and activating it would
    // not do that.
    showNormal();
    raise();
    activateWindow();
}

void TfCifernik1::SetTrayHint(const QString &hint)
{
    // The notification area keeps its old hint for a text of 64 characters or more.
    if (hint.length() < 64)
        TrayIcon1.setToolTip(hint);
}

void TfCifernik1::OAplikaci()
{
    // Modal to this window: the call returns once the dialog is closed.
    ExecModalTo(*fOaplikaci, this);
}

void TfCifernik1::Nastaveni()
{
    ExecModalTo(*fNastaveni, this);
    // The face is redrawn however the dialog was closed, since the result of ExecModalTo is not
    // looked at.
    Nakresli_Hodiny();
}

void TfCifernik1::Show_Help()
{
    // The folder is that of the executable, not the working directory, so it does not depend on
    // where the program was started from.
    OpenHelpDocument(this, QCoreApplication::applicationDirPath());
}

void TfCifernik1::Web1Click()
{
    OpenHomePage(this, QCoreApplication::applicationDirPath());
}
