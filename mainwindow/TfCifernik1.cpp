#include "mainwindow/TfCifernik1.h"

#include "alarm/AlarmTime.h"
#include "alarm/TfAlarm.h"
#include "face/ClockPainter.h"
#include "face/DeviceFace.h"
#include "face/FaceSize.h"
#include "mainwindow/FaceAccessible.h"
#include "mainwindow/Forms.h"
#include "mainwindow/TickTiming.h"
#include "mainwindow/ClockState.h"
#include "mainwindow/ProgramFiles.h"
#include "platform/toolkit/ErrorBox.h"
#include "settings/AlarmDaysSetting.h"
#include "settings/ColorSetting.h"
#include "settings/DefaultSoundPath.h"
#include "settings/SettingsKeys.h"

#include <QCloseEvent>
#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QWindow>

#include <array>

namespace {

constexpr TColor clBtnFace = TColor(0x8000000F);

SettingsSection Settings()
{
    return SettingsSection(*SettingsFile);
}

} // namespace

TfCifernik1::TfCifernik1() : m_face(*this), m_bounds(*this), m_color(clBtnFace)
{
    // Before anything asks for the window's interface, which Qt then keeps.
    FaceAccessible::Install(metaObject()->className());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(PlainCaption);
    setWindowIcon(QIcon(QStringLiteral(":/tikotron.svg")));
    setAttribute(Qt::WA_OpaquePaintEvent);
    move(220, 213);
    m_bounds.SetSize(QSize(344, 361));
    createComponents();
    wireHandlers();
}

void TfCifernik1::createComponents()
{
    Image1.setParent(this);
    Image1.setPixmap(QIcon(QStringLiteral(":/loudspeaker.svg")).pixmap(32, 32));
    Image1.setGeometry(2, 2, 32, 32);
    Image1.setAccessibleName(QStringLiteral("Budík zapnut"));
    Image1.hide();

    Timer1.setTimerType(Qt::PreciseTimer);
    startTimer1();
    Alarm.setSingleShot(true);
    Alarm.setTimerType(Qt::PreciseTimer);

    createMenus();
    TrayIcon1.setIcon(windowIcon());
    TrayIcon1.setToolTip(PlainCaption);
}

void TfCifernik1::FormCreate()
{
    RunHandler([this] { Nakresli_Hodiny(); });
}

void TfCifernik1::Nakresli_Hodiny()
{
    TClockState &st = ClockState;
    const SettingsSection file = Settings();
    VdyNavrchu1->setChecked(file.Flag(Keys::OnTop));
    st.Cifernik = int16_t(file.Integer(Keys::Cifernik));
    // Within the dialog's own range: 0 or less would stop the clock.
    SetTimer1Interval(file.Clamped(Keys::Interval));
    st.BarvaCif = ReadColorSetting(Keys::BarvaCif);
    st.BarvaHod = ReadColorSetting(Keys::BarvaHod);
    st.BarvaMin = ReadColorSetting(Keys::BarvaMin);
    st.BarvaSec = ReadColorSetting(Keys::BarvaSec);
    SetColor(ReadColorSetting(Keys::BarvaPoz));
    st.Velikost = file.Flag(Keys::Velikost);
    st.Width = int16_t(file.Integer(Keys::Width, OuterWidth()));
    st.Height = int16_t(file.Integer(Keys::Height, OuterHeight()));
    st.Pozice = file.Flag(Keys::Pozice);
    st.Top = int16_t(file.Integer(Keys::Top, OuterTop()));
    st.Left = int16_t(file.Integer(Keys::Left, OuterLeft()));
    st.Centrovat = file.Flag(Keys::Centrovat);
    st.Font = file.Text(Keys::Font);
    st.FontSize = int16_t(file.Integer(Keys::FontSize));
    st.TloustkaHod = int16_t(file.Integer(Keys::TloustkaHod));
    st.DelkaHod = file.Float(Keys::DelkaHod);
    st.TloustkaMin = int16_t(file.Integer(Keys::TloustkaMin));
    st.DelkaMin = file.Float(Keys::DelkaMin);
    st.TloustkaSec = int16_t(file.Integer(Keys::TloustkaSec));
    st.DelkaSec = file.Float(Keys::DelkaSec);
    st.VelikostKol = int16_t(file.Integer(Keys::VelikostKol));
    st.AlarmPov = file.Flag(Keys::AlarmPov);
    st.AlarmPlay = file.Flag(Keys::AlarmPlay);
    st.AlarmText = file.Text(Keys::AlarmText);
    st.AlarmFile = file.Text(Keys::AlarmFile, DefaultSoundPath());
    readAlarmTime();
    st.AlarmDny = ReadAlarmDaysSetting();
    SetAlphaBlendValue(file.Clamped(Keys::PruhlednostVal));
    SetAlphaBlend(file.Flag(Keys::Pruhlednost));
    st.PozicePisma = int16_t(file.Integer(Keys::PozicePisma));
    // Taken within its range before it is kept in 16 bits: 40000 is the most, not a wrap.
    st.Zdrimnout = int16_t(AlarmWatch::SnoozeMinutes(file.Integer(Keys::Zdrimnout)));

    SetStayOnTop(VdyNavrchu1->isChecked());
    if (st.Velikost) {
        SetOuterWidth(st.Width);
        SetOuterHeight(st.Height);
    }
    if (st.Pozice)
        SetStoredPlace(QPoint(st.Left, st.Top));
    if (st.Centrovat)
        Centrovat();
    applyAlarmState();
    Budk1->setChecked(st.AlarmPov);
    Paint_Clock();
}

// A part that can never ring (hour 25, a number that would wrap round into a
// real time) is told once, naming its key, and takes its default; the alarm is
// then not armed and its time is never written over, until a new one is set.
void TfCifernik1::readAlarmTime()
{
    TClockState &st = ClockState;
    const SettingsSection file = Settings();
    const std::array<uint16_t *, 3> fields = {&st.AlarmHod, &st.AlarmMin, &st.AlarmSec};
    m_alarmTimeValid = true;
    for (size_t i = 0; i < fields.size(); ++i) {
        const AlarmTimePart &part = AlarmTimeParts[i];
        const int32_t value = file.Integer(*part.setting);
        const bool fits = Fits(part, value);
        *fields[i] = uint16_t(fits ? value : part.setting->defaultText.toInt());
        if (fits || !m_alarmTimeValid)
            continue;
        m_alarmTimeValid = false;
        const QString text = file.Text(*part.setting, QString());
        ReportBadSetting(part.key, text,
                         QStringLiteral("%1=%2 v souboru nastavení není platná %3 budíku (0 až %4): budík nezazvoní, "
                                        "dokud nenastavíte nový čas")
                             .arg(part.key, text, part.name, QString::number(part.greatest)));
    }
}

void TfCifernik1::applyAlarmState()
{
    const TClockState &st = ClockState;
    if (st.AlarmPov) {
        if (m_alarmTimeValid)
            ArmAlarm();
        else
            stopAlarmCheck();
        Cas_Alarmu->setEnabled(true);
        Image1.show();
    } else {
        stopAlarmCheck();
        m_alarmWatch.ForgetSnooze();
        Cas_Alarmu->setEnabled(false);
        Image1.hide();
    }
    ShowAlarmCaption();
}

void TfCifernik1::Zmen_Velikost()
{
    const int w = OuterWidth();
    const FaceSize face = SizeImposed() ? FaceSizeInBox(width(), height()) : FaceSizeOfWidth(w);
    ClockState.CenterX = face.CenterX;
    ClockState.CenterY = face.CenterY;
    ClockState.Radius = face.Radius;
    updateFace();
    if (!SizeImposed() && OuterHeight() != w + 5 && !m_bounds.Settling())
        SetOuterHeight(w + 5);
}

void TfCifernik1::Updejtni()
{
    // Painted at once: a posted update would take a tick once more through the
    // event loop's wake-up. A tick that moves no hand sends nothing.
    const QRegion renewed = renewFace(false);
    if (!renewed.isEmpty() && !showAtOnce(renewed))
        repaint(LogicalRegion(renewed, devicePixelRatioF()));
    FaceAccessible::TellMinuteTurned(this, m_toldMinute);
    if (ClockState.AlarmPov && m_nextRing.isValid() && WallClock() >= m_nextRing)
        checkAlarm();
    if (Timer1.isSingleShot())
        startTimer1();
}

// Shows the renewed device pixels straight from the shared surface (see
// eventFilter). Where the loudspeaker's picture lies over the area, Qt draws
// the tick: it puts the picture back over the face.
bool TfCifernik1::showAtOnce(const QRegion &device)
{
    if (Image1.isVisible() && device.intersects(DeviceRect(Image1.geometry(), devicePixelRatioF())))
        return false;
    return m_face.ShowAtOnce(device);
}

// A frame as Repaint and Paint_Clock together draw it, of which only what has
// changed since the last frame is drawn; returns that part in device pixels.
QRegion TfCifernik1::renewFace(bool whole)
{
    const QTime now = QTime::currentTime();
    TClockState face = deviceFace(now);
    return m_face.Renew(m_color, face, now, whole);
}

// The whole face drawn for the time now, and painted by Qt.
void TfCifernik1::updateFace()
{
    renewFace(true);
    update();
}

// The state the face is drawn from, in device pixels, with 'now' read into the
// clock's own state for the alarm check.
TClockState TfCifernik1::deviceFace(const QTime &now) const
{
    Read_Time(ClockState, now);
    return DeviceFace(ClockState, OuterWidth(), devicePixelRatioF(),
                      SizeImposed() ? std::optional<QSize>(size()) : std::nullopt);
}

void TfCifernik1::Repaint()
{
    m_face.Clear(m_color);
    update();
}

// Draws over what the window shows, as the settings are applied; the next tick
// clears it and draws the whole face again.
void TfCifernik1::Paint_Clock()
{
    const QTime now = QTime::currentTime();
    TClockState face = deviceFace(now);
    m_face.DrawOver(m_color, face, now);
    update();
}

// Each save is one write of the file: a kill midway leaves all or none of it.
void TfCifernik1::Save_Set()
{
    IniUpdate update;
    // An on-top state that the window system ignores, or has not shown yet, is not stored.
    if (VdyNavrchu1->isEnabled() && !m_onTopWatch.isActive())
        update.WriteBool(Keys::OnTop.Name(), VdyNavrchu1->isChecked());
    WriteSize(update);
    WritePlace(update);
    writeAlarmState(update);
    Settings().Write(update);
}

void TfCifernik1::WriteSize(IniUpdate &update) const
{
    if (const std::optional<QSize> outer = m_bounds.SizeToStore()) {
        update.WriteInteger(Keys::Width.Name(), outer->width());
        update.WriteInteger(Keys::Height.Name(), outer->height());
    }
}

void TfCifernik1::WritePlace(IniUpdate &update) const
{
    if (const std::optional<QPoint> place = m_bounds.PlaceToStore()) {
        update.WriteInteger(Keys::Top.Name(), place->y());
        update.WriteInteger(Keys::Left.Name(), place->x());
    }
}

void TfCifernik1::SaveAlarmState()
{
    IniUpdate update;
    writeAlarmState(update);
    Settings().Write(update);
}

void TfCifernik1::writeAlarmState(IniUpdate &update) const
{
    const TClockState &st = ClockState;
    update.WriteBool(Keys::AlarmPov.Name(), st.AlarmPov);
    if (!m_alarmTimeValid)
        return;
    update.WriteInteger(Keys::AlarmHod.Name(), st.AlarmHod);
    update.WriteInteger(Keys::AlarmMin.Name(), st.AlarmMin);
    update.WriteInteger(Keys::AlarmSec.Name(), st.AlarmSec);
}

void TfCifernik1::Uloz_Nastaveni()
{
    Save_Set();
}

void TfCifernik1::Konec()
{
    close();
}

void TfCifernik1::SetColor(TColor color)
{
    m_color = color;
}

void TfCifernik1::SetStayOnTop(bool onTop)
{
    // Disabled where the window system ignores it: the state stays off.
    if (!VdyNavrchu1->isEnabled()) {
        VdyNavrchu1->setChecked(false);
        onTop = false;
    }
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    // Told to the shown window as it is: setWindowFlags() would hide and show it
    // again, and right after start Qt then puts it back at a stale place.
    const Qt::WindowFlags flags = windowFlags().setFlag(Qt::WindowStaysOnTopHint, onTop);
    overrideWindowFlags(flags);
    if (QWindow *window = windowHandle())
        window->setFlags(flags);
}

void TfCifernik1::SetAlphaBlend(bool on)
{
    m_alphaBlend = on;
    applyOpacity();
}

void TfCifernik1::SetAlphaBlendValue(int value)
{
    m_alphaBlendValue = value;
    applyOpacity();
}

void TfCifernik1::applyOpacity()
{
    setWindowOpacity(m_alphaBlend ? m_alphaBlendValue / 255.0 : 1.0);
}

void TfCifernik1::SetTimer1Interval(int milliseconds)
{
    if (milliseconds == m_timer1Interval)
        return;
    m_timer1Interval = milliseconds;
    startTimer1();
}

// Whole seconds and intervals below a second tick just after the wall clock's
// second changes, aimed anew at every tick, so that the second hand moves with
// the second and no tick finds the face as it was; other intervals tick at
// their own pace. A face that nobody sees is not ticked at all.
void TfCifernik1::startTimer1()
{
    if (m_timer1Interval <= 0 || !m_faceShown) {
        Timer1.stop();
        return;
    }
    const bool onTheSecond = TicksOnTheSecond(m_timer1Interval);
    Timer1.setSingleShot(onTheSecond);
    if (!onTheSecond) {
        Timer1.start(m_timer1Interval);
        return;
    }
    // Universal time has the same milliseconds as local time, and reading it
    // spares a look at the time zone's file at every tick.
    const qint64 msecsOfDay = QDateTime::currentMSecsSinceEpoch() % (24 * 3600 * 1000);
    Timer1.start(DelayToNextTick(m_timer1Interval, QTime::fromMSecsSinceStartOfDay(int(msecsOfDay))));
}

void TfCifernik1::paintEvent(QPaintEvent *event)
{
    m_face.PaintWindow(event->region());
}

void TfCifernik1::resizeEvent(QResizeEvent *event)
{
    if (event->spontaneous())
        m_bounds.ResizedByWindowSystem();
    RunHandler([this] { Zmen_Velikost(); });
}

void TfCifernik1::showEvent(QShowEvent *)
{
    // Installed once: a filter installed again only moves to the front.
    windowHandle()->installEventFilter(this);
    m_bounds.Shown();
}

void TfCifernik1::hideEvent(QHideEvent *)
{
    showFace(false);
}

bool TfCifernik1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose) {
        if (!m_bounds.OnScreen() && windowHandle()->isExposed())
            firstExposed();
        showFace(windowHandle()->isExposed());
        // Qt shows an exposed area from its backing store, which misses the ticks
        // shown straight from the shared surface: marked for painting, it is
        // painted from the surface first.
        if (m_face.ShownPastQt())
            update();
    }
    return QWidget::eventFilter(watched, event);
}

// The window manager's frame is known once the window is first on the screen.
void TfCifernik1::firstExposed()
{
    m_face.Share();
    // Another screen may have another scale: the face is drawn anew for it.
    connect(windowHandle(), &QWindow::screenChanged, this, Guarded([this] { updateFace(); }));
    m_bounds.FirstExposed();
}

// Only a face that the window system shows is ticked: hidden into the tray,
// iconified or otherwise not exposed, the clock neither wakes nor draws. Shown
// again, the face is drawn for the time now before Qt paints what was exposed,
// so that its first frame is right.
void TfCifernik1::showFace(bool shown)
{
    if (shown == m_faceShown)
        return;
    m_faceShown = shown;
    if (shown)
        updateFace();
    startTimer1();
}

// The tray command's key asks after the notification area as it is pressed:
// one that came since (a panel that starts after the clock) takes the window.
bool TfCifernik1::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride
        && QKeySequence(static_cast<QKeyEvent *>(event)->keyCombination()) == MinimalizovatdoTay1->shortcut())
        Show_Tray_Item();
    return QWidget::event(event);
}

// The settings dialog and the other modal windows are modal to this window
// alone: a click that activates it brings the one open to the front instead.
void TfCifernik1::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != this) {
        modal->raise();
        modal->activateWindow();
    }
}

// A request to end from outside: a signal, the session's end. Nobody may be
// there to answer a box, so a refused save is printed; and a close of the
// user's own that waits on its error box goes on without the answer.
void TfCifernik1::Quit()
{
    m_quitting = true;
    if (!m_closing) {
        close();
        return;
    }
    while (QWidget *modal = QApplication::activeModalWidget()) {
        if (!modal->close())
            break;
    }
}

void TfCifernik1::closeEvent(QCloseEvent *event)
{
    m_closing = true;
    // Ending the program answers no ring: the alarm stays as it is stored.
    if (fAlarm)
        fAlarm->Withdraw();
    // A refused save is shown, but the close still goes ahead: otherwise a
    // settings file that cannot be written would leave no ordinary way out.
    RunHandler([this] { Uloz_Nastaveni(); }, m_quitting ? PrintException : ShowException);
    event->accept();
    emit Closed();
}
