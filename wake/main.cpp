// tikotron-wake: arms the alarm timer that wakes a suspended machine for the
// clock's next ring. Installed with the one capability CAP_WAKE_ALARM; takes no
// argument, path or environment; ends with the clock.
#include "wake/WakeProtocol.h"
#include "wake/WakeServer.h"

#include <csignal>
#include <cstring>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

// Whatever else the process was started with, it keeps only the right to arm
// alarm timers, and can gain nothing through a later exec.
void keepOnlyWakeAlarm()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capget, &header, data) == 0) {
        const unsigned index = CAP_TO_INDEX(CAP_WAKE_ALARM);
        const __u32 bit = CAP_TO_MASK(CAP_WAKE_ALARM);
        for (unsigned i = 0; i < _LINUX_CAPABILITY_U32S_3; ++i) {
            const __u32 keep = i == index ? bit : 0;
            data[i].effective &= keep;
            data[i].permitted &= keep;
            data[i].inheritable = 0;
        }
        syscall(SYS_capset, &header, data);
    }
    prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
}

void say(const char *word)
{
    const size_t length = std::strlen(word);
    if (write(STDOUT_FILENO, word, length) == ssize_t(length))
        (void)!write(STDOUT_FILENO, "\n", 1);
}

} // namespace

int main()
{
    // A parent-death signal set by the clock is cleared when a program with a
    // file capability starts: set it here, then see whether the clock is gone already.
    const pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent || parent == 1)
        return 0;
    signal(SIGPIPE, SIG_IGN);
    keepOnlyWakeAlarm();

    const int timer = timerfd_create(CLOCK_REALTIME_ALARM, TFD_CLOEXEC);
    if (timer < 0) {
        say(WakeProtocol::Unable);
        return 1;
    }
    say(WakeProtocol::Ready);
    WakeServer(STDIN_FILENO, STDOUT_FILENO, timer).Run();
    return 0;
}
