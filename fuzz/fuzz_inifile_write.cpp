// One write into any existing file. It fails exactly for a text with a line
// break or a NUL and for a file that is no text, and then leaves the file as it was;
// when the names and the value can be stored as they are, the key reads back
// as written and every other key keeps its value.
#include "FuzzSupport.h"

#include "platform/toolkit/AppError.h"
#include "settings/IniFile.h"

#include <QStringEncoder>

#include <algorithm>

namespace {

// Text that goes through Windows-1250 unchanged.
bool inCodePage(const QString &text)
{
    QStringEncoder encode("windows-1250");
    QStringDecoder decode("windows-1250");
    const QByteArray bytes = encode(text);
    return !encode.hasError() && !bytes.contains('\x1A') && QString(decode(bytes)) == text;
}

bool storable(const QString &text)
{
    return inCodePage(text) && !text.contains(u'\n') && !text.contains(u'\r') && text.trimmed() == text;
}

// A key that starts with ";" or "[" would make its line a comment or a section.
bool storableKey(const QString &key)
{
    return storable(key) && !key.contains(u'=') && !key.startsWith(u';') && !key.startsWith(u'[');
}

// One pair of enclosing quotes is taken off a value when it is read.
bool storableValue(const QString &value)
{
    const bool quoted = value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front();
    return storable(value) && !quoted;
}

// A file without a byte-order mark whose non-ASCII bytes are all valid UTF-8
// may be read as UTF-8 or as Windows-1250: a write that adds or removes such
// bytes elsewhere can turn how the whole file is read.
bool ambiguous(const QByteArray &bytes)
{
    const bool ascii = std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; });
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = decoder(bytes);
    return !ascii && !decoder.hasError();
}

// A file without a mark reads as UTF-8 when it is valid UTF-8 whose text
// Windows-1250 could hold too. Windows-1250 has no mark: a write that removes
// the file's last byte that is not UTF-8, or adds the first, turns how the
// whole file reads, and the names in it with it.
bool readsAsUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    return !decoder.hasError() && inCodePage(text);
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const bool keyFromFile = input.ConsumeBool();
    const size_t keyIndex = input.ConsumeIntegral<uint8_t>();
    QString section = consumeText(input, 32);
    QString key = consumeText(input, 32);
    const QString value = consumeText(input, 2100);
    const std::string rest = input.ConsumeRemainingBytesAsString();
    const QByteArray bytes(rest.data(), qsizetype(rest.size()));

    const std::vector<KeyName> others = keysIn(bytes);
    if (keyFromFile && !others.empty()) {
        section = others[keyIndex % others.size()].section;
        key = others[keyIndex % others.size()].key;
    }

    const QString path = scratchFile();
    putFile(path, bytes);
    IniFile file(path);
    std::vector<QString> before;
    for (const KeyName &other : others)
        before.push_back(file.ReadString(other.section, other.key, QStringLiteral("<missing>")));

    const bool readable = file.Readable();
    const QString written = section + key + value;
    bool refused = false;
    try {
        file.WriteString(section, key, value);
    } catch (const AppError &) {
        refused = true;
    }
    FUZZ_CHECK(refused == (written.contains(u'\n') || written.contains(u'\r') || written.contains(QChar(0)) || !readable));
    if (refused) {
        FUZZ_CHECK(contents(path) == bytes);
        return 0;
    }

    if (!storable(section) || !storableKey(key) || !storableValue(value))
        return 0;
    if (readsAsUtf8(bytes) != readsAsUtf8(contents(path)))
        return 0;
    FUZZ_CHECK(file.ReadString(section, key, QStringLiteral("<missing>")) == value.left(2047));
    if (ambiguous(bytes) || ambiguous(contents(path)))
        return 0;
    for (size_t i = 0; i < others.size(); ++i) {
        if (sameName(others[i].section, section) && sameName(others[i].key, key))
            continue;
        FUZZ_CHECK(file.ReadString(others[i].section, others[i].key, QStringLiteral("<missing>")) == before[i]);
    }
    return 0;
}
