// Any bytes as a settings file. Every typed read returns without a fault, and
// what it returns agrees with the value rules and survives being written as
// text and read again.
#include "FuzzSupport.h"

#include "platform/toolkit/AppError.h"
#include "settings/Colors.h"
#include "settings/IniFile.h"
#include "settings/ValueText.h"

#include <cmath>

namespace {

// Takes the text from ReadString as the reference: each typed read must equal that text parsed, or
// its own default where it does not parse.
void checkTypedReads(const IniFile &file, const QString &section, const QString &key)
{
    const QString text = file.ReadString(section, key, QString());
    FUZZ_CHECK(text.size() <= 2047);

    int32_t number = 0;
    const bool isInteger = TryStrToInt(text, number);
    // A text that parses to 2 must read as 2 and true, one that parses to 0 as 0 and false, and
    // one that is no integer as the defaults, 7 and true.
    FUZZ_CHECK(file.ReadInteger(section, key, 7) == (isInteger ? number : 7));
    FUZZ_CHECK(file.ReadBool(section, key, true) == (isInteger ? number != 0 : true));
    if (isInteger) {
        int32_t again = 0;
        FUZZ_CHECK(TryStrToInt(QString::number(number), again) && again == number);
    }

    double value = 0;
    if (TryStrToFloat(text, value)) {
        FUZZ_CHECK(std::isfinite(value));
        FUZZ_CHECK(file.ReadFloat(section, key, 0.5) == value);
        double again = 0;
        FUZZ_CHECK(TryStrToFloat(FloatToStr(value), again));
        // The bound is relative: a value of 1000 may come back off by 1e-11, but a zero only as
        // exactly zero.
        FUZZ_CHECK(std::fabs(again - value) <= 1e-14 * std::fabs(value));
    } else {
        FUZZ_CHECK(file.ReadFloat(section, key, 0.5) == 0.5);
    }

    try {
        const TColor color = StringToColor(text);
        FUZZ_CHECK(StringToColor(ColorToString(color)) == color);
        // Integer text must give the colour of that same number, so it may not end in the catch
        // below.
        FUZZ_CHECK(!isInteger || color == number);
    } catch (const AppError &error) {
        FUZZ_CHECK(!isInteger);
        FUZZ_CHECK(error.message() == QStringLiteral("„%1“ není platné celé číslo").arg(text));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    // The separator is global and outlives a run, so each input sets it before a number is parsed.
    DecimalSeparator = input.ConsumeBool() ? u',' : u'.';
    const QString section = consumeText(input, 32);
    const QString key = consumeText(input, 32);
    const std::string rest = input.ConsumeRemainingBytesAsString();
    const QByteArray bytes(rest.data(), qsizetype(rest.size()));

    const QString path = scratchFile();
    // Opening for writing truncates the one scratch path, so nothing of an earlier input remains.
    putFile(path, bytes);
    const IniFile file(path);
    checkTypedReads(file, section, key);
    for (const KeyName &name : keysIn(bytes))
        checkTypedReads(file, name.section, name.key);
    return 0;
}
