#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The days of the week on which a regular alarm rings, Monday first. With no
// day checked the alarm is the one-shot alarm, which rings on any day.
struct AlarmDays
{
    std::array<bool, 7> Checked{};

    // The days' names as the settings dialog and the caption show them.
    static const QStringList Names;

    bool Regular() const;
    // Whether an alarm time of 'date' rings.
    bool RingsOn(QDate date) const;
    // The "AlarmDny" key's value: empty for the one-shot alarm, otherwise a
    // "1" or "0" for each day.
    QString Value() const;
    // A value of the key read back; nothing when it is malformed.
    static std::optional<AlarmDays> FromValue(const QString &value);
    // The days as the caption shows them: "Po–Pá", "So, Ne", "denně".
    QString Text() const;

    bool operator==(const AlarmDays &) const = default;
};
