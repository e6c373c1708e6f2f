#include "settings/IniFile.h"

#include "platform/AppError.h"
#include "settings/ValueText.h"
#include "settings/Windows1250.h"

#include <QFile>
#include <QFileInfo>
#include <QLatin1StringView>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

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
// are what editors on other systems write.
enum class Encoding { Windows1250, Utf8, Utf8Mark, Utf16LE, Utf16BE };

constexpr char Utf8Mark[] = "\xEF\xBB\xBF";
constexpr char Utf16LEMark[] = "\xFF\xFE";
constexpr char Utf16BEMark[] = "\xFE\xFF";

// Text that a Linux editor saved as UTF-8 without a mark: the settings' texts
// are what Windows-1250 can hold. Windows-1250 text with Czech letters is
// seldom valid UTF-8, and where it is ("RŮŽE" is, as U+064E after the R;
// "Č…" as U+0205), it decodes to characters that Windows-1250 lacks.
bool isUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    return !decoder.hasError() && FromWindows1250(ToWindows1250(text)) == text;
}

// The file's text as the lines below work on it: its own 8-bit text, or
// UTF-8 for a UTF-16 file, whose line ends and "=" are then single bytes too.
struct FileText
{
    QByteArray bytes;
    Encoding encoding = Encoding::Windows1250;

    bool isUtf8() const { return encoding != Encoding::Windows1250; }
    QString decode(QByteArrayView text) const { return isUtf8() ? QString::fromUtf8(text) : FromWindows1250(text); }
    // Without a mark, only what Windows-1250 has: anything else would make the
    // file read as Windows-1250 next time (see isUtf8).
    QByteArray encode(QStringView text) const
    {
        if (encoding == Encoding::Utf8)
            return FromWindows1250(ToWindows1250(text)).toUtf8();
        return isUtf8() ? text.toUtf8() : ToWindows1250(text);
    }
};

FileText decodeFile(const QByteArray &raw)
{
    const auto fromUtf16 = [&raw](QStringDecoder::Encoding encoding) {
        QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
        return QString(decoder(QByteArrayView(raw).sliced(2))).toUtf8();
    };
    if (raw.startsWith(Utf8Mark))
        return {raw.sliced(3), Encoding::Utf8Mark};
    if (raw.startsWith(Utf16LEMark))
        return {fromUtf16(QStringDecoder::Utf16LE), Encoding::Utf16LE};
    if (raw.startsWith(Utf16BEMark))
        return {fromUtf16(QStringDecoder::Utf16BE), Encoding::Utf16BE};
    if (!isAscii(raw) && isUtf8(raw))
        return {raw, Encoding::Utf8};
    return {raw, Encoding::Windows1250};
}

QByteArray encodeFile(const FileText &text)
{
    const auto toUtf16 = [&text](QStringEncoder::Encoding encoding) {
        QStringEncoder encoder(encoding, QStringEncoder::Flag::Stateless);
        return QByteArray(encoder(QString::fromUtf8(text.bytes)));
    };
    switch (text.encoding) {
    case Encoding::Utf8Mark:
        return Utf8Mark + text.bytes;
    case Encoding::Utf16LE:
        return Utf16LEMark + toUtf16(QStringEncoder::Utf16LE);
    case Encoding::Utf16BE:
        return Utf16BEMark + toUtf16(QStringEncoder::Utf16BE);
    case Encoding::Windows1250:
    case Encoding::Utf8:
        break;
    }
    return text.bytes;
}

// Section and key names match without regard to letter case.
bool sameName(const FileText &text, QByteArrayView bytes, const QString &name)
{
    if (isAscii(bytes))
        return bytes.size() == name.size() && QLatin1StringView(bytes).compare(name, Qt::CaseInsensitive) == 0;
    return text.decode(bytes).compare(name, Qt::CaseInsensitive) == 0;
}

// ---- Lines ----------------------------------------------------------------

// One line of the file as byte offsets, its line end ("\r\n", "\n", or nothing
// for a last line without one) kept apart so that a rewrite can keep it.
struct Line
{
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype endLength = 0;

    qsizetype next() const { return start + length + endLength; }
};

// A file with CR line ends alone (as old Mac editors write) has no "\n" at all.
bool crOnly(QByteArrayView bytes)
{
    return !bytes.contains('\n') && bytes.contains('\r');
}

std::vector<Line> splitLines(QByteArrayView bytes)
{
    const char end = crOnly(bytes) ? '\r' : '\n';
    std::vector<Line> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype newline = bytes.indexOf(end, start);
        if (newline < 0) {
            lines.push_back({start, bytes.size() - start, 0});
            break;
        }
        const bool crlf = end == '\n' && newline > start && bytes[newline - 1] == '\r';
        lines.push_back({start, newline - start - (crlf ? 1 : 0), crlf ? 2 : 1});
        start = newline + 1;
    }
    return lines;
}

// A file keeps the line ends it has; one that has none yet gets Windows' CRLF.
QByteArray lineEndOf(QByteArrayView bytes)
{
    if (crOnly(bytes))
        return "\r";
    const qsizetype newline = bytes.indexOf('\n');
    if (newline > 0 && bytes[newline - 1] == '\r')
        return "\r\n";
    return newline >= 0 ? "\n" : "\r\n";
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
// last new line goes without, so the file still ends as it did. A "\r" that
// ends such a line is part of its value, so it gets "\r\n": a bare "\n" would
// make the two one line end.
QByteArray withLinesInserted(const QByteArray &bytes, const std::vector<Line> &lines, qsizetype after,
                             const QList<QByteArray> &newLines)
{
    const QByteArray lineEnd = lineEndOf(bytes);
    const qsizetype at = after >= 0 ? lines[after].next() : 0;
    const bool lastLineOpen = after >= 0 && lines[after].endLength == 0;
    QByteArray block;
    for (const QByteArray &text : newLines)
        block += lastLineOpen ? lineEnd + text : text + lineEnd;
    if (lastLineOpen && bytes.endsWith('\r') && lineEnd == "\n")
        block.prepend('\r');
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

constexpr QFile::Permissions ModeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
    | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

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

#ifdef Q_OS_UNIX
// The rename that puts the new file in place is durable only once the
// folder's entry has reached the disk as well.
void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
#else
void syncFolder(const QString &) {}
#endif

// Writes the new file beside the old one, flushes it to the disk and renames
// it over the old one, so that a crash or a full disk leaves either the old
// file or the new one, never a part.
bool replaceFile(const QString &path, const QByteArray &bytes)
{
    const QFileInfo old(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // QSaveFile copies the old permissions mixed with the current user's access
    // rights (root gets owner write added); set the old mode bits exactly.
    if (old.exists() && !file.setPermissions(old.permissions() & ModeBits))
        return false;
    // The text sits in QSaveFile's buffer until a flush, and commit() renames
    // even when its own flush fails (a full disk): flush here and check. The
    // unfinished new file goes with `file`.
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit())
        return false;
    syncFolder(old.absolutePath());
    return true;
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

bool IniFile::Readable() const
{
    return !QFileInfo::exists(m_path) || readAll(m_path);
}

void IniFile::Write(const QString &section, const IniUpdate &update)
{
    const QFileInfo file(m_path);
    std::optional<FileText> text = textToChange(file);
    if (text) {
        for (const auto &[key, value] : update.Values())
            text->bytes = withValue(*text, section, key, value);
    }
    if (!text || !replaceFile(m_path, encodeFile(*text)))
        throw AppError(QStringLiteral("Unable to write to ") + file.absoluteFilePath());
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
