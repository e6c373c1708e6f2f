#pragma once

#include <cstdint>
#include <string>

// The wake helper's work, apart from its start: reads requests (WakeProtocol.h)
// from 'input', applies them to the alarm timer 'timer' (a CLOCK_REALTIME_ALARM
// timerfd) and answers on 'output', until the input ends.
class WakeServer
{
public:
    WakeServer(int input, int output, int timer) : m_input(input), m_output(output), m_timer(timer) {}

    // Returns when the input ends or fails.
    void Run();

private:
    void take(const std::string &line);
    bool arm(std::int64_t epochSeconds);
    bool disarm();
    void waitOutRateLimit();
    void answer(const char *word);

    int m_input;
    int m_output;
    int m_timer;
    std::string m_line;
    bool m_overlong = false;
    std::int64_t m_lastSetMs = INT64_MIN / 2;
};
