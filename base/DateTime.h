#ifndef BASE_DATETIME_H
#define BASE_DATETIME_H

#include <ctime>

// A moment in time, with calendar fields in the device's local time zone.
// The local fields are computed at each call, so a change of time zone shows
// at once.
class DateTime {
public:
    // The current time.
    DateTime();
    // Milliseconds outside 0 to 999 carry into the seconds.
    DateTime(long long seconds, int milliseconds);

    int GetYear() const;
    int GetMonth() const;    // 1 to 12
    int GetDay() const;      // 1 to 31
    int GetWeekDay() const;  // 0 Sunday to 6 Saturday
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetMilliSecond() const;
    long long GetBigSecond() const { return m_seconds; }

private:
    std::tm Local() const;

    long long m_seconds;  // since 1970-01-01 00:00:00 UTC
    int m_microseconds;
};

#endif
