#pragma once

#include "mainwindow/FaceView.h"
#include "settings/Colors.h"
#include "settings/IniFile.h"

#include "alarm/AlarmWatch.h"
#include "mainwindow/Placement.h"
#include "mainwindow/WindowPlace.h"
#include "platform/desktop/WallClockTimer.h"

#include <QAction>
#include <QDateTime>
#include <QFileSystemWatcher>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

// The main window: the clock face, its timers and its commands. It keeps no
// settings of its own: they live in ClockState and the settings file.
class TfCifernik1 : public QWidget
{
    Q_OBJECT

public:
    // The smallest outer size that still shows a face; the height keeps its rule.
    static constexpr QSize MinimumOuterSize{100, 105};
    // How long the window manager has to give the window a size asked for, and
    // to show an on-top state asked for, before the clock takes it as refused.
    static constexpr int SizeMilliseconds = 1000;
    static constexpr int OnTopMilliseconds = 1500;

    TfCifernik1();

    // Runs the creation handler; an error in it is shown and the window still opens.
    void FormCreate();
    // Creation handler: reads the settings into ClockState and applies them.
    void Nakresli_Hodiny();
    // Resize handler: centre and radius from the width, height tied to it.
    void Zmen_Velikost();
    // Tick handler of Timer1.
    void Updejtni();
    // Draws one frame over what the window shows.
    void Paint_Clock();
    // Clears the face to the window colour.
    void Repaint();

    // Writes the window geometry, the on-top flag and the alarm state.
    void Save_Set();
    // The window's size, and its place, as the user chose them, for the settings file:
    // nothing that the window manager imposed (a tile's size or place), nor a
    // place the window system does not tell or does not honour.
    void WriteSize(IniUpdate &update) const;
    void WritePlace(IniUpdate &update) const;
    // The alarm's part of Save_Set: on/off and time, so that an answer to a
    // ring is not undone by the next reading of the file.
    void SaveAlarmState();
    void Uloz_Nastaveni();
    void Konec();
    // Ends the program on a request from outside (a signal, the session's end).
    void Quit();

    // Commands of the two popup menus.
    void Centrovat();
    void Vlevo_Nahore();
    void Vpravo_Nahore();
    void Vlevo_Dole();
    void Vpravo_Dole();
    void On_Top();
    // Writes or removes the entry that starts the clock at login.
    void Po_Prihlaseni();
    // The check mark as the entry is when the menu opens.
    void Show_Login_Start();
    void Show_Tray_Item();
    void Min_To_Tray();
    void Back_From_Tray();
    void Show_Menu(QSystemTrayIcon::ActivationReason reason);
    void OAplikaci();
    // Shows the window in front of the others, out of the tray if it was there.
    void BringToFront();
    void Nastaveni();
    void Show_Help();
    void Web1Click();

    // The alarm's switch, its time prompt and its check.
    void Budk1Click();
    void Cas_AlarmuClick();
    void Do_Alarm();
    // The next ring as the check is aimed at it; invalid when none will come.
    QDateTime NextRing() const { return m_nextRing; }
    // Starts the alarm check from the time now: an alarm time up to now has passed.
    void ArmAlarm();
    // One more ring the snooze minutes from now: beside a regular alarm's
    // time, which stays; in place of the one-shot alarm's time.
    void SnoozeAlarm();
    // The caption and the tray hint as the alarm is now: the next ring's time,
    // with a regular alarm's days or its snooze's time; "Tikotron" while it is off.
    void ShowAlarmCaption();
    // Who switches the alarm off: its menu item, or the ring's answer "Vypnout".
    enum class OffBy { Switch, Answer };
    // The alarm off, with its snooze, and stored. An answer ends only a regular
    // alarm's ring: the alarm stays on for its next day, and keeps its snooze.
    void AlarmSwitchedOff(OffBy by);
    // Where the alarm check reads the time; tests give it a clock of their own.
    std::function<QDateTime()> WallClock = &QDateTime::currentDateTime;
    void SetTrayHint(const QString &hint);

    // Outer bounds: the window with its frame.
    int OuterWidth() const;
    int OuterHeight() const;
    int OuterTop() const;
    int OuterLeft() const;
    void SetOuterWidth(int width);
    void SetOuterHeight(int height);
    // Left and top in one move: read back one at a time, the other would still be
    // the place before the move.
    void SetOuterPlace(QPoint outer);
    // A stored place, brought wholly inside the work area: stored again as it
    // is while the window stands there, so that a place on a monitor absent
    // today is not lost.
    void SetStoredPlace(QPoint outer);
    // Whether the window manager imposes the window's size (a tile, a maximised
    // window): the face then fits the window, whose height follows no rule.
    bool SizeImposed() const { return m_sizeImposed; }

    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    void SetStayOnTop(bool onTop);
    void SetAlphaBlend(bool on);
    void SetAlphaBlendValue(int value);
    bool AlphaBlend() const { return m_alphaBlend; }
    int AlphaBlendValue() const { return m_alphaBlendValue; }
    void SetTimer1Interval(int milliseconds);
    int Timer1Interval() const { return m_timer1Interval; }

    const QImage &Surface() const { return m_face.Surface(); }

    QLabel Image1;
    QTimer Timer1;
    QTimer Alarm;
    // The alarm's check on the wall clock, beside Alarm: a resume from suspend or
    // a clock set by hand does not hold it back.
    WallClockTimer AlarmWall;
    QMenu PopupMenu1;
    QMenu PopupMenu2;
    QSystemTrayIcon TrayIcon1;

    QMenu *Pichytit1;
    QAction *Centrovat1;
    QAction *Vlevonahoe1;
    QAction *Vlevodole1;
    QAction *Vpravonahoe1;
    QAction *Vpravodole1;
    QAction *Nastaven1;
    QAction *Budk1;
    QAction *Cas_Alarmu;
    QAction *MinimalizovatdoTay1;
    QAction *VdyNavrchu1;
    QAction *SpoustetPoPrihlaseni1;
    QAction *Npovda1;
    QAction *Web1;
    QAction *OAplikaci1;
    QAction *Konec1;
    QAction *Zobrazit1;
    QAction *Nastaven2;
    QAction *Konec2;

signals:
    // The window has been closed: the application ends.
    void Closed();
    // An alarm time passed while the clock was not running (a machine asleep,
    // a clock set forward): what to tell the user.
    void AlarmMissed(const QString &message);
    // The moment of the next ring, whenever it changes; invalid when none will come.
    void NextRingChanged(const QDateTime &ring);


protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void createComponents();
    void createMenus();
    void wireHandlers();
    void disableSnapping();
    void disableOnTop();
    void watchOnTop(bool saveWhenShown);
    void onTopWatched();
    void settledPlace();
    void checkSizeTaken();
    QRect workAreaAt(QPoint outer) const;
    void bringInside();
    void snapTo(Snap snap);
    // The alarm on or off, with its check mark, time item, picture, caption and tray hint.
    void SwitchAlarm(bool on);
    void readAlarmTime();
    void applyAlarmState();
    QString alarmCaption() const;
    void writeAlarmState(IniUpdate &update) const;
    void applyOpacity();
    QSize outerSize() const;
    QPoint outerOrigin() const;
    WindowPlace::Seen seenPlace() const;
    void setOuterSize(QSize outer);
    QSize fittedToScreen(QSize outer) const;
    QRegion renewFace(bool whole);
    void updateFace();
    bool showAtOnce(const QRegion &device);
    TClockState deviceFace(const QTime &now) const;
    void startTimer1();
    void aimAlarmCheck();
    void checkAlarm();
    void stopAlarmCheck();
    void wallClockMoved();
    void watchTimeZone();
    void offerLoginStart();
    void firstExposed();
    void showFace(bool shown);

    AlarmWatch m_alarmWatch;
    // The next ring as last aimed at.
    QDateTime m_nextRing;
    QFileSystemWatcher m_timeZoneWatch;
    QByteArray m_timeZone;
    // The stored alarm time can ring: no part of it lay outside its range.
    bool m_alarmTimeValid = true;
    bool m_loginStartOffered = false;
    bool m_closing = false;
    bool m_quitting = false;
    // Runs the resize handler again once the sizes have settled.
    QTimer m_resizeSettled;
    bool m_exposed = false; // once on the screen: the frame is known
    bool m_faceShown = false; // exposed now: the face is ticked
    int m_toldMinute = -1; // the minute of day screen readers were last told of
    mutable WindowPlace m_place;
    // While the window manager may still be placing a new window.
    QTimer m_placing;
    QSize m_pendingOuter;
    // The client size last asked for, and whether the window manager gave another.
    QSize m_sizeAsked;
    QTimer m_sizeCheck;
    bool m_sizeImposed = false;
    // Polls the window manager's answer to an on-top request; saves once it shows.
    QTimer m_onTopWatch;
    QElapsedTimer m_onTopAsked;
    bool m_onTopSave = false;
    FaceView m_face;
    TColor m_color;
    bool m_alphaBlend = false;
    int m_alphaBlendValue = 255;
    int m_timer1Interval = 1000;
};
