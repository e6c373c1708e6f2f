/*
 * Parses the stored choice of alarm days, falling back to a default-constructed AlarmDays.
 */
#include "settings/AlarmDaysSetting.h"

#include "mainwindow/ProgramFiles.h"
#include "settings/ColorSetting.h"

AlarmDays ReadAlarmDaysSetting()
{
    const QString text = SettingsSection(*SettingsFile).Text(Keys::AlarmDny);
    if (const std::optional<AlarmDays> days = AlarmDays::FromValue(text))
        return *days;
    // Rereading the same bad text shows no second box: ReportBadSetting remembers file, key and
    // text.
    ReportBadSetting(Keys::AlarmDny.Name(), text,
                     QStringLiteral("%1=%2 v souboru nastavení %3 není platná volba dnů budíku: budík zvoní v kterýkoli den")
                         .arg(Keys::AlarmDny.Name(), text, SettingsFile->FileName()));
    return {};
}
