#pragma once

#include <QChar>
#include <QLocale>
#include <QString>
#include <QTime>

// How the user's locale writes dates and times.
struct DateTimeFormat
{
    QChar timeSeparator = u':';
    QChar dateSeparator = u'-';
    QString dateOrder = QStringLiteral("YMD"); // the order of day, month and year in a short date
};

// The locale's time and date separators and short date order; ":" and the ISO
// date for the C locale.
DateTimeFormat DateTimeFormatOf(const QLocale &locale);

// The time of day of a time text: hour and minute, optional seconds and
// milliseconds (after "." or ","), blanks before each number, optionally a short
// date before the time. Anything else, a date alone included, throws
// AppError "„<text>“ není platný čas: čas budíku zůstává, jak byl".
QTime StrToDateTime(const QString &text, const DateTimeFormat &format);

// A time of day as the alarm prompt takes it: what StrToDateTime takes, and the
// Czech "H.MM" and "H.MM.SS" (two-digit minutes and seconds) as well. Throws
// StrToDateTime's error for anything else.
QTime TimeOfDayText(const QString &text, const DateTimeFormat &format);
