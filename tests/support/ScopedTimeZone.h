#ifndef TESTS_SUPPORT_SCOPEDTIMEZONE_H
#define TESTS_SUPPORT_SCOPEDTIMEZONE_H

#include <cstdlib>
#include <ctime>
#include <string>

// Sets the process's time zone for the lifetime of a scope, restoring the old
// one afterwards, so that local calendar fields are the same on every machine.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        const char* old = std::getenv("TZ");
        m_hadZone = old != nullptr;
        if (m_hadZone) {
            m_oldZone = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_hadZone) {
            setenv("TZ", m_oldZone.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    bool m_hadZone;
    std::string m_oldZone;
};

#endif
