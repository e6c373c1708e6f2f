/*
 * Turns the seven day flags into the settings value and back, into the caption's text, and into
 * the answer whether a date rings. No checked day stands for the one-shot alarm throughout: it
 * rings on any date and is stored as an empty string.
 */
#include "alarm/AlarmDays.h"

#include <algorithm>

const QStringList AlarmDays::Names = {QStringLiteral("Po"), QStringLiteral("Út"), QStringLiteral("St"), QStringLiteral("Čt"),
                                      QStringLiteral("Pá"), QStringLiteral("So"), QStringLiteral("Ne")};

bool AlarmDays::Regular() const
{
    return std::ranges::any_of(Checked, [](bool day) { return day; });
}

bool AlarmDays::RingsOn(QDate date) const
{
    // dayOfWeek() counts from Monday as 1, so Sunday, 7, reads Checked[6].
    return !Regular() || Checked[date.dayOfWeek() - 1];
}

QString AlarmDays::Value() const
{
    QString value;
    if (Regular())
        for (bool day : Checked)
            value += day ? u'1' : u'0';
    return value;
}

std::optional<AlarmDays> AlarmDays::FromValue(const QString &value)
{
    AlarmDays days;
    if (value.isEmpty())
        return days;
    if (value.size() != int(days.Checked.size()))
        return std::nullopt;
    for (int day = 0; day < value.size(); ++day) {
        if (value[day] != u'0' && value[day] != u'1')
            return std::nullopt;
        days.Checked[day] = value[day] == u'1';
    }
    // "0000000" is refused: Value() writes the one-shot alarm as an empty string, never as seven
    // zeros.
    if (!days.Regular())
        return std::nullopt;
    return days;
}

// Runs of three or more days in a row as "first–last", the rest one by one.
QString AlarmDays::Text() const
{
    const int count = int(Checked.size());
    if (std::ranges::all_of(Checked, [](bool day) { return day; }))
        return QStringLiteral("denně");
    QStringList parts;
    for (int first = 0; first < count;) {
        if (!Checked[first]) {
            ++first;
            continue;
        }
        int last = first;
        while (last + 1 < count && Checked[last + 1])
            ++last;
        // Po, Út, St give first 0 and last 2, so "Po–St"; So, Ne differ by 1 and stay "So, Ne".
        if (last - first >= 2)
            parts << Names[first] + u'–' + Names[last];
        else
            for (int day = first; day <= last; ++day)
                parts << Names[day];
        first = last + 1;
    }
    return parts.join(QStringLiteral(", "));
}
