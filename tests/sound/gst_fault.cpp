// Preloaded (LD_PRELOAD) into the clock and so into its sound helper: makes
// GStreamer's state changes hang or crash, as a broken plugin or a stuck sound
// server would. TIKOTRON_GST_FAULT=hang blocks every call for good,
// TIKOTRON_GST_FAULT=crash ends the process with SIGSEGV; otherwise the call
// goes on to GStreamer.
#include <dlfcn.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

extern "C" int gst_element_set_state(void *element, int state)
{
    const char *fault = std::getenv("TIKOTRON_GST_FAULT");
    if (fault && std::strcmp(fault, "hang") == 0)
        for (;;)
            pause();
    if (fault && std::strcmp(fault, "crash") == 0)
        std::raise(SIGSEGV);
    using SetState = int (*)(void *, int);
    const auto next = reinterpret_cast<SetState>(dlsym(RTLD_NEXT, "gst_element_set_state"));
    return next(element, state);
}
