#include <climits>

#include "tests/Public/rules/RulesFixture.h"
#include "tests/support/ScopedTimeZone.h"

using rulestest::LocalTime;
using rulestest::RulesTest;

namespace {

// 2026-12-06 is a Sunday, 12-08 a Tuesday, 12-09 a Wednesday.
class ActivityTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        Table(TABLE_ACTIVITY)
            .Row({{0, "1"}, {6, "20:00"}, {7, "60"}})                         // every day
            .Row({{0, "2"}, {4, "1,3"}, {6, "10:00"}, {7, "120"}})            // Mon, Wed
            .Row({{0, "3"}, {5, "10/1"}, {6, "00:00"}, {7, "1440"}})          // 1 October
            .Row({{0, "4"}, {4, "3"}, {6, "10:00"}, {7, "60"}})               // Wed only
            .Row({{0, "5"}, {5, "10/1"}, {6, "10:00"}, {7, "60"}})            // 1 October 10:00
            .Row({{0, "6"}, {6, "23:00"}, {7, "120"}})                        // past midnight
            .Row({{0, "7"}, {4, "2"}, {6, "23:00"}, {7, "120"}})              // Tue, past midnight
            .Row({{0, "8"}, {5, "3/15,12/31,1/2"}, {6, "08:30"}, {7, "30"}})  // three dates
            .Row({{0, "9"}, {4, "6"}, {5, "10/1"}, {6, "10:00"}, {7, "60"}})  // weekday wins
            .Row({{0, "10"}, {4, "0"}, {6, "10"}, {7, "60"}})      // start not hh:mm: midnight
            .Row({{0, "11"}, {4, ","}, {6, "10:00"}, {7, "60"}});  // no weekday at all
        Load();
    }

    int Window(int activity, int time) { return GetActivityTime(time, GetActivityCfg(activity)); }

    ScopedTimeZone m_zone{"CST-8"};  // UTC+8, no daylight saving
};

TEST_F(ActivityTest, EveryDayWindow)
{
    EXPECT_EQ(LocalTime(2026, 12, 9, 20, 0), Window(1, LocalTime(2026, 12, 9, 20, 30)));
    EXPECT_EQ(LocalTime(2026, 12, 10, 20, 0), Window(1, LocalTime(2026, 12, 9, 21, 0)));
    EXPECT_EQ(LocalTime(2026, 12, 9, 20, 0), Window(1, LocalTime(2026, 12, 9, 19, 0)));
    EXPECT_EQ(LocalTime(2026, 12, 9, 20, 0), Window(1, LocalTime(2026, 12, 9, 20, 0)));
}

TEST_F(ActivityTest, EveryDayWindowPastMidnightIsOnlySeenBeforeMidnight)
{
    EXPECT_EQ(LocalTime(2026, 12, 8, 23, 0), Window(6, LocalTime(2026, 12, 8, 23, 30)));
    // At 00:30 the window that opened at 23:00 still runs, but the rule answers the coming start.
    EXPECT_EQ(LocalTime(2026, 12, 9, 23, 0), Window(6, LocalTime(2026, 12, 9, 0, 30)));
}

TEST_F(ActivityTest, WeekdayWindow)
{
    struct Case {
        int activity;
        int time;
        int expected;
    };
    const Case cases[] = {
        // Wednesday 11:00: the window opened at 10:00 is running.
        {2, LocalTime(2026, 12, 9, 11, 0), LocalTime(2026, 12, 9, 10, 0)},
        // Tuesday 11:00: the next window is Wednesday's.
        {2, LocalTime(2026, 12, 8, 11, 0), LocalTime(2026, 12, 9, 10, 0)},
        // Wednesday 12:00 has passed: the next window is Monday's.
        {2, LocalTime(2026, 12, 9, 12, 0), LocalTime(2026, 12, 14, 10, 0)},
        // Monday 09:00: later today.
        {2, LocalTime(2026, 12, 14, 9, 0), LocalTime(2026, 12, 14, 10, 0)},
        // The only listed day is today and its window has passed: next week's, not 9 days on.
        {4, LocalTime(2026, 12, 9, 12, 0), LocalTime(2026, 12, 16, 10, 0)},
        // A Tuesday window that runs past midnight is still open on Wednesday at 00:30.
        {7, LocalTime(2026, 12, 9, 0, 30), LocalTime(2026, 12, 8, 23, 0)},
        // Weekdays win over dates.
        {9, LocalTime(2026, 10, 1, 10, 30), LocalTime(2026, 10, 3, 10, 0)},
        // A start that is not hh:mm starts at midnight; Saturday waits for Sunday.
        {10, LocalTime(2026, 12, 12, 9, 0), LocalTime(2026, 12, 13, 0, 0)},
        {10, LocalTime(2026, 12, 13, 0, 30), LocalTime(2026, 12, 13, 0, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, Window(c.activity, c.time)) << "activity " << c.activity;
    }
}

TEST_F(ActivityTest, DateWindow)
{
    struct Case {
        int activity;
        int time;
        int expected;
    };
    const Case cases[] = {
        {3, LocalTime(2026, 10, 1, 15, 0), LocalTime(2026, 10, 1, 0, 0)},
        {3, LocalTime(2026, 10, 2, 0, 0), LocalTime(2027, 10, 1, 0, 0)},
        {3, LocalTime(2026, 9, 15, 12, 0), LocalTime(2026, 10, 1, 0, 0)},
        // Only today is listed and its window has passed: the same date next year.
        {5, LocalTime(2026, 10, 1, 12, 0), LocalTime(2027, 10, 1, 10, 0)},
        {5, LocalTime(2026, 10, 1, 9, 0), LocalTime(2026, 10, 1, 10, 0)},
        // Several dates: the nearest coming one, across the year's end.
        {8, LocalTime(2026, 12, 12, 9, 0), LocalTime(2026, 12, 31, 8, 30)},
        {8, LocalTime(2026, 12, 31, 9, 0), LocalTime(2027, 1, 2, 8, 30)},
        {8, LocalTime(2027, 1, 2, 8, 45), LocalTime(2027, 1, 2, 8, 30)},
        {8, LocalTime(2027, 1, 2, 9, 0), LocalTime(2027, 3, 15, 8, 30)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, Window(c.activity, c.time)) << "activity " << c.activity;
    }
}

TEST_F(ActivityTest, DateWindowOpenSinceLastYear)
{
    m_tree.Table(TABLE_ACTIVITY).Row({{0, "12"}, {5, "12/31"}, {6, "22:00"}, {7, "240"}});
    Load();
    EXPECT_EQ(LocalTime(2026, 12, 31, 22, 0), Window(12, LocalTime(2027, 1, 1, 1, 0)));
}

// The server's time at the ends of int's range (here, INT_MAX is Tuesday 2038-01-19 11:14 and
// INT_MIN Saturday 1901-12-14 04:45): a window past the top never opens, one near the bottom is
// found as at any other time.
TEST_F(ActivityTest, ATimeAtEitherEndOfTheRangeFindsItsWindowWithoutWrapping)
{
    struct Case {
        const char* name;
        int activity;
        int time;
        int expected;
    };
    const Case cases[] = {
        {"every day, past the top", 1, INT_MAX, kNeverOpens},
        {"Monday and Wednesday, past the top", 2, INT_MAX, kNeverOpens},
        {"1 October, past the top", 3, INT_MAX, kNeverOpens},
        {"every day, at the bottom", 1, INT_MIN, LocalTime(1901, 12, 14, 20, 0)},
        {"Monday and Wednesday, at the bottom", 2, INT_MIN, LocalTime(1901, 12, 16, 10, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Window(c.activity, c.time), c.expected);
    }
}

TEST_F(ActivityTest, ActivitiesThatNeverOpen)
{
    EXPECT_EQ(kNeverOpens, Window(11, LocalTime(2026, 12, 9, 12, 0)));
    EXPECT_EQ(kNeverOpens, GetActivityTime(LocalTime(2026, 12, 9, 12, 0), nullptr));
    EXPECT_EQ(nullptr, GetActivityCfg(404));
}

TEST_F(ActivityTest, TimeSpans)
{
    struct Case {
        const char* span;
        int hour;
        int minute;
        bool inside;
    };
    const Case cases[] = {
        {"12:00-14:00", 12, 0, true},  {"12:00-14:00", 13, 59, true},
        {"12:00-14:00", 14, 0, false}, {"12:00-14:00", 11, 59, false},
        {"22:00-02:00", 23, 0, false}, {"22:00-02:00", 1, 0, false},
        {"-1", 0, 0, false},           {"12:00", 12, 0, false},
        {"12-14:00", 13, 0, false},    {"12:00-14:00-16:00", 13, 0, false},
        {"9:05-9:06", 9, 5, true},     {"", 0, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.inside, isTimeInTimespan(LocalTime(2026, 12, 9, c.hour, c.minute), c.span))
            << c.span << " at " << c.hour << ":" << c.minute;
    }
    EXPECT_FALSE(isTimeInTimespan(LocalTime(2026, 12, 9, 12, 0), nullptr));
}

class PriceLadderTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        // key = purchase number + 1: price and amount of kind 1, of kind 0, prices of kinds 2-4
        Table(TABLE_PRICELADDER)
            .Row({{0, "1"},
                  {1, "10"},
                  {2, "100"},
                  {3, "20"},
                  {4, "60"},
                  {5, "30"},
                  {6, "40"},
                  {7, "50"}})
            .Row({{0, "2"},
                  {1, "-1"},
                  {2, "5"},
                  {3, "25"},
                  {4, "70"},
                  {5, "35"},
                  {6, "-1"},
                  {7, "55"}});
        Load();
    }
};

TEST_F(PriceLadderTest, PricesAndAmountsByKindAndPurchaseNumber)
{
    struct Case {
        int kind;
        int number;
        bool known;
        int price;
        int amount;
    };
    const Case cases[] = {
        {0, 0, true, 20, 60}, {1, 0, true, 10, 100}, {2, 0, true, 30, 1},  {3, 0, true, 40, 1},
        {4, 0, true, 50, 1},  {0, 1, true, 25, 70},  {1, 1, false, -1, 5}, {3, 1, false, -1, 1},
        {4, 1, true, 55, 1},  {5, 0, false, 0, 1},   {-1, 0, false, 0, 1}, {0, 2, false, 0, 1},
    };
    for (const Case& c : cases) {
        int price = 123;
        int amount = 456;
        EXPECT_EQ(c.known, GetShopItemPriceAndCount(c.kind, c.number, price, amount))
            << "kind " << c.kind << " number " << c.number;
        EXPECT_EQ(c.price, price) << "kind " << c.kind << " number " << c.number;
        EXPECT_EQ(c.amount, amount) << "kind " << c.kind << " number " << c.number;
    }
    EXPECT_EQ(55, GetHandOfMidasPriceCfg(2)[7].iValue);
}

// The day's count is the server's, anywhere in 32 bits, and holds on the day stored with it.
TEST(PurchasesMadeTodayTest, TheCountOfTodayAndNoneBelowZeroOrOnAnotherDay)
{
    const int today = 1231;
    struct Case {
        const char* name;
        int day;
        int count;
        int made;
    };
    const Case cases[] = {
        {"none today", today, 0, 0},
        {"three today", today, 3, 3},
        {"one below none today", today, -1, 0},
        {"the lowest count today", today, INT_MIN, 0},
        {"the highest count today", today, INT_MAX, INT_MAX},
        {"three on another day", 1230, 3, 0},
        {"the highest count on another day", 101, INT_MAX, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PurchasesMadeToday(c.day, c.count, today), c.made);
    }
}

}  // namespace
