#ifndef TESTS_PEER_DEMOREWARDSHUB_H
#define TESTS_PEER_DEMOREWARDSHUB_H

// The demo's sign-in, open-server and login-calendar rewards, shared by the stand-in (what the
// player has signed, reached and taken, and what a claim pays) and the demo content (the
// tables' rows and the texts of the rewards hub). Header-only, as DemoWorld.h.

#include "tests/peer/DemoQuests.h"

namespace demorewards {

using demoworld::kNoReward;
using demoworld::Reward;

// The hero a sign-in day gives, one of the demo's own.
struct PrizeHero {
    int id;
    const char* name;  // in UTF-8
    int stars;
    int nature;
};
const PrizeHero kPrizeHero = {1210, "小乔", 3, 2};

// A day's four rewards (kind -1: none in that place).
struct Day {
    int day;
    Reward rewards[4];
};

// The continuous sign-in: the third day gives the prize hero with gold and gems.
const Day kSignIn[] = {
    {1, {{3, 2000, 0}, kNoReward, kNoReward, kNoReward}},
    {2, {{4, 20, 0}, {3, 1000, 0}, kNoReward, kNoReward}},
    {3, {{0, kPrizeHero.id, 1}, {3, 3000, 0}, {5, 20, 0}, kNoReward}},
    {4, {{8, 500, 0}, {11, 200, 0}, kNoReward, kNoReward}},
    {5, {{5, 50, 0}, {4, 40, 0}, {3, 5000, 0}, {8, 1000, 0}}},
    {6, {{10, 30, 0}, kNoReward, kNoReward, kNoReward}},
    {7, {{5, 100, 0}, {3, 10000, 0}, kNoReward, kNoReward}},
};
// Days signed and days that may be signed: the third day waits to be claimed.
const int kSignedDays = 2;
const int kSignableDays = 3;

// The open-server rewards: the player's server opened four days ago, the first day's taken.
const Day kOpenServer[] = {
    {1, {{3, 5000, 0}, kNoReward, kNoReward, kNoReward}},
    {2, {{5, 30, 0}, {4, 30, 0}, kNoReward, kNoReward}},
    {3, {{8, 800, 0}, {3, 8000, 0}, kNoReward, kNoReward}},
    {4, {{11, 300, 0}, {5, 50, 0}, {3, 10000, 0}, kNoReward}},
    {5, {{5, 80, 0}, kNoReward, kNoReward, kNoReward}},
    {6, {{3, 20000, 0}, {8, 2000, 0}, kNoReward, kNoReward}},
    {7, {{5, 200, 0}, kNoReward, kNoReward, kNoReward}},
};
const int kOpenServerDay = 4;
const int kOpenServerTaken[] = {1};

// The login calendar: every month's day d gives the reward at d modulo the cycle, named in the
// table; a month has as many rows as days.
struct CalendarReward {
    Reward reward;
    const char* name;  // in UTF-8
};
const CalendarReward kCalendarCycle[] = {
    {{3, 1000, 0}, "金币"}, {{4, 20, 0}, "体力"},   {{5, 10, 0}, "钻石"}, {{8, 300, 0}, "月光"},
    {{11, 100, 0}, "经验"}, {{3, 2000, 0}, "金币"}, {{5, 30, 0}, "钻石"},
};
inline const CalendarReward& CalendarDay(int day)
{
    return kCalendarCycle[(day - 1) % (sizeof kCalendarCycle / sizeof kCalendarCycle[0])];
}
inline int DaysOfMonth(int month)
{
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month >= 1 && month <= 12 ? kDays[month - 1] : 0;
}
// The login days the player had this month before today's, whose grant the stand-in announces.
const int kLoginDaysBefore = 4;

// The texts of the rewards' cards and boxes (the shop's tables name energy and moonlight).
struct Text {
    const char* key;
    const char* text;
};
const Text kTexts[] = {
    {"IDS_20141213_GOLD", "金币"},
    {"IDS_20141212_GEM", "钻石"},
    {"IDS_20150213_part", "魂晶"},
    {"IDS_20150214_exp", "经验"},
    {"IDS_20150213_signinreward_result", "连续登录第%d天奖励"},
    {"IDS_20150213_openreward_result", "开服第%d天奖励"},
};

}  // namespace demorewards

#endif
