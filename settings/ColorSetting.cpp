#include "settings/ColorSetting.h"

#include "mainwindow/ProgramFiles.h"
#include "platform/toolkit/AppError.h"
#include "platform/toolkit/ErrorBox.h"

#include <QApplication>
#include <QSet>
#include <QTimer>

TColor ReadColorSetting(const SettingsKey &key)
{
    const QString text = SettingsSection(*SettingsFile).Text(key);
    try {
        return StringToColor(text);
    } catch (const AppError &error) {
        ReportBadSetting(key.Name(), text,
                         QStringLiteral("%1=%2 v souboru nastavení %3 není platná barva (%4): platí výchozí barva")
                             .arg(key.Name(), text, SettingsFile->FileName(), error.message()));
        return TColor(key.defaultText.toInt());
    }
}

void ReportBadSetting(const QString &key, const QString &text, const QString &message)
{
    // The main window reads the settings at start-up, and it and the settings
    // dialog read them again around each use of the dialog.
    static QSet<QStringList> reported;
    const QStringList value = {SettingsFile->FileName(), key, text};
    if (reported.contains(value))
        return;
    reported.insert(value);
    // A box that waits for nobody: at start-up nobody may be at the screen, and
    // the alarm and the face go on beside it. Opened once the reading is over
    // (at start-up, once the window is shown), above the window active then.
    QTimer::singleShot(0, qApp, [message] { OpenErrorBox(message, QApplication::activeWindow()); });
}
