/*
 * Fills the content tree's growth quest, daily quest and player level-up reward tables with the
 * demo world's rows, and adds a few dictionary texts. AddDemoRewardRows empties each table first,
 * then the row builders fill it. Each quest row takes its icon from its first reward and stores
 * two rewards. PutReward writes every reward as a kind, value, count triple.
 */
#include "tests/support/content/DemoRewards.h"

#include <iterator>
#include <map>
#include <string>

#include "tests/peer/DemoQuests.h"

namespace contentkit {

namespace {

// Quests show the picture of what they pay first.
const char* QuestIcon(const demoworld::Reward& reward)
{
    // Kinds 3, 4, 5 and 8 each get their own picture; any other kind, such as 7, falls back to the
    // exp picture.
    switch (reward.kind) {
        case 3:
            return "item/item_gold_01.png";
        case 4:
            return "item/item_tili.png";
        case 5:
            return "item/item_diamond.png";
        case 8:
            return "item/item_moon.png";
        default:
            return "item/item_exp.png";
    }
}

// The reward's three cells from the column given.
void PutReward(std::map<int, std::string>& cells, int column, const demoworld::Reward& reward)
{
    // Kind, value and count go into column, column + 1 and column + 2, replacing any cells already
    // there; column 9 fills 9, 10 and 11.
    cells[column] = std::to_string(reward.kind);
    cells[column + 1] = std::to_string(reward.value);
    cells[column + 2] = std::to_string(reward.count);
}

void AddGrowthQuests(tablefixture::TableFile& quests)
{
    for (const demoworld::GrowthQuest& quest : demoworld::kGrowthQuests) {
        // Cell 4 flags whether after is set, and cell 5 holds after when it is nonzero, otherwise
        // level; after 0 with level 10 gives "0" and "10".
        std::map<int, std::string> cells = {
            {0, std::to_string(quest.id)},
            {1, quest.title},
            {2, quest.about},
            {3, QuestIcon(quest.rewards[0])},
            {4, quest.after != 0 ? "1" : "0"},
            {5, std::to_string(quest.after != 0 ? quest.after : quest.level)},
            {7, std::to_string(quest.stage)},
            {8, std::to_string(quest.target)},
            {15, std::to_string(quest.order)},
            {16, quest.code}};
        // The two rewards take columns 9 to 11 and 12 to 14, between the target at 8 and the order
        // at 15.
        PutReward(cells, 9, quest.rewards[0]);
        PutReward(cells, 12, quest.rewards[1]);
        quests.Row(cells);
    }
}

void AddDailyQuests(tablefixture::TableFile& quests)
{
    for (const demoworld::DailyQuest& quest : demoworld::kDailyQuests) {
        std::map<int, std::string> cells = {{0, std::to_string(quest.id)},
                                            {1, quest.title},
                                            {2, quest.about},
                                            {3, QuestIcon(quest.rewards[0])},
                                            {5, quest.target},
                                            {12, std::to_string(quest.order)},
                                            {13, quest.code},
                                            {14, "1"},
                                            {16, "-1"}};
        // Here the rewards take columns 6 to 8 and 9 to 11, between the target at 5 and the order
        // at 12.
        PutReward(cells, 6, quest.rewards[0]);
        PutReward(cells, 9, quest.rewards[1]);
        quests.Row(cells);
    }
}

void AddLevelRewards(tablefixture::TableFile& rewards)
{
    for (const demoworld::LevelRewards& level : demoworld::kLevelRewards) {
        std::map<int, std::string> cells = {{0, std::to_string(level.level)}};
        // Five reward triples are always written, in columns 1 to 15. Slots past the level's own
        // rewards get kNoReward, so a level with two rewards has kNoReward in columns 7 to 15.
        for (int reward = 0; reward < 5; ++reward) {
            PutReward(cells, 1 + 3 * reward,
                      reward < static_cast<int>(std::size(level.rewards)) ? level.rewards[reward]
                                                                          : demoworld::kNoReward);
        }
        rewards.Row(cells);
    }
}

}  // namespace

void AddDemoRewardRows(tablefixture::TableTree& tree)
{
    // ClearRows drops the rows already in the table and returns the table, so each table ends up
    // holding only the demo rows.
    AddGrowthQuests(tree.Table(TABLE_QUESTS).ClearRows());
    AddDailyQuests(tree.Table(TABLE_DAILYQUESTS).ClearRows());
    AddLevelRewards(tree.Table(TABLE_PLAYERLEVELUPREWARDS).ClearRows());
    // Key and text pairs for the dictionary table. The texts keep their %s and %d placeholders for
    // the values shown with them.
    const std::pair<const char*, const char*> texts[] = {
        {"IDS_20141106_Mrhd_2", "每天12点至14点可领取"},
        {"IDS_PlayerLvupTo", "恭喜 %s 升到 %d 级!"},
        {"IDS_VitAddTo", "体力上限增加到 %d"},
        {"IDS_Lv_Tiliadd_1", "获得体力 %d"},
        {"IDS_FriendCellAddTo", "好友上限增加到 %d"},
    };
    tree.Table(TABLE_DICT).Texts(texts);
}

}  // namespace contentkit
