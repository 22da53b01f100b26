#ifndef TESTS_PEER_DEMOMAIL_H
#define TESTS_PEER_DEMOMAIL_H

// What the demo holds of mail and rankings, shared by the stand-in (the player's mails, what a
// claim pays, the ranking lists) and the demo content (the system mails' rows). Header-only.

#include "tests/peer/DemoWorld.h"

namespace demomail {

// A row of the system mails' table: title, text (mail 3's takes its parameter twice), sender.
struct SystemMail {
    int id;
    const char* title;  // in UTF-8
    const char* text;
    const char* sender;
};
const SystemMail kSystemMails[] = {
    {1, "新手礼包", "欢迎来到三国！这是送给你的见面礼，请收下。", "系统"},
    {3, "签到奖励", "你已连续签到%d天，获得第%d天的奖励。", "系统"},
};

// One prize of a mail: the reward kind, the id (or amount) and the count.
struct Prize {
    int kind;
    int id;
    int count;
};

// The welcome gift: a hero of the demo world's (as a second of his kind), gold and gems.
const int kGiftSender = 0;
const int kGiftKeyA = 1;
const long long kGiftTime = 1718409600;  // 2024-06-15
const Prize kGiftPrizes[] = {{0, 1003, 1}, {3, 5000, 0}, {5, 50, 0}};
// The sign-in mail, read already, carries only its text.
const int kSignInKeyA = 2;
const long long kSignInTime = 1718323200;  // 2024-06-14
const int kSignInDay = 7;

// A friend's mail, unread.
const int kFriendId = 2001;
const char* const kFriendName = "Bram";
const char* const kFriendTitle = "明天一起打塔吗？";
const char* const kFriendText = "我找到了一条好路，等你一起上第十层。";
const long long kFriendTime = 1718496000;  // 2024-06-16

// A ranked player: name, player id, VIP level, the ranked value and the heroes shown on the card.
struct Ranked {
    const char* name;
    int playerId;
    int vip;
    int value;
    int heroes[2];
};
// Each type lists its players best first; the demo player stands among them by the place given.
const Ranked kBattleScores[] = {
    {"孙权", 3001, 6, 98000, {1001, 1003}}, {"Bram", kFriendId, 2, 91000, {1002, 1005}},
    {"曹操", 3002, 4, 87000, {1001, 0}},    {"刘备", 3003, 0, 80000, {1004, 1003}},
    {"周瑜", 3004, 1, 72000, {1005, 0}},    {"小乔", 3005, 0, 64000, {1002, 1004}},
    {"典韦", 3006, 0, 51000, {1001, 1002}},
};
const Ranked kLevels[] = {
    {"曹操", 3002, 4, 42, {1001, 0}},
    {"孙权", 3001, 6, 40, {1001, 1003}},
    {"Bram", kFriendId, 2, 35, {1002, 1005}},
    {"小乔", 3005, 0, 21, {1002, 1004}},
};
const Ranked kTowerFloors[] = {
    {"周瑜", 3004, 1, 30, {1005, 0}},
    {"Bram", kFriendId, 2, 24, {1002, 1005}},
    {"刘备", 3003, 0, 12, {1004, 1003}},
};
// Where the demo player stands in each type's list (0 = first).
const int kOwnPlaces[] = {4, 4, 1};
// Each list is filled with players of no name past its named ones to this many rows, the
// demo player's among them, so that the rankings have a second page as the game's server's do.
const int kRankingRows = 64;

}  // namespace demomail

#endif
