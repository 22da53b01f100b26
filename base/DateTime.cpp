/*
 * Builds a moment either from the engine's current time of day, keeping its microseconds, or from
 * seconds and milliseconds, and turns the seconds into local calendar fields through localtime_r
 * on each call.
 */
#include "base/DateTime.h"

#include "engine/platform/linux/CCTime.h"

DateTime::DateTime()
{
    engine::cc_timeval now{};
    engine::CCTime::gettimeofdayEngine(&now, nullptr);
    m_seconds = now.tv_sec;
    m_microseconds = static_cast<int>(now.tv_usec);
}

DateTime::DateTime(long long seconds, int milliseconds)
{
    // Division truncates toward zero, so a negative remainder borrows a second: -1500 ms gives
    // carried -1 and rest -500, then rest 500 and carried -2.
    long long carried = milliseconds / 1000;
    int rest = milliseconds % 1000;
    if (rest < 0) {
        rest += 1000;
        --carried;
    }
    m_seconds = seconds + carried;
    m_microseconds = rest * 1000;
}

std::tm DateTime::Local() const
{
    std::tm local{};
    std::time_t seconds = static_cast<std::time_t>(m_seconds);
    localtime_r(&seconds, &local);
    return local;
}

int DateTime::GetYear() const
{
    return Local().tm_year + 1900;
}

int DateTime::GetMonth() const
{
    return Local().tm_mon + 1;
}

int DateTime::GetDay() const
{
    return Local().tm_mday;
}

int DateTime::GetWeekDay() const
{
    return Local().tm_wday;
}

int DateTime::GetHour() const
{
    return Local().tm_hour;
}

int DateTime::GetMinute() const
{
    return Local().tm_min;
}

int DateTime::GetSecond() const
{
    return Local().tm_sec;
}

int DateTime::GetMilliSecond() const
{
    return m_microseconds / 1000;
}
