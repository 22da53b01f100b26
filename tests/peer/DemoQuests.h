#ifndef TESTS_PEER_DEMOQUESTS_H
#define TESTS_PEER_DEMOQUESTS_H

// The demo's quests and level rewards, shared by the stand-in (the player's progress, what a
// claim pays) and the demo content (the table rows), so that the two agree. Header-only, as
// DemoWorld.h.

namespace demoworld {

// A reward as the tables give it: kind, row id or amount, count (kind -1: none).
struct Reward {
    int kind;
    int value;
    int count;
};
const Reward kNoReward = {-1, 0, 0};

// A growth quest: offered from a level (after = 0) or once another quest is closed, done when
// the progress reaches the target. Stage wins count for the "fb" quests.
struct GrowthQuest {
    int id;
    const char* title;  // in UTF-8
    const char* about;
    const char* code;
    int after;  // the quest closed first; 0 for a level-gated quest
    int level;  // the level it is offered from
    int target;
    int stage;  // the stage its go button opens
    Reward rewards[2];
    int order;
    int progress;  // the demo player's at the start
};
const GrowthQuest kGrowthQuests[] = {
    {1, "初战告捷", "赢得一场战斗", "fb", 0, 1, 1, 101, {{3, 500, 0}, {5, 20, 0}}, 5, 1},
    {2, "百战不殆", "赢得三场战斗", "fb", 1, 1, 3, 102, {{3, 1000, 0}, {11, 50, 0}}, 4, 1},
    {3, "群英荟萃", "拥有五位英雄", "", 0, 1, 5, 0, {{5, 30, 0}, kNoReward}, 3, 5},
    {4, "强化之路", "强化一位英雄", "qh", 0, 5, 1, 0, {{3, 800, 0}, kNoReward}, 2, 0},
    {5, "广交朋友", "结交三位好友", "hy", 0, 8, 3, 0, {{8, 100, 0}, kNoReward}, 1, 1},
};

// A daily quest: state 0 under way, 1 done and claimable, 2 taken.
struct DailyQuest {
    int id;
    const char* title;
    const char* about;
    const char* code;
    const char* target;  // the text beside the progress
    Reward rewards[2];
    int order;
    int state;
    int progress;
};
const DailyQuest kDailyQuests[] = {
    {1, "每日征战", "完成三次战斗", "fb", "3", {{3, 300, 0}, {11, 30, 0}}, 5, 0, 1},
    {2, "午间体力", "每天领取体力", "tl", "1", {{4, 30, 0}, kNoReward}, 4, 1, 1},
    {3, "好友互助", "赠送好友体力两次", "fvit", "2", {{8, 100, 0}, {3, 200, 0}}, 3, 1, 2},
    {4, "点石成金", "使用一次点金手", "bz", "1", {{5, 10, 0}, kNoReward}, 2, 0, 0},
};
const int kDailyUnderWay = 0;
const int kDailyClaimable = 1;
const int kDailyTaken = 2;

// The deeds the quests count, by the feature code the quest rows name: a won stage or sweep run,
// an enhancement, a friend made, gold bought (the daily and the growth code), an energy gift sent.
const char* const kCodeStageWin = "fb";
const char* const kCodeEnhance = "qh";
const char* const kCodeNewFriend = "hy";
const char* const kCodeBuyGold = "bz";
const char* const kCodeBuyGoldGrowth = "lzbz";
const char* const kCodeGiftEnergy = "fvit";

// What reaching a level gives, up to five rewards.
struct LevelRewards {
    int level;
    Reward rewards[3];
};
const LevelRewards kLevelRewards[] = {
    {9, {{3, 1000, 0}, {5, 50, 0}, {4, 20, 0}}},
    {10, {{8, 200, 0}, {11, 100, 0}, kNoReward}},
    {12, {{5, 100, 0}, kNoReward, kNoReward}},
};

// What the rewards of reaching the level give of an amount kind (gold, gems, energy ...).
inline int LevelRewardAmount(int level, int kind)
{
    int amount = 0;
    for (const LevelRewards& row : kLevelRewards) {
        for (const Reward& reward : row.rewards) {
            if (row.level == level && reward.kind == kind) {
                amount += reward.value;
            }
        }
    }
    return amount;
}

}  // namespace demoworld

#endif  // TESTS_PEER_DEMOQUESTS_H
