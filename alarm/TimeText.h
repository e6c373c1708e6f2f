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
    QChar decimalSeparator = u'.';
};

// The locale's separators and short date order; ":" and the ISO date for the C locale.
DateTimeFormat DateTimeFormatOf(const QLocale &locale);

// The time of day of a date and/or time text: hour and minute, optional seconds
// and milliseconds, blanks before each number, a short date before the time or
// alone (a date alone is midnight). Anything else throws
// AppError "'<text>' is not a valid date and time".
QTime StrToDateTime(const QString &text, const DateTimeFormat &format);
