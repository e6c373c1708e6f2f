#include "settings/AlarmDaysSetting.h"

#include "mainwindow/ProgramFiles.h"
#include "settings/ColorSetting.h"

AlarmDays ReadAlarmDaysSetting()
{
    const QString text = SettingsSection(*SettingsFile).Text(Keys::AlarmDny);
    if (const std::optional<AlarmDays> days = AlarmDays::FromValue(text))
        return *days;
    ReportBadSetting(Keys::AlarmDny.Name(), text, QStringLiteral("'%1' is not a valid choice of alarm days").arg(text));
    return {};
}
