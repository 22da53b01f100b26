#ifndef ENGINE_PLATFORM_LINUX_CCTIME_H
#define ENGINE_PLATFORM_LINUX_CCTIME_H

#include <cstdint>

namespace engine {

// A clock reading with the layout of the system's time value.
struct cc_timeval {
    int32_t tv_sec;
    int32_t tv_usec;
};

class CCTime {
public:
    // Fills the time value from the system clock when it is not null; the zone is ignored.
    // Always returns 0.
    static int gettimeofdayEngine(cc_timeval* time, void* zone);
};

}  // namespace engine

#endif  // ENGINE_PLATFORM_LINUX_CCTIME_H
