#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <cstdint>

// The decimal separator of the process, taken from the user's locale at
// start-up ("." when none is set); float texts are formed with it.
extern QChar DecimalSeparator;
void TakeDecimalSeparatorFrom(const QLocale &locale);

// Integer rules of the settings file: leading spaces, then a signed decimal,
// or without a sign "$", "x", "X", "0x", "0X" and a 32-bit hexadecimal pattern.
bool TryStrToInt(QStringView text, int32_t &value);

// Like TryStrToInt, but a text that breaks the rules throws
// AppError "„<text>“ není platné celé číslo".
int32_t StrToInt(const QString &text);

// Decimal rules of the settings file, with "." or "," as the separator.
bool TryStrToFloat(QStringView text, double &value);

// Shortest text with at most 15 significant digits, no trailing zeros,
// DecimalSeparator where a fraction remains (0.75, 1, 0.8).
QString FloatToStr(double value);

// The entry of a list that stands for the text's value: the same number ("0,5"
// is "0.50", "5" is "05"), or the same text where the text is no number.
// -1 when no entry has it.
int EntryOfValue(const QStringList &entries, QStringView text);
