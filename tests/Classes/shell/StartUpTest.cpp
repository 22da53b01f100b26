/*
 * Tests start-up rules: the design resolution chosen for a frame size, the delay to each of the
 * three daily notifications in a zone with summer time, the scheduling of those notifications at
 * launch, and how tags and repeat codes are handled. Local times are built with localMoment inside
 * a ScopedTimeZone, so the zone must be in force before any case is built. StartUpTest cancels all
 * notifications and removes the injected clock after each test, since the notification helper is
 * shared.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "Classes/AppDelegate.h"
#include "Classes/data/DataCenter.h"
#include "Classes/shell/IAPAndNotificationBridge.h"
#include "Classes/shell/NotificationHelper.h"
#include "Classes/table/WordDictory.h"
#include "tests/support/ScopedTimeZone.h"

using engine::CCSize;

namespace {

// Central European time with its summer time: the clocks go forward on the last Sunday of
// March at 02:00 and back on the last Sunday of October at 03:00.
const char* const kZoneWithSummerTime = "CET-1CEST,M3.5.0,M10.5.0/3";

long long localMoment(int year, int month, int day, int hour, int minute)
{
    // tm_year counts from 1900 and tm_mon from 0; tm_isdst = -1 lets mktime decide whether summer
    // time applies on that date, so the result is the epoch second of that wall-clock time in the
    // current zone.
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_isdst = -1;
    return static_cast<long long>(std::mktime(&local));
}

class StartUpTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        helper->cancelAllNotifications();
        helper->setClock(nullptr);
    }

    NotificationHelper* helper = NotificationHelper::sharedNotificationHelper();
};

TEST(DesignResolution, TallFramesKeepTheWidthWideOnesTheHeightAndTheRestIs640By960)
{
    struct Case {
        const char* name;
        CCSize frame;
        CCSize design;
    };
    // The ratio is height over width. Below 1.4 the height stays 960 and the width follows: 960 ×
    // 768 / 1024 = 720. From 1.4 to 1.6 inclusive the result is 640 by 960; above 1.6 the width
    // stays 640, so 500 by 805 gives a height of 640 × 805 / 500 = 1030.4.
    const std::vector<Case> cases = {
        {"320 x 480, ratio 1.5", {320, 480}, {640, 960}},
        {"640 x 960, ratio 1.5", {640, 960}, {640, 960}},
        {"640 x 1136, ratio 1.775", {640, 1136}, {640, 1136}},
        {"768 x 1024, ratio 1.333", {768, 1024}, {720, 960}},
        {"1536 x 2048, ratio 1.333", {1536, 2048}, {720, 960}},
        {"ratio exactly 1.4", {500, 700}, {640, 960}},
        {"ratio exactly 1.6", {500, 800}, {640, 960}},
        {"ratio just above 1.6", {500, 805}, {640, 1030.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CCSize design = designResolutionForFrame(c.frame);
        EXPECT_NEAR(design.width, c.design.width, 0.01f);
        EXPECT_NEAR(design.height, c.design.height, 0.01f);
    }
}

TEST(DailyNotifications, EachFiresAtTwoPastItsHourTodayOrTomorrowOnceTheHourHasBegun)
{
    ScopedTimeZone zone(kZoneWithSummerTime);
    struct Case {
        const char* name;
        long long now;
        long long delays[3];  // 12:02, 18:02, 21:02
    };
    const long long minute = 60;
    const long long hour = 3600;
    // At 12:00 the hour of 12:02 has begun, so that notification waits for tomorrow: 24 h 2 min.
    // From 21:30 the next 12:02 is 14 h 32 min away; across the spring change it is one hour less
    // and across the autumn change one hour more, which puts 21:02 at 24 h 32 min.
    const std::vector<Case> cases = {
        {"11:59 in summer",
         localMoment(2024, 6, 10, 11, 59),
         {3 * minute, 6 * hour + 3 * minute, 9 * hour + 3 * minute}},
        {"12:00, before 12:02 but in its hour",
         localMoment(2024, 6, 10, 12, 0),
         {24 * hour + 2 * minute, 6 * hour + 2 * minute, 9 * hour + 2 * minute}},
        {"21:30 in winter",
         localMoment(2024, 1, 15, 21, 30),
         {14 * hour + 32 * minute, 20 * hour + 32 * minute, 23 * hour + 32 * minute}},
        // The night is an hour shorter: 12:02 stays 12:02 on the clock.
        {"21:30 before the clocks go forward",
         localMoment(2024, 3, 30, 21, 30),
         {13 * hour + 32 * minute, 19 * hour + 32 * minute, 22 * hour + 32 * minute}},
        {"21:30 before the clocks go back",
         localMoment(2024, 10, 26, 21, 30),
         {15 * hour + 32 * minute, 21 * hour + 32 * minute, 24 * hour + 32 * minute}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(secondsUntilDailyNotification(c.now, kDailyNotifications[i].hour),
                      c.delays[i])
                << "tag " << kDailyNotifications[i].tag;
        }
    }
}

TEST_F(StartUpTest, LaunchingTwiceLeavesTheThreeDailyNotificationsOfTheLastLaunch)
{
    ScopedTimeZone zone(kZoneWithSummerTime);
    long long now = localMoment(2024, 6, 10, 11, 59);
    // The clock reads now by reference, so moving now an hour later also moves the helper's clock.
    helper->setClock([&now] { return now; });
    DataCenter dataCenter;
    connectNotifications(dataCenter);
    scheduleDailyNotifications(dataCenter, now);
    // At 12:59 the second launch replaces all three; the hour of today's 12:02 has begun, so it
    // fires tomorrow while the other two still fire today.
    now += 3600;
    scheduleDailyNotifications(dataCenter, now);

    const std::string text = WordDictory::sharedWordDictory()->GetWordDictoryByKey(
        "IDS_20141006_LOCAL_NOTIFICATION_TEXT");
    const std::vector<ScheduledNotification>& scheduled = helper->scheduledNotifications();
    ASSERT_EQ(scheduled.size(), 3u);
    const long long firings[] = {localMoment(2024, 6, 11, 12, 2), localMoment(2024, 6, 10, 18, 2),
                                 localMoment(2024, 6, 10, 21, 2)};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Tags run 1 to 3, each repeating daily with the dictionary text.
        EXPECT_EQ(scheduled[i].tag, i + 1);
        EXPECT_EQ(scheduled[i].fireTime, firings[i]);
        EXPECT_EQ(scheduled[i].repeat, kNotificationEveryDay);
        EXPECT_EQ(scheduled[i].text, text);
    }
}

TEST_F(StartUpTest, ANotificationReplacesTheOneWithItsTagAndOddRepeatCodesFireOnce)
{
    helper->setClock([] { return 1000; });
    IapAndNofiticationBridge* bridge = IapAndNofiticationBridge::sharedBridge();
    // With the clock at 1000, tag 2 is scheduled twice: the second call replaces the first and
    // goes after tag 3, firing at 1000 + 30 = 1030. Repeat codes 0 and 5 both give a one-time
    // notification.
    bridge->schduleNotificationAfterSecond(10, "first", 2, 1);
    bridge->schduleNotificationAfterSecond(20, "other", 3, 0);
    bridge->schduleNotificationAfterSecond(30, "second", 2, 5);

    const std::vector<ScheduledNotification>& scheduled = helper->scheduledNotifications();
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0].tag, 3);
    EXPECT_EQ(scheduled[0].repeat, kNotificationOnce);
    EXPECT_EQ(scheduled[1].tag, 2);
    EXPECT_EQ(scheduled[1].text, "second");
    EXPECT_EQ(scheduled[1].fireTime, 1030);
    EXPECT_EQ(scheduled[1].repeat, kNotificationOnce);
}

TEST(NotificationRepeat, CodesOneToFourAreDayHourMinuteSecond)
{
    struct Case {
        const char* name;
        int code;
        NotificationRepeat repeat;
    };
    // Only codes 1 to 4 repeat; zero, values above four and negatives fire once.
    const std::vector<Case> cases = {
        {"day", 1, kNotificationEveryDay},       {"hour", 2, kNotificationEveryHour},
        {"minute", 3, kNotificationEveryMinute}, {"second", 4, kNotificationEverySecond},
        {"zero", 0, kNotificationOnce},          {"five", 5, kNotificationOnce},
        {"negative", -1, kNotificationOnce},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NotificationHelper::repeatForCode(c.code), c.repeat);
    }
}

}  // namespace
