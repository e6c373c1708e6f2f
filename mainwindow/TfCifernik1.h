#pragma once

#include "mainwindow/FaceView.h"
#include "settings/Colors.h"
#include "settings/IniFile.h"

#include "alarm/AlarmWatch.h"
#include "mainwindow/OuterBounds.h"
#include "mainwindow/Placement.h"
#include "platform/desktop/TrayIcon.h"
#include "platform/desktop/WallClockTimer.h"

#include <QAction>
#include <QDateTime>
#include <QFileSystemWatcher>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMenu>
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
    // How long the window manager has to show an on-top state asked for before
    // the clock takes it as refused.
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
    // The window's size, and its place, as the user chose them, for the settings
    // file (see OuterBounds::SizeToStore).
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

    // Outer bounds: the window with its frame, as OuterBounds has them.
    int OuterWidth() const { return m_bounds.Size().width(); }
    int OuterHeight() const { return m_bounds.Size().height(); }
    int OuterTop() const { return m_bounds.Place().y(); }
    int OuterLeft() const { return m_bounds.Place().x(); }
    void SetOuterWidth(int width) { m_bounds.SetSize(QSize(width, OuterHeight())); }
    void SetOuterHeight(int height) { m_bounds.SetSize(QSize(OuterWidth(), height)); }
    void SetOuterPlace(QPoint outer) { m_bounds.SetPlace(outer); }
    void SetStoredPlace(QPoint outer) { m_bounds.SetStoredPlace(outer); }
    bool SizeImposed() const { return m_bounds.SizeImposed(); }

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
    TrayIcon TrayIcon1;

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
    bool event(QEvent *event) override;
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
    void snapTo(Snap snap);
    // The alarm on or off, with its check mark, time item, picture, caption and tray hint.
    void SwitchAlarm(bool on);
    void readAlarmTime();
    void applyAlarmState();
    QString alarmCaption() const;
    void writeAlarmState(IniUpdate &update) const;
    void applyOpacity();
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
    bool m_faceShown = false; // exposed now: the face is ticked
    int m_toldMinute = -1; // the minute of day screen readers were last told of
    // Polls the window manager's answer to an on-top request; saves once it shows.
    QTimer m_onTopWatch;
    QElapsedTimer m_onTopAsked;
    bool m_onTopSave = false;
    FaceView m_face;
    OuterBounds m_bounds;
    TColor m_color;
    bool m_alphaBlend = false;
    int m_alphaBlendValue = 255;
    int m_timer1Interval = 1000;
};
