// Any text under ordinary and odd date and time formats: the alarm time parser
// either gives a valid time, which reads back the same when written out, or
// throws its one error.
#include "FuzzSupport.h"

#include "alarm/TimeText.h"
#include "platform/toolkit/AppError.h"

namespace {

DateTimeFormat formatFrom(FuzzedDataProvider &input)
{
    static const QString orders[] = {"YMD", "DMY", "MDY", "YDM", "DYM", "MYD"};
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0: return {};
    case 1: return {u':', u'.', QStringLiteral("DMY")};
    case 2: return {u':', u'/', QStringLiteral("MDY")};
    default: // separators may be blanks, digits or each other
        return {QChar(input.ConsumeIntegral<uint8_t>()), QChar(input.ConsumeIntegral<uint8_t>()),
                orders[input.ConsumeIntegralInRange(0, 5)]};
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const DateTimeFormat format = formatFrom(input);
    const QString text = QString::fromStdString(input.ConsumeRemainingBytesAsString());
    try {
        const QTime time = StrToDateTime(text, format);
        FUZZ_CHECK(time.isValid());
        const QChar colon = format.timeSeparator;
        const QString written = QString::number(time.hour()) + colon + QString::number(time.minute()) + colon
            + QString::number(time.second()) + u',' + QString::number(time.msec());
        // Separators that are digits, blanks or each other make the written text ambiguous.
        if (!colon.isDigit() && colon != u' ' && colon != u',' && format.dateSeparator != colon)
            FUZZ_CHECK(StrToDateTime(written, format) == time);
    } catch (const AppError &error) {
        FUZZ_CHECK(error.message() == QStringLiteral("„%1“ není platný čas: čas budíku zůstává, jak byl").arg(text));
    }
    return 0;
}
