/*
 * Reads the system clock into the engine's 64-bit time value.
 */
#include "engine/platform/linux/CCTime.h"

#include <sys/time.h>

namespace engine {

int CCTime::gettimeofdayEngine(cc_timeval* time, void* /*zone*/)
{
    if (time) {
        timeval now{};
        gettimeofday(&now, nullptr);
        // Each field is copied into the engine's 64-bit fields, whatever width the system's
        // timeval uses.
        time->tv_sec = now.tv_sec;
        time->tv_usec = now.tv_usec;
    }
    return 0;
}

}  // namespace engine
