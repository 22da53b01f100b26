#ifndef ENGINE_PLATFORM_LINUX_CCTIME_H
#define ENGINE_PLATFORM_LINUX_CCTIME_H

#include <cstdint>

namespace engine {

// A clock reading: whole seconds since the epoch and the microseconds past them. Wide enough
// for dates after 2038.
struct cc_timeval {
    int64_t tv_sec;
    int64_t tv_usec;
};

class CCTime {
public:
    // Fills the time value from the system clock when it is not null; the zone is ignored.
    // Always returns 0.
    static int gettimeofdayEngine(cc_timeval* time, void* zone);
};

}  // namespace engine

#endif  // ENGINE_PLATFORM_LINUX_CCTIME_H
