/*
 * Tests DateTime, which holds a moment as seconds since the epoch plus milliseconds and reports
 * its calendar fields in the process's local time zone. Each case sets the zone with
 * ScopedTimeZone and a POSIX TZ string. Other tests check how milliseconds carry into seconds, and
 * that a default DateTime and CTimeSystem both read the current system time.
 */
#include "base/DateTime.h"

#include <gtest/gtest.h>

#include <ctime>

#include "base/TimeSystem.h"
#include "tests/support/ScopedTimeZone.h"

namespace {

// weekDay counts Sunday as 0, so the Thursday epoch gives 4, and month runs from 1.
struct CalendarCase {
    const char* zone;
    long long seconds;
    int year, month, day, weekDay, hour, minute, second;
};

class DateTimeCalendar : public ::testing::TestWithParam<CalendarCase> {};

// In POSIX TZ strings the offset sign is reversed: "CST-8" is eight hours east of UTC and "EST5"
// is five hours west.
TEST_P(DateTimeCalendar, LocalFieldsFollowTheTimeZone)
{
    const CalendarCase& c = GetParam();
    ScopedTimeZone zone(c.zone);
    DateTime moment(c.seconds, 0);
    EXPECT_EQ(c.year, moment.GetYear());
    EXPECT_EQ(c.month, moment.GetMonth());
    EXPECT_EQ(c.day, moment.GetDay());
    EXPECT_EQ(c.weekDay, moment.GetWeekDay());
    EXPECT_EQ(c.hour, moment.GetHour());
    EXPECT_EQ(c.minute, moment.GetMinute());
    EXPECT_EQ(c.second, moment.GetSecond());
    EXPECT_EQ(c.seconds, moment.GetBigSecond());
}

// The cases include the leap day of 2000 and a moment past the signed 32-bit limit.
INSTANTIATE_TEST_SUITE_P(
    Moments, DateTimeCalendar,
    ::testing::Values(
        // The epoch day is a Thursday.
        CalendarCase{"UTC0", 0, 1970, 1, 1, 4, 0, 0, 0},
        // East of Greenwich the same moment is later that day; west, still the day before.
        CalendarCase{"CST-8", 0, 1970, 1, 1, 4, 8, 0, 0},
        CalendarCase{"EST5", 0, 1969, 12, 31, 3, 19, 0, 0},
        CalendarCase{"UTC0", 951782400, 2000, 2, 29, 2, 0, 0, 0},
        CalendarCase{"UTC0", 1772701623, 2026, 3, 5, 4, 9, 7, 3},
        CalendarCase{"CST-8", 1798761599, 2027, 1, 1, 5, 7, 59, 59},
        // Beyond 2038: times are 64-bit throughout.
        CalendarCase{"UTC0", 4102444800LL, 2100, 1, 1, 5, 0, 0, 0}));

// Milliseconds outside 0..999 carry into the seconds both ways. 10 s with 1500 ms gives 11 s 500
// ms, 10 s with -1 ms gives 9 s 999 ms, and 10 s with -1000 ms gives exactly 9 s.
TEST(DateTime, MillisecondsAreKeptAndCarryIntoSeconds)
{
    ScopedTimeZone zone("UTC0");
    struct {
        long long seconds;
        int milliseconds;
        long long wantSeconds;
        int wantMilliseconds;
    } cases[] = {
        {0, 999, 0, 999}, {10, 0, 10, 0}, {10, 1500, 11, 500}, {10, -1, 9, 999}, {10, -1000, 9, 0},
    };
    for (const auto& c : cases) {
        DateTime moment(c.seconds, c.milliseconds);
        EXPECT_EQ(c.wantSeconds, moment.GetBigSecond()) << c.seconds << " " << c.milliseconds;
        EXPECT_EQ(c.wantMilliseconds, moment.GetMilliSecond())
            << c.seconds << " " << c.milliseconds;
    }
}

// The same object reads hour 0 under UTC and hour 8 under CST-8, so its local fields come from the
// zone in force at each call rather than at construction.
TEST(DateTime, ChangeOfTimeZoneShowsAtTheNextCall)
{
    DateTime moment(0, 0);
    {
        ScopedTimeZone zone("UTC0");
        EXPECT_EQ(0, moment.GetHour());
    }
    ScopedTimeZone zone("CST-8");
    EXPECT_EQ(8, moment.GetHour());
}

// The system time is read before and after, so each whole-second value under test must fall
// between them. Instance must return the same object on every call.
TEST(DateTime, NowAndTheClockReadTheSystemTime)
{
    long long before = static_cast<long long>(std::time(nullptr));
    DateTime now;
    long long fromClock = CTimeSystem::Instance()->GetBigSecond();
    long long after = static_cast<long long>(std::time(nullptr));
    EXPECT_GE(now.GetBigSecond(), before);
    EXPECT_LE(now.GetBigSecond(), after);
    EXPECT_GE(fromClock, before);
    EXPECT_LE(fromClock, after);
    EXPECT_GE(now.GetMilliSecond(), 0);
    EXPECT_LT(now.GetMilliSecond(), 1000);
    EXPECT_EQ(CTimeSystem::Instance(), CTimeSystem::Instance());
}

}  // namespace
