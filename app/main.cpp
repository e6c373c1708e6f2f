#include "about/TfOaplikaci.h"
#include "alarm/RingVigil.h"
#include "alarm/TfAlarm.h"
#include "mainwindow/Forms.h"
#include "mainwindow/ProgramFiles.h"
#include "mainwindow/TfCifernik1.h"
#include "platform/desktop/DesktopNotifications.h"
#include "platform/toolkit/ErrorBox.h"
#include "platform/desktop/QtTranslation.h"
#include "platform/desktop/QuitRequests.h"
#include "platform/desktop/ScreenWaker.h"
#include "platform/desktop/SingleInstance.h"
#include "platform/desktop/SleepInhibitor.h"
#include "platform/desktop/WakeTimer.h"
#include "platform/desktop/WindowSystem.h"
#include "settings/TfNastaveni.h"

#include <QApplication>
#include <QTimer>

namespace {

void CreateForms()
{
    fCifernik1 = new TfCifernik1;
    fCifernik1->FormCreate();
    fOaplikaci = new TfOaplikaci;
    fNastaveni = new TfNastaveni;
    fAlarm = new TfAlarm;
}

// An alarm time missed is told by the desktop, or by a box that does not hold the clock.
void TellMissedAlarm(DesktopNotifications &notifications, const QString &message)
{
    DesktopNotification missed;
    missed.summary = QStringLiteral("Budík");
    missed.body = message;
    missed.resident = true; // stays until the user has seen it
    if (!notifications.Tell(missed))
        OpenInformationBox(message, fCifernik1);
}

} // namespace

int main(int argc, char *argv[])
{
    StartEnvironment forQt;
    forQt.Set("QT_QPA_PLATFORM", PlatformToAskFor(qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY")));
    // A tick sends the X server a few kilobytes. Through shared memory, Qt waits
    // for the server's answer before each tick's drawing, which costs more than
    // sending them.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        forQt.Set("QT_XCB_NO_MITSHM", "1");
    QApplication app(argc, argv);
    forQt.Restore();
    // The name panels show for the tray icon and the window's class.
    QApplication::setApplicationName(QStringLiteral("Tikotron"));
    InstallQtCzechTexts();
    // The main window's close ends the program, whatever other window is still open.
    QApplication::setQuitOnLastWindowClosed(false);
    try {
        InitProgramFiles(QCoreApplication::applicationFilePath());
        SingleInstance instance(SettingsPath);
        if (instance.HandOverToRunning())
            return 0;
        instance.Listen();
        RemoveLeftoverSaves();
        // Early, so that the bus is there before any ring.
        DesktopNotifications notifications;
        CreateForms();
        QObject::connect(fCifernik1, &TfCifernik1::Closed, &app, &QCoreApplication::quit);
        QObject::connect(&instance, &SingleInstance::Started, fCifernik1, &TfCifernik1::BringToFront);
        // The ring is told on the desktop too; an answer from there answers the
        // dialog, and the dialog's going withdraws it.
        QObject::connect(fAlarm, &TfAlarm::Rang, &notifications, &DesktopNotifications::Show);
        QObject::connect(fAlarm, &TfAlarm::Hidden, &notifications, &DesktopNotifications::Withdraw);
        QObject::connect(&notifications, &DesktopNotifications::ActionInvoked, fAlarm, &TfAlarm::Answer);
        QObject::connect(&notifications, &DesktopNotifications::Activated, fAlarm, &TfAlarm::BringToFront);
        // The settings' preview would play over the ring: not while the alarm sounds.
        QObject::connect(&fAlarm->Sound, &AlarmSound::RingingChanged, &fNastaveni->MP1.PlayButton, &QWidget::setDisabled);
        QObject::connect(fCifernik1, &TfCifernik1::AlarmMissed, &notifications,
                         [&notifications](const QString &message) { TellMissedAlarm(notifications, message); });
        // The machine woken from sleep for the next ring, kept up from a little
        // before it until the answer, and its screen turned on at the ring.
        WakeTimer wake;
        RingVigil vigil;
        SleepInhibitor inhibitor;
        ScreenWaker screen;
        const auto nextRing = [&](const QDateTime &ring) {
            wake.Aim(ring);
            vigil.SetNextRing(ring);
        };
        QObject::connect(&vigil, &RingVigil::WantedChanged, &inhibitor, [&inhibitor](bool wanted) {
            wanted ? inhibitor.Hold() : inhibitor.Release();
        });
        fNastaveni->ShowWakeAbility(wake.AbilityText());
        QObject::connect(&wake, &WakeTimer::CanWakeChanged, fNastaveni,
                         [&wake] { fNastaveni->ShowWakeAbility(wake.AbilityText()); });
        QObject::connect(fCifernik1, &TfCifernik1::NextRingChanged, &vigil, nextRing);
        nextRing(fCifernik1->NextRing());
        QObject::connect(fAlarm, &TfAlarm::Rang, &vigil, &RingVigil::Rang);
        QObject::connect(fAlarm, &TfAlarm::Rang, &screen, &ScreenWaker::WakeScreen);
        QObject::connect(fAlarm, &TfAlarm::Hidden, &vigil, &RingVigil::Ended);
        QObject::connect(&fAlarm->Sound, &AlarmSound::RingingChanged, &vigil, [&vigil](bool ringing) {
            if (!ringing)
                vigil.Ended();
        });
        QuitRequests quitRequests;
        QObject::connect(&quitRequests, &QuitRequests::Requested, fCifernik1, &TfCifernik1::Quit);
        fCifernik1->show();
        // Once the window is shown, and waiting for nobody: the alarm is armed
        // already, and nobody may be at the screen to answer a box.
        if (!SettingsNotice.isEmpty())
            QTimer::singleShot(0, fCifernik1, [] { OpenInformationBox(SettingsNotice, fCifernik1); });
        if (!SettingsError.isEmpty())
            QTimer::singleShot(0, fCifernik1, [] { OpenErrorBox(SettingsError, fCifernik1); });
        QApplication::exec();
    } catch (const std::exception &error) {
        ShowException(error);
    }
    return 0;
}
