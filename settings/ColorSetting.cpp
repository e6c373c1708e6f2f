#include "settings/ColorSetting.h"

#include "mainwindow/ProgramFiles.h"
#include "platform/AppError.h"
#include "platform/ErrorBox.h"

#include <QSet>

TColor ReadColorSetting(const QString &key, TColor defaultColor)
{
    const QString text = SettingsFile->ReadString(QStringLiteral("NASTAVENI"), key, QString::number(defaultColor));
    try {
        return StringToColor(text);
    } catch (const AppError &error) {
        // The main window and the settings dialog read the same keys, at start-up
        // and again around each use of the dialog.
        static QSet<QStringList> reported;
        const QStringList value = {SettingsFile->FileName(), key, text};
        if (!reported.contains(value)) {
            reported.insert(value);
            ShowErrorBox(error.message());
        }
        return defaultColor;
    }
}
