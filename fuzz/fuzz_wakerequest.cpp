// Any line read by the wake helper: a request it takes is one the clock could
// have sent, within the bounds, and reads back the same when written out.
#include "FuzzSupport.h"

#include "wake/WakeProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::int64_t now = input.ConsumeIntegralInRange<std::int64_t>(0, std::int64_t(1) << 40);
    const std::string line = input.ConsumeRemainingBytesAsString();
    const auto request = WakeProtocol::ParseRequest(line, now);
    if (!request)
        return 0;
    FUZZ_CHECK(line.size() <= WakeProtocol::MaxLineLength);
    if (request->kind == WakeProtocol::Request::Disarm) {
        FUZZ_CHECK(line + '\n' == WakeProtocol::DisarmLine());
        return 0;
    }
    FUZZ_CHECK(request->epochSeconds >= now + WakeProtocol::MinAheadSeconds);
    FUZZ_CHECK(request->epochSeconds <= now + WakeProtocol::MaxAheadSeconds);
    const std::string written = WakeProtocol::ArmLine(request->epochSeconds);
    const auto again = WakeProtocol::ParseRequest(std::string_view(written).substr(0, written.size() - 1), now);
    FUZZ_CHECK(again && again->epochSeconds == request->epochSeconds);
    return 0;
}
