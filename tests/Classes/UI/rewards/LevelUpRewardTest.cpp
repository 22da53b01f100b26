/*
 * Tests the level-up popup: the timed reveal of this level's reward icons and the next reward
 * level's, their layout and scale, the texts and the level report, and the tap that opens the
 * lowest newly unlocked feature or closes. They also cover the guide step at level 12 and
 * Is_LevelUp being lowered on leaving. TimedPopup stamps the end of its entry animation with a
 * clock the fixture owns. shownUntilTouchable advances that clock 10 ms per frame and times every
 * step from that stamp. The tables give level 7 four rewards, level 10 two and level 12 one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Classes/UI/UI_LevelUpReward.h"
#include "Classes/UI/UI_RewardItem.h"
#include "Classes/UI/UI_UnlockInfo.h"
#include "Classes/shell/StatisticsBridge.h"
#include "Classes/utility/TextFormat.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "tests/Classes/UI/rewards/RewardsFixture.h"

namespace {

// A popup that notes when its entry animation ended, on the test's clock.
class TimedPopup : public UI_LevelUpReward {
public:
    // Holds a reference to the fixture's clock, so every read sees its current value. The fixture
    // must outlive the popup.
    explicit TimedPopup(const double& clock) : m_clock(clock) {}
    void onEnterAnimationCompleted() override
    {
        // Stamped before the base handler runs, on the clock shownUntilTouchable advances.
        standingSince = m_clock;
        UI_LevelUpReward::onEnterAnimationCompleted();
    }
    // Stays -1 until the entry animation ends. Until then, shownUntilTouchable times nothing.
    double standingSince = -1;

private:
    const double& m_clock;
};

// When each step was first seen, from the end of the entry animation; -1 for never.
struct Steps {
    double thisLevelIcons = -1;
    double nextLevelIcons = -1;
    // When the root widget first became touch-enabled, which is when the popup can be dismissed.
    double touchable = -1;
};

class LevelUpRewardTest : public rewardtest::RewardsFixture {
protected:
    void SetUp() override
    {
        RewardsFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        player().m_nLevel = 7;
        // Raised as on a real level-up. LeavingLowersTheLevelUpFlag checks that removing the popup
        // lowers it, and TearDown lowers it so that a failed test does not leave it set.
        UI_LevelUpReward::Is_LevelUp = true;
        // Cleared so the report count only sees what this test's popup sends.
        StatisticsBridge::sharedStatisticsBridge()->clearReports();
    }

    void TearDown() override
    {
        UI_LevelUpReward::Is_LevelUp = false;
        RewardsFixture::TearDown();
    }

    // Rewards: level 7 four of them, level 10 two, level 12 one; level 8 none. Features 13 and
    // 14 open at level 7.
    void Customise(tablefixture::TableTree& tree) override
    {
        tree = contentkit::ContentTables();
        tree.Client().Set("network", "version_url", "").Set("network", "serverlist_url", "");
        rewardtest::AddRewardRows(tree);
        // Reward kinds sit in columns 1, 4, 7, 10 and 13, and a -1 ends the list. Level 7 has
        // kinds 3, 5, 4 and 1 before its -1, so four rewards. Level 10 has 8 and 11, so two. Level
        // 12 has 3, so one.
        tree.Table(TABLE_PLAYERLEVELUPREWARDS)
            .Row({{0, "7"},
                  {1, "3"},
                  {2, "100"},
                  {3, "0"},
                  {4, "5"},
                  {5, "20"},
                  {6, "0"},
                  {7, "4"},
                  {8, "10"},
                  {9, "0"},
                  {10, "1"},
                  {11, "301"},
                  {12, "2"},
                  {13, "-1"}})
            .Row({{0, "10"},
                  {1, "8"},
                  {2, "40"},
                  {4, "11"},
                  {5, "90"},
                  {7, "-1"},
                  {10, "-1"},
                  {13, "-1"}})
            .Row({{0, "12"}, {1, "3"}, {2, "500"}, {4, "-1"}, {7, "-1"}, {10, "-1"}, {13, "-1"}});
        // Level 7's config row. Its 6 matches the energy gain the texts test expects in
        // Label_lvup_4.
        tree.Table(TABLE_PLAYERLEVELCONFIG).Row({{0, "7"}, {4, "25"}, {7, "64"}, {11, "6"}});
        // Feature 14 is listed before 13, so the tap test shows that the popup picks the lowest
        // id, not the first row.
        tree.Table(TABLE_UNLOCKLEVEL)
            .Row({{0, "14"}, {1, "7"}, {2, "宝库"}, {4, "0"}})
            .Row({{0, "13"}, {1, "7"}, {2, "技能"}, {4, "0"}});
        tree.Table(TABLE_DICT)
            .Row({{0, "400"}, {1, "IDS_PlayerLvupTo"}, {2, "%s 升到 %d 级"}})
            .Row({{0, "401"}, {1, "IDS_VitAddTo"}, {2, "体力上限 %d"}})
            .Row({{0, "402"}, {1, "IDS_Lv_Tiliadd_1"}, {2, "获得体力 %d"}})
            .Row({{0, "403"}, {1, "IDS_FriendCellAddTo"}, {2, "好友上限 %d"}});
    }

    // The popup on screen, stepped 10 ms at a time until it can be dismissed (or 4 s).
    Steps shownUntilTouchable(TimedPopup*& popup)
    {
        // Reset on every call, so the times belong to this popup alone.
        clock = 0;
        popup = new TimedPopup(clock);
        Steps seen;
        // If init fails, the popup is deleted and null is returned. Callers then stop on
        // ASSERT_NE.
        if (!popup->init()) {
            delete popup;
            popup = nullptr;
            return seen;
        }
        popup->autorelease();
        scene->addChild(popup);
        // At most 400 frames of 10 ms, so 4 s, and the loop stops on the first touchable frame.
        for (int i = 0; i < 400 && seen.touchable < 0; ++i) {
            frame(0.01);
            clock += 0.01;
            if (popup->standingSince < 0) {
                continue;
            }
            // For example, if the animation ended at 0.50 and the icons are first seen at 1.80,
            // that step is recorded as 1.30.
            const double since = clock - popup->standingSince;
            // Tags count up from 9 for this level's icons and from 99 for the next level's. Seeing
            // the first tag marks the step.
            if (seen.thisLevelIcons < 0 && icon(popup, "item1", 9) != nullptr) {
                seen.thisLevelIcons = since;
            }
            if (seen.nextLevelIcons < 0 && icon(popup, "item6", 99) != nullptr) {
                seen.nextLevelIcons = since;
            }
            if (popup->getRootWidget()->isTouchEnabled()) {
                seen.touchable = since;
            }
        }
        return seen;
    }

    // The icon of that tag beside the placeholder.
    static UI_RewardItem* icon(UI_LevelUpReward* popup, const char* placeholder, int tag)
    {
        engine::ui::Widget* place = popup->getWidgetByName(placeholder);
        // Icons are siblings of the placeholder and are found by tag under its parent. The result
        // is null when the placeholder or its parent is missing, or when that child is not a
        // reward item.
        return place != nullptr && place->getParent() != nullptr
                   ? dynamic_cast<UI_RewardItem*>(place->getParent()->getChildByTag(tag))
                   : nullptr;
    }

    static std::string text(UI_LevelUpReward* popup, const char* name)
    {
        // Assumes the widget exists and is a Label.
        return static_cast<engine::ui::Label*>(popup->getWidgetByName(name))->getStringValue();
    }

    double clock = 0;
};

// Each of the (at most five) timed steps may fire up to a 10 ms frame late; the steps lie 0.4 s
// or more apart.
const double kTolerance = 0.06;

TEST_F(LevelUpRewardTest, RewardsAppearInStepsAndThePopupWaitsForTheLast)
{
    struct Case {
        const char* name;
        int level;
        double thisLevel, nextLevel, touchable;
    };
    // Level 8 has no rewards, so the next level's icons come at 1.3, where this level's would have
    // been. Level 12 has no next reward level, yet the popup stays untouchable until 1.8.
    const std::vector<Case> cases = {
        {"a level with rewards and a next one", 7, 1.3, 1.8, 1.8},
        {"a level without rewards", 8, -1, 1.3, 1.3},
        {"the highest reward level", 12, 1.3, -1, 1.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player().m_nLevel = c.level;
        TimedPopup* popup = nullptr;
        const Steps seen = shownUntilTouchable(popup);
        ASSERT_NE(popup, nullptr);
        // An expected -1 gets no tolerance: the step must never have been seen.
        EXPECT_NEAR(seen.thisLevelIcons, c.thisLevel, c.thisLevel < 0 ? 0 : kTolerance);
        EXPECT_NEAR(seen.nextLevelIcons, c.nextLevel, c.nextLevel < 0 ? 0 : kTolerance);
        EXPECT_NEAR(seen.touchable, c.touchable, kTolerance);
        // Each panel is visible exactly when its step is expected.
        EXPECT_EQ(popup->getWidgetByName("layer_gift")->isVisible(), c.thisLevel >= 0);
        EXPECT_EQ(popup->getWidgetByName("Panel_next")->isVisible(), c.nextLevel >= 0);
        // Removal frees the autoreleased popup before the next case builds another.
        popup->removeFromParent();
    }
}

TEST_F(LevelUpRewardTest, IconsStandCentredAtTheirScale)
{
    TimedPopup* popup = nullptr;
    shownUntilTouchable(popup);
    ASSERT_NE(popup, nullptr);
    // Four rewards on a 90-point placeholder at 0.8: 102 points apart.
    const std::vector<float> xs = {-153, -51, 51, 153};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        UI_RewardItem* reward = icon(popup, "item1", 9 + k);
        ASSERT_NE(reward, nullptr);
        EXPECT_NEAR(reward->getPositionX(), xs[k], 0.01);
        // Both the positions and the scale must hold for the spacing worked above.
        EXPECT_FLOAT_EQ(reward->getScale(), 0.8f);
    }
    // Level 7's fifth reward slot is -1, so tag 13 never exists.
    EXPECT_EQ(icon(popup, "item1", 13), nullptr) << "the fifth reward is none";
    // Level 10's two at 0.6: 84 points apart.
    const std::vector<float> nextXs = {-42, 42};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        UI_RewardItem* reward = icon(popup, "item6", 99 + k);
        ASSERT_NE(reward, nullptr);
        EXPECT_NEAR(reward->getPositionX(), nextXs[k], 0.01);
        EXPECT_FLOAT_EQ(reward->getScale(), 0.6f);
    }
    // word_num names the next reward level.
    EXPECT_EQ(std::string(static_cast<engine::ui::LabelAtlas*>(popup->getWidgetByName("word_num"))
                              ->getStringValue()),
              "10");
}

TEST_F(LevelUpRewardTest, TheTextsTellTheNewLimitsAndTheLevelIsReportedOnce)
{
    TimedPopup* popup = nullptr;
    shownUntilTouchable(popup);
    ASSERT_NE(popup, nullptr);
    PlayerData* data = playerData();
    EXPECT_EQ(text(popup, "Label_lvup_1"),
              FormatText("%s 升到 %d 级", {player().GetNickName(), 7}));
    EXPECT_EQ(text(popup, "Label_lvup_3"), FormatText("体力上限 %d", {data->getMaxVit()}));
    // The 6 is a literal from level 7's config row.
    EXPECT_EQ(text(popup, "Label_lvup_4"), "获得体力 6");
    EXPECT_EQ(text(popup, "Label_lvup_2"), FormatText("好友上限 %d", {data->maxFriendLimitNum()}));
    EXPECT_EQ(std::string(static_cast<engine::ui::LabelAtlas*>(popup->getWidgetByName("num_lv"))
                              ->getStringValue()),
              "7");
    int reports = 0;
    for (const AnalyticsReport& report : StatisticsBridge::sharedStatisticsBridge()->reports()) {
        // The bool adds 0 or 1, so only "user level" reports carrying exactly "7" are counted.
        reports += report.kind == "user level" && report.texts == std::vector<std::string>{"7"};
    }
    EXPECT_EQ(reports, 1);
}

TEST_F(LevelUpRewardTest, ATapOpensTheLowestNewFeatureOrCloses)
{
    TimedPopup* popup = nullptr;
    shownUntilTouchable(popup);
    ASSERT_NE(popup, nullptr);
    // Clears what showing the popup produced.
    takeEvents();
    popup->buttonEvent(popup->getRootWidget(), engine::ui::TOUCH_EVENT_ENDED);
    // Features 13 and 14 both open at level 7 and neither is unlocked yet, so the tap shows the
    // unlock info for 13, the lowest.
    EXPECT_EQ(takeEvents(), (std::vector<std::vector<int>>{{EVENT_SHOW_TOP_BAR, 0, 0},
                                                           {EVENT_SHOW_POPUP_PANEL, 63, 0}}));
    EXPECT_EQ(UI_UnlockInfo::UnlockId, 13);

    // Once every new feature is unlocked, the same tap closes the popup instead.
    game->setUnlockById(13);
    game->setUnlockById(14);
    // Cleared so the later check sees only reports sent while closing.
    StatisticsBridge::sharedStatisticsBridge()->clearReports();
    popup->buttonEvent(popup->getRootWidget(), engine::ui::TOUCH_EVENT_ENDED);
    std::vector<std::vector<int>> closing = takeEvents();
    // The guide's step of the level comes as a tip of its own.
    closing.erase(
        std::remove_if(closing.begin(), closing.end(),
                       [](const std::vector<int>& e) { return e[0] == EVENT_SYSTEM_TIP; }),
        closing.end());
    EXPECT_EQ(closing, (std::vector<std::vector<int>>{{EVENT_SHOW_TOP_BAR, 0, 0},
                                                      {EVENT_SHOW_POPUP_PANEL, -1, 0},
                                                      {EVENT_CHECK_UNLOCK, 0, 0}}));
    EXPECT_FALSE(StatisticsBridge::sharedStatisticsBridge()->reports().empty())
        << "the guide was told of the level";
    // A touch that only begins is not a tap and sends nothing.
    popup->buttonEvent(popup->getRootWidget(), engine::ui::TOUCH_EVENT_BEGAN);
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(LevelUpRewardTest, LevelTwelveShowsItsGuideStep)
{
    player().m_nLevel = 12;
    TimedPopup* popup = nullptr;
    shownUntilTouchable(popup);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(guideSteps, std::vector<int>{130});
}

TEST_F(LevelUpRewardTest, LeavingLowersTheLevelUpFlag)
{
    TimedPopup* popup = nullptr;
    shownUntilTouchable(popup);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(UI_LevelUpReward::Is_LevelUp);
    // Renders off-screen and saves the frame. drewSomething then checks that it is not blank.
    testing_support::OffscreenGL::shared()->saveFrame("level_up_reward");
    EXPECT_TRUE(screentest::drewSomething());
    // Removal alone must lower the flag. The test never lowers it itself.
    popup->removeFromParent();
    EXPECT_FALSE(UI_LevelUpReward::Is_LevelUp);
}

}  // namespace
