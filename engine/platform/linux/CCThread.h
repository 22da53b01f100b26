#ifndef ENGINE_PLATFORM_LINUX_CCTHREAD_H
#define ENGINE_PLATFORM_LINUX_CCTHREAD_H

namespace engine {

// A worker thread's platform autorelease pool. Linux makes no platform objects that would need
// one, so there is nothing to create or drain.
class CCThread {
public:
    CCThread() = default;
    CCThread(const CCThread&) = delete;
    CCThread& operator=(const CCThread&) = delete;
    ~CCThread() = default;

    void createAutoreleasePool() {}
};

}  // namespace engine

#endif  // ENGINE_PLATFORM_LINUX_CCTHREAD_H
