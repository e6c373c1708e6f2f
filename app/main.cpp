#include "about/TfOaplikaci.h"
#include "alarm/TfAlarm.h"
#include "mainwindow/Forms.h"
#include "mainwindow/ProgramFiles.h"
#include "mainwindow/TfCifernik1.h"
#include "platform/ApplicationTitle.h"
#include "platform/ErrorBox.h"
#include "platform/QuitRequests.h"
#include "platform/SingleInstance.h"
#include "platform/WindowSystem.h"
#include "settings/TfNastaveni.h"

#include <QApplication>
#include <QMessageBox>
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

// Inside the event loop, so that a close while the box is open ends the program.
void ShowSettingsNotice()
{
    QMessageBox notice(QMessageBox::Information, ApplicationTitle, SettingsNotice, QMessageBox::Ok, fCifernik1);
    notice.setTextFormat(Qt::PlainText);
    notice.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    const QByteArray platform = PlatformToAskFor(qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"));
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
    QApplication app(argc, argv);
    // The programs the clock starts (help viewer, browser) make their own choice.
    if (!platform.isEmpty())
        qunsetenv("QT_QPA_PLATFORM");
    QApplication::setApplicationName(QStringLiteral("tikotron"));
    // The main window's close ends the program, whatever other window is still open.
    QApplication::setQuitOnLastWindowClosed(false);
    try {
        InitProgramFiles(QCoreApplication::applicationFilePath());
        SingleInstance instance(SettingsPath);
        if (instance.HandOverToRunning())
            return 0;
        instance.Listen();
        RemoveLeftoverSaves();
        CreateForms();
        QObject::connect(fCifernik1, &TfCifernik1::Closed, &app, &QCoreApplication::quit);
        QObject::connect(&instance, &SingleInstance::Started, fCifernik1, &TfCifernik1::BringToFront);
        QuitRequests quitRequests(fCifernik1);
        fCifernik1->show();
        if (!SettingsNotice.isEmpty())
            QTimer::singleShot(0, fCifernik1, ShowSettingsNotice);
        QApplication::exec();
    } catch (const std::exception &error) {
        ShowException(error);
    }
    return 0;
}
