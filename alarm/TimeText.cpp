/*
 * Reads a time of day out of typed text, and the separators and date order it expects out of a
 * locale. One Scanner moves through the text, handed from the date step to the time step, so each
 * starts where the last stopped. The scanning steps report a mismatch by an empty or false result;
 * only StrToDateTime turns that into an exception.
 */
#include "alarm/TimeText.h"

#include "platform/toolkit/AppError.h"

#include <QDate>
#include <optional>

namespace {

// A position in text that it does not own: the string must outlive the scanner. A failed take()
// moves nothing, but a failed number() may have passed blanks and digits, so a caller that tries
// another reading must rewind.
class Scanner
{
public:
    explicit Scanner(QStringView text) : m_text(text) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    qsizetype position() const { return m_pos; }
    void rewind(qsizetype position) { m_pos = position; }

    void skipBlanks()
    {
        while (!atEnd() && m_text[m_pos] == u' ')
            ++m_pos;
    }

    bool take(QChar c)
    {
        if (atEnd() || m_text[m_pos] != c)
            return false;
        ++m_pos;
        return true;
    }

    // A run of decimal digits after optional blanks; digits counts them.
    std::optional<int> number(int *digits = nullptr)
    {
        skipBlanks();
        const qsizetype start = m_pos;
        long value = 0;
        // isDigit() also accepts digits of other scripts, for which subtracting '0' would give a
        // wrong value; hence the ASCII limit.
        while (!atEnd() && m_text[m_pos].isDigit() && m_text[m_pos].unicode() < 128) {
            value = value * 10 + (m_text[m_pos].unicode() - '0');
            // Checked at each digit, so a long run of digits cannot overflow.
            if (value > 99999)
                return std::nullopt;
            ++m_pos;
        }
        if (m_pos == start)
            return std::nullopt;
        if (digits)
            *digits = int(m_pos - start);
        return int(value);
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

// A short date in the locale's order: two parts (this year) or three.
bool ScanDate(Scanner &scan, const DateTimeFormat &format)
{
    int parts[3] = {0, 0, 0};
    int yearDigits = 4;
    int count = 0;
    // With "-" between date parts, "12:30" stops here after one part: no date, though the scanner
    // has moved.
    for (; count < 3; ++count) {
        if (count > 0 && !scan.take(format.dateSeparator))
            break;
        const bool isYear = format.dateOrder.at(count) == u'Y';
        const auto value = scan.number(isYear ? &yearDigits : nullptr);
        if (!value)
            return false;
        parts[count] = *value;
    }
    if (count < 2)
        return false;
    int day = 0, month = 0, year = QDate::currentDate().year();
    // Two parts are matched to the order without its year: under "DMY", "24-12" is read by "DM" as
    // 24 December of this year.
    const QString order = count == 3 ? format.dateOrder : QString(format.dateOrder).remove(u'Y');
    for (int i = 0; i < count; ++i) {
        switch (order.at(i).unicode()) {
        case 'D': day = parts[i]; break;
        case 'M': month = parts[i]; break;
        // One or two digits mean this century: "25" becomes 2025, while "2025" stays as it is.
        default: year = yearDigits <= 2 ? 2000 + parts[i] : parts[i]; break;
        }
    }
    // The date only has to exist; its value is dropped, as callers want the time alone.
    return QDate(year, month, day).isValid();
}

// Hour and minute, optional seconds and milliseconds.
std::optional<QTime> ScanTime(Scanner &scan, const DateTimeFormat &format)
{
    const auto hour = scan.number();
    if (!hour || !scan.take(format.timeSeparator))
        return std::nullopt;
    const auto minute = scan.number();
    if (!minute)
        return std::nullopt;
    int second = 0;
    int millisecond = 0;
    if (scan.take(format.timeSeparator)) {
        const auto s = scan.number();
        if (!s)
            return std::nullopt;
        second = *s;
        // Either separator, whatever the locale, as in the settings file's numbers.
        if (scan.take(u'.') || scan.take(u',')) {
            const auto ms = scan.number();
            if (!ms)
                return std::nullopt;
            millisecond = *ms;
        }
    }
    // number() never gives a negative, so upper bounds are enough; "24:00" is refused.
    if (*hour > 23 || *minute > 59 || second > 59 || millisecond > 999)
        return std::nullopt;
    return QTime(*hour, *minute, second, millisecond);
}

std::optional<QTime> ScanDateTime(const QString &text, const DateTimeFormat &format)
{
    Scanner scan(text);
    if (ScanDate(scan, format))
        scan.skipBlanks();
    else
        scan.rewind(0);
    const auto time = ScanTime(scan, format);
    scan.skipBlanks();
    // Text left over after the time refuses the whole, as does a date with no time behind it.
    if (!time || !scan.atEnd())
        return std::nullopt;
    return time;
}

// "H.MM" or "H.MM.SS": hours of one or two digits, minutes and seconds of two.
std::optional<QTime> ScanDottedTime(const QString &text)
{
    Scanner scan(text);
    int parts[3] = {0, 0, 0};
    int count = 0;
    for (; count < 3; ++count) {
        if (count > 0 && !scan.take(u'.'))
            break;
        int digits = 0;
        const auto value = scan.number(&digits);
        // The count of digits tells "7.05", taken as 7:05, from "7.5", refused; the value alone
        // would not.
        if (!value || digits > 2 || (count > 0 && digits != 2))
            return std::nullopt;
        parts[count] = *value;
    }
    scan.skipBlanks();
    if (count < 2 || !scan.atEnd() || parts[0] > 23 || parts[1] > 59 || parts[2] > 59)
        return std::nullopt;
    return QTime(parts[0], parts[1], parts[2]);
}

QChar FirstSeparatorIn(const QString &pattern, QChar fallback)
{
    // Letters, quotes and blanks are passed over: "H:mm" gives ":" and "d. M. yyyy" gives ".".
    for (const QChar c : pattern)
        if (!c.isLetter() && c != u'\'' && c != u' ')
            return c;
    return fallback;
}

QString OrderOfDatePattern(const QString &pattern)
{
    QString order;
    for (const QChar c : pattern) {
        const QChar part = c == u'd' ? u'D' : c == u'M' ? u'M' : c == u'y' ? u'Y' : QChar();
        if (!part.isNull() && !order.contains(part))
            order += part;
    }
    // Repeated letters count once, so "dd.MM.yyyy" gives "DMY". ScanDate indexes up to three
    // places in the order, so a pattern lacking a part falls back to a full one.
    return order.size() == 3 ? order : QStringLiteral("YMD");
}

} // namespace

DateTimeFormat DateTimeFormatOf(const QLocale &locale)
{
    if (locale.language() == QLocale::C)
        return {};
    const QString datePattern = locale.dateFormat(QLocale::ShortFormat);
    return {FirstSeparatorIn(locale.timeFormat(QLocale::ShortFormat), u':'), FirstSeparatorIn(datePattern, u'-'),
            OrderOfDatePattern(datePattern)};
}

QTime StrToDateTime(const QString &text, const DateTimeFormat &format)
{
    if (const auto time = ScanDateTime(text, format))
        return *time;
    throw AppError(QStringLiteral("„%1“ není platný čas: čas budíku zůstává, jak byl").arg(text));
}

QTime TimeOfDayText(const QString &text, const DateTimeFormat &format)
{
    // The dotted form goes first because it fails quietly, while StrToDateTime throws.
    if (const auto time = ScanDottedTime(text))
        return *time;
    return StrToDateTime(text, format);
}
