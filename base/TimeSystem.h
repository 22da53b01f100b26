#ifndef BASE_TIMESYSTEM_H
#define BASE_TIMESYSTEM_H

// The process-wide clock.
class CTimeSystem {
public:
    static CTimeSystem* Instance();

    // The current time in whole seconds since 1970-01-01 00:00:00 UTC.
    long long GetBigSecond() const;

private:
    CTimeSystem() = default;
};

#endif
