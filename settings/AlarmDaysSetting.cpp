/*
 * Reads the days afresh from the settings file at each call; a missing key is parsed as an empty
 * text, like any stored one.
 */
#include "settings/AlarmDaysSetting.h"

#include "mainwindow/ProgramFiles.h"
#include "settings/ColorSetting.h"

AlarmDays ReadAlarmDaysSetting()
{
    const QString key = QStringLiteral("AlarmDny");
    const QString text = SettingsFile->ReadString(QStringLiteral("NASTAVENI"), key, QString());
    if (const std::optional<AlarmDays> days = AlarmDays::FromValue(text))
        return *days;
    ReportBadSetting(key, text, QStringLiteral("'%1' is not a valid choice of alarm days").arg(text));
    return {};
}
