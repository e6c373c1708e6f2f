#include "settings/IniFile.h"

#include "platform/toolkit/AppError.h"
#include "settings/SaveFile.h"
#include "settings/ValueText.h"
#include "settings/Windows1250.h"

#include <QFile>
#include <QFileInfo>
#include <QLatin1StringView>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// A value read back is cut to this many characters, as a 2048-byte buffer would.
constexpr qsizetype MaxValueLength = 2047;

// ---- Text on disk -------------------------------------------------------

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArrayView trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

bool isAscii(QByteArrayView bytes)
{
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// ---- Encodings ------------------------------------------------------------

// How the file's text is stored. Windows-1250 is the format's own; the others
// are what editors on other systems write: UTF-8 without a mark, or Unicode in
// one of its forms (UTF-8 with a mark, UTF-16, UTF-32), with a byte-order mark
// or, for UTF-16 and UTF-32, without one.
struct Encoding
{
    enum Kind { Windows1250, Utf8, Unicode } kind = Windows1250;
    // For Unicode: the form, and the mark the file starts with (none: empty).
    QStringConverter::Encoding form = QStringConverter::Utf8;
    QByteArrayView mark;
};

struct Mark
{
    QByteArrayView bytes;
    QStringConverter::Encoding form;
};

// UTF-32 first: its little-endian mark starts as UTF-16's does.
constexpr Mark Marks[] = {
    {QByteArrayView("\xEF\xBB\xBF", 3), QStringConverter::Utf8},
    {QByteArrayView("\xFF\xFE\0\0", 4), QStringConverter::Utf32LE},
    {QByteArrayView("\0\0\xFE\xFF", 4), QStringConverter::Utf32BE},
    {QByteArrayView("\xFF\xFE", 2), QStringConverter::Utf16LE},
    {QByteArrayView("\xFE\xFF", 2), QStringConverter::Utf16BE},
};

// Decoding keeps a U+FEFF at the start: the file's own mark is off by then, so
// one there is text. Dropped, the file would start anew with what followed it
// ("\xFF\xFE" and a NUL character read as UTF-32).
constexpr auto KeepMarks = QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;

QString fromUtf8(QByteArrayView bytes)
{
    return QStringDecoder(QStringDecoder::Utf8, KeepMarks)(bytes);
}

// Whether Windows-1250 has every character of the text.
bool inCodePage(QStringView text)
{
    return FromWindows1250(ToWindows1250(text)) == text;
}

// Text that a Linux editor saved as UTF-8 without a mark: the settings' texts
// are what Windows-1250 can hold. Windows-1250 text with Czech letters is
// seldom valid UTF-8, and where it is ("RŮŽE" is, as U+064E after the R;
// "Č…" as U+0205), it decodes to characters that Windows-1250 lacks.
bool isUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    return !decoder.hasError() && inCodePage(text);
}

// The file's text as the lines below work on it: its own 8-bit text, or
// UTF-8 for a Unicode file, whose line ends and "=" are then single bytes too.
struct FileText
{
    QByteArray bytes;
    Encoding encoding;

    bool isUtf8() const { return encoding.kind != Encoding::Windows1250; }
    QString decode(QByteArrayView text) const { return isUtf8() ? fromUtf8(text) : FromWindows1250(text); }
    QByteArray encode(QStringView text) const { return isUtf8() ? text.toUtf8() : ToWindows1250(text); }

    // UTF-8 without a mark holds only what Windows-1250 has: anything else would
    // make the file read as Windows-1250 next time (see isUtf8). Such a text
    // gives the file the mark, which says what it is.
    void makeRoomFor(QStringView text)
    {
        if (encoding.kind == Encoding::Utf8 && !inCodePage(text))
            encoding = {Encoding::Unicode, QStringConverter::Utf8, Marks[0].bytes};
    }
};

// The text of a Unicode file, or nothing when it is not valid in that form or
// holds a NUL character (no text file does).
std::optional<QString> unicodeText(QByteArrayView bytes, QStringConverter::Encoding form)
{
    QStringDecoder decoder(form, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError() || text.contains(QChar(0)))
        return std::nullopt;
    return text;
}

qsizetype asciiCount(const QString &text)
{
    return std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// NUL bytes are no 8-bit text: UTF-16 or UTF-32 without a mark, whose ASCII
// characters (the names, "=", "[", the line ends, most values) have NUL bytes
// beside them. Read in the wrong width or byte order it is invalid, holds NULs
// or has hardly any ASCII, so the reading with the most ASCII characters is
// the one, if they are most of its text; none is for other bytes with NULs.
std::optional<FileText> unmarkedUnicode(const QByteArray &raw)
{
    std::optional<FileText> best;
    qsizetype bestAscii = 0;
    for (const auto &[form, width] : {std::pair{QStringConverter::Utf16LE, 2}, {QStringConverter::Utf16BE, 2},
                                      {QStringConverter::Utf32LE, 4}, {QStringConverter::Utf32BE, 4}}) {
        const std::optional<QString> text = raw.size() % width == 0 ? unicodeText(raw, form) : std::nullopt;
        const qsizetype ascii = text ? asciiCount(*text) : 0;
        if (ascii > bestAscii && 2 * ascii > text->size()) {
            bestAscii = ascii;
            best = FileText{text->toUtf8(), {Encoding::Unicode, form, {}}};
        }
    }
    return best;
}

// Nothing for a file that is no text in any of the encodings.
std::optional<FileText> decodeFile(const QByteArray &raw)
{
    for (const Mark &mark : Marks) {
        if (!raw.startsWith(mark.bytes))
            continue;
        const QByteArrayView text = QByteArrayView(raw).sliced(mark.bytes.size());
        // UTF-8 stays as it is, bytes that are not UTF-8 included.
        const QByteArray bytes = mark.form == QStringConverter::Utf8
            ? text.toByteArray()
            : QString(QStringDecoder(mark.form, KeepMarks)(text)).toUtf8();
        return FileText{bytes, {Encoding::Unicode, mark.form, mark.bytes}};
    }
    if (raw.contains('\0'))
        return unmarkedUnicode(raw);
    if (!isAscii(raw) && isUtf8(raw))
        return FileText{raw, {Encoding::Utf8, QStringConverter::Utf8, {}}};
    return FileText{raw, {}};
}

QByteArray encodeFile(const FileText &text)
{
    const Encoding &encoding = text.encoding;
    if (encoding.kind != Encoding::Unicode)
        return text.bytes;
    if (encoding.form == QStringConverter::Utf8)
        return encoding.mark.toByteArray() + text.bytes;
    QStringEncoder encoder(encoding.form, QStringEncoder::Flag::Stateless);
    return encoding.mark.toByteArray() + QByteArray(encoder(fromUtf8(text.bytes)));
}

// Section and key names match without regard to letter case.
bool sameName(const FileText &text, QByteArrayView bytes, const QString &name)
{
    if (isAscii(bytes))
        return bytes.size() == name.size() && QLatin1StringView(bytes).compare(name, Qt::CaseInsensitive) == 0;
    return text.decode(bytes).compare(name, Qt::CaseInsensitive) == 0;
}

// ---- Lines ----------------------------------------------------------------

// One line of the file as byte offsets, its line end ("\r\n", "\n", "\r", or
// nothing for a last line without one) kept apart so that a rewrite keeps it.
struct Line
{
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype endLength = 0;

    qsizetype next() const { return start + length + endLength; }
};

// CR, LF and CRLF each end a line, whatever mixture of them a file has: old
// Mac editors end lines with CR alone, and a CR left inside a line by another
// tool would otherwise join two keys into one value.
std::vector<Line> splitLines(QByteArrayView bytes)
{
    std::vector<Line> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        qsizetype endLength = 0;
        if (end < bytes.size())
            endLength = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1;
        lines.push_back({start, end - start, endLength});
        start = end + endLength;
    }
    return lines;
}

// New lines end as the file's first line does; a file without any line end
// yet gets Windows' CRLF.
QByteArray lineEndOf(const QByteArray &bytes, const std::vector<Line> &lines)
{
    for (const Line &line : lines) {
        if (line.endLength > 0)
            return bytes.sliced(line.start + line.length, line.endLength);
    }
    return "\r\n";
}

// "[NAME]" with blanks allowed around it and around the name.
std::optional<QByteArrayView> sectionName(QByteArrayView line)
{
    const QByteArrayView text = trimmed(line);
    if (!text.startsWith('['))
        return std::nullopt;
    const qsizetype close = text.lastIndexOf(']');
    if (close < 0)
        return std::nullopt;
    return trimmed(text.sliced(1, close - 1));
}

struct KeyLine
{
    QByteArrayView key;
    QByteArrayView value;
};

// "Key=Value": the key is the text before the first "=", the value the text
// after it, each without blanks at its ends. Comment lines start with ";".
std::optional<KeyLine> keyLine(QByteArrayView line)
{
    const QByteArrayView text = trimmed(line);
    if (text.startsWith(';') || sectionName(text))
        return std::nullopt;
    const qsizetype equals = text.indexOf('=');
    if (equals < 0)
        return std::nullopt;
    return KeyLine{trimmed(text.first(equals)), trimmed(text.sliced(equals + 1))};
}

QString valueText(const FileText &text, QByteArrayView value)
{
    // One pair of enclosing quotation marks is not part of the value.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return text.decode(value).left(MaxValueLength);
}

// Where a key stands: the first section line of that name, the first key line
// of that name below it, and the section's last non-blank line (where a new
// key goes). A key before any section line or under another section is not it.
struct KeyPlace
{
    std::optional<qsizetype> section;
    std::optional<qsizetype> key;
    qsizetype lastNonBlank = -1;
};

KeyPlace findKey(const FileText &text, const std::vector<Line> &lines, const QString &section, const QString &key)
{
    KeyPlace place;
    for (qsizetype i = 0; i < qsizetype(lines.size()); ++i) {
        const QByteArrayView line = QByteArrayView(text.bytes).sliced(lines[i].start, lines[i].length);
        if (const auto name = sectionName(line)) {
            if (place.section)
                break;
            if (sameName(text, *name, section)) {
                place.section = i;
                place.lastNonBlank = i;
            }
            continue;
        }
        if (!place.section)
            continue;
        if (!trimmed(line).isEmpty())
            place.lastNonBlank = i;
        const auto pair = keyLine(line);
        if (pair && sameName(text, pair->key, key)) {
            place.key = i;
            break;
        }
    }
    return place;
}

// ---- Changing the text ----------------------------------------------------

QByteArray withLineReplaced(const QByteArray &bytes, const Line &line, const QByteArray &text)
{
    return bytes.first(line.start) + text + bytes.sliced(line.start + line.length);
}

// New lines go after the line `after` (-1: at the start of an empty file).
// When that line is the file's last and has no line end, it gets one and the
// last new line goes without, so the file still ends as it did.
QByteArray withLinesInserted(const QByteArray &bytes, const std::vector<Line> &lines, qsizetype after,
                             const QList<QByteArray> &newLines)
{
    const QByteArray lineEnd = lineEndOf(bytes, lines);
    const qsizetype at = after >= 0 ? lines[after].next() : 0;
    const bool lastLineOpen = after >= 0 && lines[after].endLength == 0;
    QByteArray block;
    for (const QByteArray &text : newLines)
        block += lastLineOpen ? lineEnd + text : text + lineEnd;
    return bytes.first(at) + block + bytes.sliced(at);
}

QByteArray withValue(const FileText &text, const QString &section, const QString &key, const QString &value)
{
    const QByteArray &bytes = text.bytes;
    const std::vector<Line> lines = splitLines(bytes);
    const KeyPlace place = findKey(text, lines, section, key);
    const QByteArray pair = text.encode(key) + '=' + text.encode(value);
    if (place.key)
        return withLineReplaced(bytes, lines[*place.key], pair);
    if (place.section)
        return withLinesInserted(bytes, lines, place.lastNonBlank, {pair});
    const QByteArray sectionLine = '[' + text.encode(section) + ']';
    return withLinesInserted(bytes, lines, qsizetype(lines.size()) - 1, {sectionLine, pair});
}

// ---- The file -------------------------------------------------------------

// Only a regular file is read: opening a FIFO or a device would wait for a writer.
std::optional<FileText> readAll(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return decodeFile(file.readAll());
}

constexpr QFile::Permissions WriteBits = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;

// A file nobody may write is read-only, as the read-only attribute is, even for
// a user whom the system would let write it anyway (root).
bool refusesWrites(const QFileInfo &file)
{
    return !file.isFile() || !file.isWritable() || !(file.permissions() & WriteBits);
}

// The text a write starts from: none yet for a missing file; nothing at all
// when the file may not be written, or cannot be read and so not kept.
std::optional<FileText> textToChange(const QFileInfo &file)
{
    if (!file.exists())
        return FileText();
    if (refusesWrites(file))
        return std::nullopt;
    return readAll(file.filePath());
}

// What no line of the file can hold, named for the error: a line break would
// end the line (the text after it a key or a section of its own), and a NUL
// would make the file no text.
QString unstorablePart(QStringView text)
{
    if (text.contains(u'\r') || text.contains(u'\n'))
        return QStringLiteral("konec řádku");
    if (text.contains(QChar(0)))
        return QStringLiteral("znak NUL");
    return QString();
}

void refuseUnstorable(const QString &section, const IniUpdate &update)
{
    for (const auto &[key, value] : update.Values()) {
        const QString part = unstorablePart(section + key + value);
        if (!part.isEmpty())
            throw AppError(QStringLiteral("Hodnotu klíče %1 nelze zapsat do souboru s nastavením: obsahuje %2")
                               .arg(key, part));
    }
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

QString IniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const std::optional<FileText> text = readAll(m_path);
    if (!text)
        return defaultValue;
    const std::vector<Line> lines = splitLines(text->bytes);
    const KeyPlace place = findKey(*text, lines, section, key);
    if (!place.key)
        return defaultValue;
    const Line &line = lines[*place.key];
    return valueText(*text, keyLine(QByteArrayView(text->bytes).sliced(line.start, line.length))->value);
}

int32_t IniFile::ReadInteger(const QString &section, const QString &key, int32_t defaultValue) const
{
    int32_t value = 0;
    return TryStrToInt(ReadString(section, key, QString()), value) ? value : defaultValue;
}

bool IniFile::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double IniFile::ReadFloat(const QString &section, const QString &key, double defaultValue) const
{
    double value = 0;
    return TryStrToFloat(ReadString(section, key, QString()), value) ? value : defaultValue;
}

bool IniFile::Writable() const
{
    return !refusesWrites(QFileInfo(m_path));
}

bool IniFile::CanHold(QStringView text) const
{
    if (!QFileInfo::exists(m_path))
        return inCodePage(text);
    const std::optional<FileText> file = readAll(m_path);
    return !file || file->isUtf8() || inCodePage(text);
}

bool IniFile::Readable() const
{
    return !QFileInfo::exists(m_path) || readAll(m_path);
}

void IniFile::Write(const QString &section, const IniUpdate &update)
{
    refuseUnstorable(section, update);
    const QFileInfo file(m_path);
    std::optional<FileText> text = textToChange(file);
    if (text) {
        for (const auto &[key, value] : update.Values())
            text->makeRoomFor(section + key + value);
        for (const auto &[key, value] : update.Values())
            text->bytes = withValue(*text, section, key, value);
    }
    if (!text || !SaveWholeFile(m_path, encodeFile(*text)))
        throw AppError(QStringLiteral("Nastavení nelze uložit do souboru %1: soubor zůstává, jak byl").arg(file.absoluteFilePath()));
}

void IniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    IniUpdate update;
    update.WriteString(key, value);
    Write(section, update);
}

void IniFile::WriteInteger(const QString &section, const QString &key, int32_t value)
{
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}
