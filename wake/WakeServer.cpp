#include "wake/WakeServer.h"

#include "wake/WakeProtocol.h"

#include <cerrno>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

constexpr std::int64_t MinSetIntervalMs = 1000;

std::int64_t monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

std::int64_t wallSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec;
}

} // namespace

void WakeServer::Run()
{
    char buffer[256];
    for (;;) {
        const ssize_t got = read(m_input, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return;
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[i] == '\n') {
                if (m_overlong)
                    answer(WakeProtocol::Refused);
                else
                    take(m_line);
                m_line.clear();
                m_overlong = false;
            } else if (m_line.size() < WakeProtocol::MaxLineLength) {
                m_line += buffer[i];
            } else {
                // Never grows past the longest request, however long the line.
                m_overlong = true;
            }
        }
    }
}

void WakeServer::take(const std::string &line)
{
    const auto request = WakeProtocol::ParseRequest(line, wallSeconds());
    bool done = false;
    if (request) {
        waitOutRateLimit();
        done = request->kind == WakeProtocol::Request::Arm ? arm(request->epochSeconds) : disarm();
        m_lastSetMs = monotonicMs();
    }
    answer(done ? WakeProtocol::Ok : WakeProtocol::Refused);
}

bool WakeServer::arm(std::int64_t epochSeconds)
{
    itimerspec when{};
    when.it_value.tv_sec = time_t(epochSeconds);
    return timerfd_settime(m_timer, TFD_TIMER_ABSTIME, &when, nullptr) == 0;
}

// A fresh timer in place of the armed one: the kernel goes on showing a
// cancelled alarm timer's old expiry, and a fresh one shows plainly that
// nothing will wake the machine.
bool WakeServer::disarm()
{
    const int fresh = timerfd_create(CLOCK_REALTIME_ALARM, TFD_CLOEXEC);
    if (fresh < 0)
        return false;
    close(m_timer);
    m_timer = fresh;
    return true;
}

// The kernel's alarm timers program the real-time clock's hardware: a flood of
// requests is taken at most once a second.
void WakeServer::waitOutRateLimit()
{
    const std::int64_t left = m_lastSetMs + MinSetIntervalMs - monotonicMs();
    if (left <= 0)
        return;
    timespec pause{time_t(left / 1000), long(left % 1000) * 1000000};
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}

void WakeServer::answer(const char *word)
{
    std::string line = word;
    line += '\n';
    const char *rest = line.data();
    size_t left = line.size();
    while (left > 0) {
        const ssize_t written = write(m_output, rest, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        rest += written;
        left -= size_t(written);
    }
}
