/*
 * Reads numbers out of settings texts and writes floats as text, by rules that do not depend on
 * the C locale. The Try readers write their result only on success, so a value set beforehand
 * survives a bad text. A float is read in two steps: the text is checked and rewritten as plain
 * ASCII, then std::from_chars converts it. Writing uses DecimalSeparator, shared by the whole
 * process and "." until TakeDecimalSeparatorFrom sets it, while reading takes "." and "," alike.
 */
#include "settings/ValueText.h"

#include "platform/toolkit/AppError.h"

#include <charconv>
#include <cmath>
#include <string>

QChar DecimalSeparator = u'.';

namespace {

// ASCII digits only: QChar::isDigit would also accept digits of other scripts, for which
// subtracting '0' gives no digit value.
bool isDecimalDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Read with either separator, whatever the locale: the dialog's length lists
// always write ".", a Czech desktop writes ",".
bool isDecimalSeparator(QChar c)
{
    return c == u'.' || c == u',';
}

int hexDigitValue(QChar c)
{
    if (isDecimalDigit(c))
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

qsizetype skipSpaces(QStringView text, qsizetype pos)
{
    while (pos < text.size() && text[pos] == u' ')
        ++pos;
    return pos;
}

// One or more hexadecimal digits whose value fits in 32 bits, taken as a
// signed pattern: that is how colours with the top bit set are stored.
bool parseHexPattern(QStringView digits, int32_t &value)
{
    if (digits.isEmpty())
        return false;
    uint64_t pattern = 0;
    for (QChar c : digits) {
        const int digit = hexDigitValue(c);
        if (digit < 0)
            return false;
        pattern = pattern * 16 + digit;
        // Checked after each digit, so the 64-bit pattern cannot overflow however long the text
        // is. "$FFFFFFFF" gives -1, "$100000000" is refused.
        if (pattern > 0xFFFFFFFFu)
            return false;
    }
    value = static_cast<int32_t>(static_cast<uint32_t>(pattern));
    return true;
}

bool parseDecimal(QStringView digits, bool negative, int32_t &value)
{
    if (digits.isEmpty())
        return false;
    // The negative side reaches one further: -2147483648 is read, 2147483648 is refused. Checking
    // after each digit keeps magnitude well inside 64 bits.
    const int64_t limit = negative ? 2147483648LL : 2147483647LL;
    int64_t magnitude = 0;
    for (QChar c : digits) {
        if (!isDecimalDigit(c))
            return false;
        magnitude = magnitude * 10 + (c.unicode() - u'0');
        if (magnitude > limit)
            return false;
    }
    value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return true;
}

qsizetype hexPrefixLength(QStringView text)
{
    if (text.startsWith(u"0x") || text.startsWith(u"0X"))
        return 2;
    if (text.startsWith(u'$') || text.startsWith(u'x') || text.startsWith(u'X'))
        return 1;
    return 0;
}

// The decimal rules as a plain ASCII number with "." for std::from_chars,
// which, unlike strtod, does not depend on the C locale that Qt sets.
bool toPlainDecimal(QStringView text, std::string &plain)
{
    qsizetype pos = skipSpaces(text, 0);
    qsizetype end = text.size();
    while (end > pos && text[end - 1] == u' ')
        --end;

    if (pos < end && (text[pos] == u'-' || text[pos] == u'+')) {
        // std::from_chars takes a leading minus but no leading plus, so a plus is dropped.
        if (text[pos] == u'-')
            plain += '-';
        ++pos;
    }

    std::string whole, fraction;
    bool separatorSeen = false;
    for (; pos < end && (isDecimalDigit(text[pos]) || isDecimalSeparator(text[pos])); ++pos) {
        if (isDecimalSeparator(text[pos])) {
            if (separatorSeen)
                return false;
            separatorSeen = true;
        } else {
            (separatorSeen ? fraction : whole) += char(text[pos].unicode());
        }
    }
    // A lone separator counts as zero. Missing whole digits become "0", so "-,5" gives "-0.5", and
    // "5," gives "5".
    if (whole.empty() && fraction.empty() && !separatorSeen)
        return false;
    plain += whole.empty() ? "0" : whole;
    if (!fraction.empty())
        plain += '.' + fraction;

    if (pos < end && (text[pos] == u'e' || text[pos] == u'E')) {
        plain += 'e';
        ++pos;
        if (pos < end && (text[pos] == u'-' || text[pos] == u'+'))
            plain += char(text[pos++].unicode());
        const qsizetype digitsStart = pos;
        for (; pos < end && isDecimalDigit(text[pos]); ++pos)
            plain += char(text[pos].unicode());
        if (pos == digitsStart)
            return false;
    }
    // Anything left over, such as a unit or a second number after a space, refuses the whole text.
    return pos == end;
}

} // namespace

void TakeDecimalSeparatorFrom(const QLocale &locale)
{
    const QString point = locale.decimalPoint();
    // The separator is a single QChar, so a locale whose decimal point is longer or empty falls
    // back to ".".
    DecimalSeparator = point.size() == 1 ? point.front() : QLatin1Char('.');
}

bool TryStrToInt(QStringView text, int32_t &value)
{
    const QStringView rest = text.mid(skipSpaces(text, 0));
    // After a sign only decimal digits are read, so "-$10" is refused. Spaces are skipped in front
    // only: "10 " is refused too.
    if (rest.startsWith(u'-') || rest.startsWith(u'+'))
        return parseDecimal(rest.mid(1), rest.startsWith(u'-'), value);
    if (const qsizetype prefix = hexPrefixLength(rest))
        return parseHexPattern(rest.mid(prefix), value);
    return parseDecimal(rest, false, value);
}

int32_t StrToInt(const QString &text)
{
    int32_t value = 0;
    if (!TryStrToInt(text, value))
        throw AppError(QStringLiteral("„%1“ není platné celé číslo").arg(text));
    return value;
}

bool TryStrToFloat(QStringView text, double &value)
{
    std::string plain;
    if (!toPlainDecimal(text, plain))
        return false;
    double parsed = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), parsed);
    // Out of range (1e999) is no number the program can use: the reader's default applies.
    if (error != std::errc() || end != plain.data() + plain.size())
        return false;
    value = parsed;
    return true;
}

QString FloatToStr(double value)
{
    // TryStrToFloat does not read NAN, INF or -INF back.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0)
        return QStringLiteral("0");

    // 15 significant digits as d.dddddddddddddde±x, then trailing zeros dropped.
    char buffer[32];
    // One digit before the point and 14 after it. Rounding to 15 digits hides binary noise: 0.1 +
    // 0.2 gives 0.3. For 0.75 the buffer holds 7.50000000000000e-01, which leaves digits "75" and
    // exponent -1.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14);
    const std::string scientific(buffer, result.ptr);
    const std::size_t ePos = scientific.find('e');
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, ePos - 2);
    const int exponent = std::stoi(scientific.substr(ePos + 1));
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    QString text = value < 0 ? QStringLiteral("-") : QString();
    const auto appendDigits = [&text](const std::string &part) { text += QString::fromLatin1(part); };

    if (exponent >= 15 || exponent < -5) {
        // Too far from 1 for a plain decimal: mantissa and exponent, as in 1.5E20.
        appendDigits(digits.substr(0, 1));
        if (digits.size() > 1) {
            text += DecimalSeparator;
            appendDigits(digits.substr(1));
        }
        return text + u'E' + QString::number(exponent);
    }
    if (exponent < 0) {
        text += u'0';
        text += DecimalSeparator;
        // The first digit stands at place -exponent after the separator: 0.05 has digits "5" and
        // exponent -2, so one zero goes before it.
        appendDigits(std::string(-exponent - 1, '0') + digits);
        return text;
    }
    // The whole part has exponent + 1 digits. 1500 has digits "15" and exponent 3, so two zeros
    // are added; 12.5 has "125" and exponent 1, so it splits into "12" and "5".
    const std::size_t wholeLength = std::size_t(exponent) + 1;
    if (digits.size() <= wholeLength) {
        appendDigits(digits + std::string(wholeLength - digits.size(), '0'));
        return text;
    }
    appendDigits(digits.substr(0, wholeLength));
    text += DecimalSeparator;
    appendDigits(digits.substr(wholeLength));
    return text;
}

int EntryOfValue(const QStringList &entries, QStringView text)
{
    double value = 0;
    const bool isNumber = TryStrToFloat(text, value);
    for (int i = 0; i < entries.size(); ++i) {
        double entry = 0;
        // For a number, entries that are no number are passed over. Otherwise the texts must match
        // exactly, case and spaces included. The first match wins.
        if (isNumber ? TryStrToFloat(entries[i], entry) && entry == value : entries[i] == text)
            return i;
    }
    return -1;
}
