#include "settings/AlarmDaysSetting.h"

#include "mainwindow/ProgramFiles.h"
#include "settings/ColorSetting.h"

AlarmDays ReadAlarmDaysSetting()
{
    const QString key = QStringLiteral("AlarmDny");
    const QString text = SettingsFile->ReadString(QStringLiteral("NASTAVENI"), key, QString());
    if (const std::optional<AlarmDays> days = AlarmDays::FromValue(text))
        return *days;
    ReportBadSetting(key, text, QStringLiteral("%1=%2 v souboru nastavení %3 není platná volba dnů budíku: budík zvoní v kterýkoli den")
                                          .arg(key, text, SettingsFile->FileName()));
    return {};
}
