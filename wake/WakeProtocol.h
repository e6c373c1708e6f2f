#pragma once

// The conversation between the clock and its wake helper, tikotron-wake: a tiny
// program that holds the one capability needed to arm a timer that wakes a
// suspended machine (CAP_WAKE_ALARM), so that the clock itself never holds it.
// Plain C++ without Qt, so that the helper links nothing but the C library.
//
// One line each way per message. The clock asks:
//   arm <seconds since the epoch>   wake the machine at that wall-clock second
//   disarm                          wake it for nothing
// and the helper answers each with "ok" or "refused". A time is taken only from
// MinAheadSeconds to MaxAheadSeconds ahead of the helper's own clock. Before any
// request the helper says "ready" when it could make its timer, or "unable"
// and ends. It ends when its input ends (which drops the timer) and with the clock.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace WakeProtocol {

inline constexpr char HelperName[] = "tikotron-wake";
inline constexpr std::size_t MaxLineLength = 32; // "arm " and 20 digits, with room to spare
inline constexpr std::int64_t MinAheadSeconds = 60;
inline constexpr std::int64_t MaxAheadSeconds = 8 * 24 * 3600;

inline constexpr char Arm[] = "arm";
inline constexpr char Disarm[] = "disarm";
inline constexpr char Ready[] = "ready";
inline constexpr char Unable[] = "unable";
inline constexpr char Ok[] = "ok";
inline constexpr char Refused[] = "refused";

inline std::string ArmLine(std::int64_t epochSeconds) { return std::string(Arm) + ' ' + std::to_string(epochSeconds) + '\n'; }
inline std::string DisarmLine() { return std::string(Disarm) + '\n'; }

struct Request
{
    enum Kind { Arm, Disarm } kind;
    std::int64_t epochSeconds = 0; // for Arm
};

// A line without its newline, read at the wall-clock second 'now'; nothing when
// the line is not a request the helper takes.
inline std::optional<Request> ParseRequest(std::string_view line, std::int64_t now)
{
    if (line.size() > MaxLineLength)
        return std::nullopt;
    if (line == Disarm)
        return Request{Request::Disarm};
    constexpr std::string_view armWord = "arm ";
    if (line.substr(0, armWord.size()) != armWord || line.size() == armWord.size())
        return std::nullopt;
    std::int64_t epoch = 0;
    for (const char digit : line.substr(armWord.size())) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        if (epoch > (INT64_MAX - (digit - '0')) / 10)
            return std::nullopt;
        epoch = epoch * 10 + (digit - '0');
    }
    if (epoch < now + MinAheadSeconds || epoch > now + MaxAheadSeconds)
        return std::nullopt;
    return Request{Request::Arm, epoch};
}

} // namespace WakeProtocol
