/*
 * Tests the quest screen and its growth and daily tabs. The tests cover which quests each list
 * shows and in what order, how high the list is, switching tabs, reacting to the server's change
 * packets, and the rows' claim and go buttons, progress texts and reward pictures. SetUp seeds
 * level 8, VIP 0, growth progress, daily records and a server time of 10:00 UTC. It also resets
 * the stage screens' static selections so the jump tests start from known values. shown() builds
 * the screen and lets it settle, dropping its opening events and sounds. topDown orders rows by
 * height, and claims are checked as the raw bytes of every CSGetReward frame sent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Classes/UI/UI_CopySceneCategoryList.h"
#include "Classes/UI/UI_CopySceneMap.h"
#include "Classes/UI/dailyquests/QuestRewardCell.h"
#include "Classes/UI/dailyquests/UI_DailyQuests.h"
#include "Classes/UI/dailyquests/UI_QuestItems.h"
#include "Public/Packets/TownPackets.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "tests/Classes/UI/rewards/RewardsFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PacketBytes.h"

namespace {

using engine::ui::Widget;

// The row height of the quest row's layout and the list's height, five rows.
const float kRowHeight = 120;
const float kListHeight = 600;

// Server times of a day in UTC.
const int kAt1000 = 1700000000 - 1700000000 % 86400 + 10 * 3600;
// Subtracting the remainder by 86400 gives that day's midnight UTC, so kAt1000 is 10:00. kAt1101
// is 11:01, one minute past quest 5's 09:30 to 11:00 window.
const int kAt1101 = kAt1000 + 61 * 60;

class QuestScreenTest : public rewardtest::RewardsFixture {
protected:
    void SetUp() override
    {
        RewardsFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // Level 8 is below the skills feature, which opens at 10, and below quest 6's level 20.
        player().m_nLevel = 8;
        player().m_nVipLevel = 0;
        player().m_Quests.m_mapItems.clear();
        player().m_setCompletedQuests.clear();
        // Quest 1 stands at 3 of 3 and quest 4 at 7 of 7, so both are finished. Quest 3 stands at
        // 1 of 4.
        growthProgress(1, 3);
        growthProgress(3, 1);
        growthProgress(4, 7);
        // Quests 2, 7, 8 and 9 have state 2, so they are never listed. Quest 1 has progress 1.
        dailyRecords({{1, 0, 1},
                      {2, 2, 0},
                      {3, 0, 0},
                      {4, 0, 0},
                      {5, 0, 0},
                      {6, 0, 0},
                      {7, 2, 0},
                      {8, 2, 0},
                      {9, 2, 0}});
        setServerTime(kAt1000);
        // The jump tests read these statics, so each test sets them to known values first.
        UI_CopySceneCategoryList::s_nFindEnteredCopysceneId = -1;
        UI_CopySceneCategoryList::s_bAutoOpen = false;
        UI_CopySceneCategoryList::s_eCopySceneTypeSelected =
            UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL;
        // UI_CopySceneMap starts at ELITE, so the daily stage jump can be seen switching it to
        // NORMAL.
        UI_CopySceneMap::s_eCopySceneTypeSelected = UI_CopySceneCategoryList::COPYSCENE_TYPE_ELITE;
    }

    // Growth quests (kind, condition, target, display order, code): A 1 and D 4 finished, B 2
    // and C 3 open, E 5 after D, F 6 from level 50, no 7, G 8 after A.
    // Daily quests (code, level, hours, display order): 1 "fb", 2 "tl", 3 "cdj" paying item 301
    // by VIP level, 4 "jn" (skills open at 10), 5 "zh" from 09:30 to 11:00, 6 "bz" from level
    // 20, 7 "zw", 8 "ldjz", 9 "fvit".
    void Customise(tablefixture::TableTree& tree) override
    {
        tree = contentkit::ContentTables();
        tree.Client().Set("network", "version_url", "").Set("network", "serverlist_url", "");
        rewardtest::AddRewardRows(tree);
        tree.Table(TABLE_DICT).Row({{0, "300"}, {1, "IDS_20141106_Mrhd_2"}, {2, "12点到14点领取"}});
        tree.Table(TABLE_UNLOCKLEVEL).Row({{0, "13"}, {1, "10"}, {2, "技能"}, {4, "0"}});
        // VIP 1's column 6 holds the 77 that VipPaidQuestsCountByTheVipRow expects on quest 3's
        // row.
        tree.Table(TABLE_VIP).Row({{0, "1"}, {6, "77"}});
        struct Growth {
            const char* id;
            const char* kind;
            const char* condition;
            const char* target;
            const char* order;
            const char* code;
        };
        const Growth growth[] = {
            {"1", "0", "1", "3", "3", "fb"},   {"2", "0", "1", "5", "9", "qh"},
            {"3", "0", "1", "4", "2", ""},     {"4", "0", "1", "7", "7", "xyz"},
            {"5", "1", "4", "1", "5", "fb"},   {"6", "0", "50", "1", "5", "fb"},
            {"8", "1", "1", "1", "1", "fvit"},
        };
        for (const Growth& g : growth) {
            // Every growth quest shares columns 7 to 14. The 105 in column 7 is the stage the
            // stage jump later stores.
            tree.Table(TABLE_QUESTS)
                .Row({{0, g.id},
                      {1, std::string("成长") + g.id},
                      {2, "说明"},
                      {3, "item/t_301.png"},
                      {4, g.kind},
                      {5, g.condition},
                      {7, "105"},
                      {8, g.target},
                      {9, "1"},
                      {10, "302"},
                      {11, "1"},
                      {12, "7"},
                      {13, "303"},
                      {14, "2"},
                      {15, g.order},
                      {16, g.code}});
        }
        struct Daily {
            const char* id;
            const char* code;
            const char* level;
            const char* hours;
            const char* order;
        };
        const Daily daily[] = {
            {"1", "fb", "1", "-1", "9"},          {"2", "tl", "1", "-1", "8"},
            {"3", "cdj", "1", "-1", "7"},         {"4", "jn", "1", "-1", "6"},
            {"5", "zh", "1", "09:30-11:00", "5"}, {"6", "bz", "20", "-1", "4"},
            {"7", "zw", "1", "-1", "3"},          {"8", "ldjz", "1", "-1", "2"},
            {"9", "fvit", "1", "-1", "1"},
        };
        for (const Daily& d : daily) {
            // Every daily quest pays one of item 301 in columns 7 and 8. Column 16 limits the
            // hours and column 14 the level.
            tree.Table(TABLE_DAILYQUESTS)
                .Row({{0, d.id},
                      {1, std::string("每日") + d.id},
                      {2, "说明"},
                      {3, "item/t_301.png"},
                      {5, "3"},
                      {6, "7"},
                      {7, "301"},
                      {8, "1"},
                      {9, "-1"},
                      {12, d.order},
                      {13, d.code},
                      {14, d.level},
                      {16, d.hours}});
        }
    }

    static void growthProgress(int id, int value)
    {
        QuestItem item;
        // Narrowed to 16 bits, as the record stores them.
        item.m_sId = static_cast<int16_t>(id);
        item.m_sValue = static_cast<int16_t>(value);
        playerData()->setQuestItem(&item);
    }

    // Records of (id, state, progress).
    static void dailyRecords(const std::vector<std::vector<int>>& records)
    {
        std::vector<DailyQuestItem>& vector = playerData()->getDailyQuestVector();
        // The old records are cleared, so each call defines the whole set.
        vector.clear();
        for (const std::vector<int>& record : records) {
            DailyQuestItem item;
            item.m_sId = static_cast<int16_t>(record[0]);
            item.m_sState = static_cast<int16_t>(record[1]);
            item.m_nProgress = record[2];
            vector.push_back(item);
        }
    }

    UI_DailyQuests* shown()
    {
        UI_DailyQuests* screen = UI_DailyQuests::create();
        if (screen != nullptr) {
            scene->addChild(screen);
            step(0.5);
            takeEvents();
            sound.calls.clear();
        }
        return screen;
    }

    static Widget* widget(UI_DailyQuests* screen, const char* name)
    {
        return screen->getWidgetByName(name);
    }
    static void tap(UI_DailyQuests* screen, const char* name)
    {
        screen->buttonEvent(widget(screen, name), engine::ui::TOUCH_EVENT_ENDED);
    }

    // The quest ids of the list's rows from the top down.
    static std::vector<int> topDown(UI_DailyQuests* screen)
    {
        std::vector<std::pair<float, int>> rows;
        // The list may have no children at all, which the loop's null check covers.
        engine::CCArray* children = screen->list()->getChildren();
        for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
            auto* row = static_cast<engine::CCNode*>(children->objectAtIndex(i));
            // y is negated so the ascending sort puts the highest row first. A row's tag is its
            // quest id.
            rows.emplace_back(-row->getPositionY(), row->getTag());
        }
        std::sort(rows.begin(), rows.end());
        std::vector<int> ids;
        for (const auto& row : rows) {
            ids.push_back(row.second);
        }
        return ids;
    }

    static float listHeight(UI_DailyQuests* screen)
    {
        return screen->list()->getInnerContainerSize().height;
    }

    template <typename Row>
    static Row* row(UI_DailyQuests* screen, int id)
    {
        // Returns null when the tagged child is missing or is the other kind of row.
        return dynamic_cast<Row*>(screen->list()->getChildByTag(id));
    }

    static void press(UI_QuestItem* row, const char* name)
    {
        row->buttonEvent(row->getWidgetByName(name), engine::ui::TOUCH_EVENT_ENDED);
    }

    // The bodies of the reward claims sent so far.
    std::vector<std::string> claims()
    {
        std::vector<std::string> sent;
        for (const testing_support::SentFrame& frame : requests().frames()) {
            // Only reward claims are kept. All other traffic is ignored.
            if (frame.id == CSGetReward::PACKET_ID) {
                sent.push_back(frame.body);
            }
        }
        return sent;
    }

    // A claim's body on the wire: the reward kind and the quest id, 16 bits each.
    static std::string claim(int kind, int id)
    {
        // Two 16-bit values, written in the order and byte layout that Bytes uses.
        const ByteVector bytes = Bytes().i16(kind).i16(id).data;
        return std::string(bytes.begin(), bytes.end());
    }
};

// ---- The lists

TEST_F(QuestScreenTest, TheGrowthListPutsFinishedQuestsOnTopAndWaitsForPrerequisites)
{
    UI_DailyQuests* screen = shown();
    ASSERT_NE(screen, nullptr);
    // The growth tab is the one shown on entry.
    EXPECT_EQ(screen->shownTab(), UI_DailyQuests::kGrowthTab);
    // E waits for D, G for A, F for level 50; there is no quest 7.
    EXPECT_EQ(topDown(screen), (std::vector<int>{1, 4, 3, 2}));
    // Four rows fill the list from its top.
    EXPECT_FLOAT_EQ(listHeight(screen), kListHeight);
    // Four rows of 120 make 480, less than 600, so the list keeps the view's height and the top
    // row sits at 600 - 120 = 480.
    EXPECT_FLOAT_EQ(row<UI_GrowUpQuestsItem>(screen, 1)->getPositionY(), kListHeight - kRowHeight);

    // Closing quest 1 releases G. Finished quest 4 stays on top, and the open ones follow by
    // display order: 8 (1), 3 (2), 2 (9).
    playerData()->setQuestSuccessById(1);
    screen->createGrowUpQuestsList();
    EXPECT_EQ(topDown(screen), (std::vector<int>{4, 8, 3, 2})) << "G follows A once A is closed";
}

TEST_F(QuestScreenTest, WithNoGrowthQuestTheListIsAsHighAsTheView)
{
    // Closes every quest that could show. Quest 6 still needs level 50.
    for (int id : {1, 2, 3, 4, 5, 8}) {
        playerData()->setQuestSuccessById(id);
    }
    UI_DailyQuests* screen = shown();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(topDown(screen).empty());
    // An empty list is still as high as the view.
    EXPECT_FLOAT_EQ(listHeight(screen), kListHeight);
}

TEST_F(QuestScreenTest, TheDailyListShowsWhatTheStateFeatureVipLevelAndHoursAllow)
{
    struct Case {
        const char* name;
        int vip;
        int level;
        int serverTime;
        std::vector<int> topDown;
        float height;
    };
    // Rows 2, 7, 8 and 9 are taken: never shown.
    const std::vector<Case> cases = {
        {"VIP 0, level 8, 10:00", 0, 8, kAt1000, {5, 1}, kListHeight},
        {"VIP 1", 1, 8, kAt1000, {5, 3, 1}, kListHeight},
        {"skills open", 0, 10, kAt1000, {5, 4, 1}, kListHeight},
        {"after the hours", 0, 8, kAt1101, {1}, kListHeight},
        {"level 20", 0, 20, kAt1000, {6, 5, 4, 1}, kListHeight},
    };
    UI_DailyQuests* screen = shown();
    ASSERT_NE(screen, nullptr);
    // At VIP 0, level 8 and 10:00, only 1 and 5 qualify, with 5 above 1 because its display order
    // is 5 against 9. VIP 1 adds 3, level 10 adds 4, level 20 adds 6, and 11:01 drops 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player().m_nVipLevel = c.vip;
        player().m_nLevel = c.level;
        setServerTime(c.serverTime);
        // Building the daily list directly also makes it the shown tab.
        screen->createDailyQuestsList();
        EXPECT_EQ(screen->shownTab(), UI_DailyQuests::kDailyTab);
        EXPECT_EQ(topDown(screen), c.topDown);
        EXPECT_FLOAT_EQ(listHeight(screen), c.height);
    }
}

TEST_F(QuestScreenTest, ALongDailyListIsAsHighAsItsRowsWithClaimableOnesOnTop)
{
    // Quest 7's state 1 makes it claimable, and every other record is open.
    dailyRecords({{1, 0, 1},
                  {2, 0, 0},
                  {3, 0, 0},
                  {4, 0, 0},
                  {5, 0, 0},
                  {6, 0, 0},
                  {7, 1, 0},
                  {8, 0, 0},
                  {9, 0, 0}});
    player().m_nLevel = 20;
    UI_DailyQuests* screen = shown();
    ASSERT_NE(screen, nullptr);
    screen->createDailyQuestsList();
    // VIP 0 hides 3: eight rows of nine.
    EXPECT_EQ(topDown(screen), (std::vector<int>{7, 9, 8, 6, 5, 4, 2, 1}));
    // Eight rows of 120 make 960, more than 600, so the list grows to fit its rows and the bottom
    // row sits at 0.
    EXPECT_FLOAT_EQ(listHeight(screen), 8 * kRowHeight);
    EXPECT_FLOAT_EQ(row<UI_DailyQuestsItem>(screen, 1)->getPositionY(), 0);
}

TEST_F(QuestScreenTest, QuestsWithoutARecordTakeNoRoomInTheDailyList)
{
    // Only records make rows, whatever the table holds.
    dailyRecords({{1, 0, 1}, {7, 1, 0}});
    UI_DailyQuests* screen = shown();
    ASSERT_NE(screen, nullptr);
    screen->createDailyQuestsList();
    // Nine quests in the table, two records: the two rows stand at the top of the list.
    EXPECT_EQ(topDown(screen), (std::vector<int>{7, 1}));
    EXPECT_FLOAT_EQ(listHeight(screen), kListHeight);
    EXPECT_FLOAT_EQ(row<UI_DailyQuestsItem>(screen, 7)->getPositionY(), kListHeight - kRowHeight);
}

TEST_F(QuestScreenTest, VipPaidQuestsCountByTheVipRow)
{
    player().m_nVipLevel = 1;
    UI_DailyQuests* screen = shown();
    ASSERT_NE(screen, nullptr);
    screen->createDailyQuestsList();
    UI_DailyQuestsItem* vipRow = row<UI_DailyQuestsItem>(screen, 3);
    ASSERT_NE(vipRow, nullptr);
    // Quest 3's count comes from the VIP row, while quest 1's is the 1 from its own table row.
    EXPECT_EQ(std::string(static_cast<engine::ui::Label*>(vipRow->getWidgetByName("Label_num_2"))
                              ->getStringValue()),
              "77");
    UI_DailyQuestsItem* plain = row<UI_DailyQuestsItem>(screen, 1);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(std::string(static_cast<engine::ui::Label*>(plain->getWidgetByName("Label_num_2"))
                              ->getStringValue()),
              "1");
}

TEST_F(QuestScreenTest, EnteringDuringTheQuestGuideShowsItsNextStep)
{
    struct Case {
        const char* name;
        int step;
        std::vector<int> shown;
    };
    const std::vector<Case> cases = {
        {"the guide brought the player here", 1501, {1502}},
        {"another step", 1503, {}},
        {"no guide", -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the guide's current step. Only 1501 leads the screen to show a next step.
        rewardtest::GuideAt::Step(c.step);
        guideSteps.clear();
        UI_DailyQuests* screen = shown();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(guideSteps, c.shown);
        // Removed before the next case, so only one screen is on the scene at a time.
        screen->removeFromParent();
    }
}

TEST_F(QuestScreenTest, TabsRebuildOnlyWhenTheyChange)
{
    UI_DailyQuests* screen = shown();
    ASSERT_NE(screen, nullptr);
    // Kept to prove that tapping the tab already shown does not rebuild the rows.
    engine::CCNode* first = screen->list()->getChildByTag(1);
    tap(screen, "Button_rw");
    EXPECT_EQ(screen->list()->getChildByTag(1), first) << "the growth tab was shown already";
    // Brightness marks the selected tab.
    EXPECT_TRUE(static_cast<engine::ui::Button*>(widget(screen, "Button_rw"))->isBright());
    EXPECT_FALSE(static_cast<engine::ui::Button*>(widget(screen, "Button_mrhd"))->isBright());

    // With the guide at 1505, opening the daily tab shows step 1506.
    rewardtest::GuideAt::Step(1505);
    tap(screen, "Button_mrhd");
    EXPECT_EQ(screen->shownTab(), UI_DailyQuests::kDailyTab);
    EXPECT_EQ(topDown(screen), (std::vector<int>{5, 1}));
    EXPECT_EQ(guideSteps, std::vector<int>{1506});
    EXPECT_FALSE(static_cast<engine::ui::Button*>(widget(screen, "Button_rw"))->isBright());

    tap(screen, "button_back");
    EXPECT_EQ(takeEvents(), (std::vector<std::vector<int>>{{EVENT_POP_PANEL, 0, 0}}));
    // One click sound for each tab tap and the back sound for back.
    EXPECT_EQ(sound.calls,
              (std::vector<std::string>{"effect sound/btnclick.wav", "effect sound/btnclick.wav",
                                        "effect sound/btnback.wav"}));
}

// ---- The server's changes

TEST_F(QuestScreenTest, ATakenGrowthRewardShowsTheBoxAndRebuildsTheList)
{
    UI_DailyQuests* screen = shown();
    ASSERT_NE(screen, nullptr);
    // With the guide at 1503, the taken reward moves it to 1504.
    rewardtest::GuideAt::Step(1503);
    SCQuestDataChanged taken;
    taken.m_sQuestId = 1;
    // A completed change means the reward was taken. The box's parameters are (1, 1) here and (0,
    // 1) for the daily one.
    taken.m_ucCompleted = 1;
    taken.m_sValue = 3;
    receive(taken);
    const std::vector<std::vector<int>> seen = takeEvents();
    EXPECT_NE(std::find(seen.begin(), seen.end(), std::vector<int>{EVENT_SHOW_REWARD_BOX, 1, 1}),
              seen.end());
    // The rebuilt list is the same as the one after quest 1 was closed locally.
    EXPECT_EQ(topDown(screen), (std::vector<int>{4, 8, 3, 2}));
    EXPECT_EQ(guideSteps, std::vector<int>{1504});
}

TEST_F(QuestScreenTest, AGrowthChangeWithoutTheRewardRefreshesItsRow)
{
    UI_DailyQuests* screen = shown();
    ASSERT_NE(screen, nullptr);
    UI_GrowUpQuestsItem* before = row<UI_GrowUpQuestsItem>(screen, 2);
    ASSERT_NE(before, nullptr);
    EXPECT_FALSE(before->isClaimable());
    SCQuestDataChanged progress;
    progress.m_sQuestId = 2;
    // A value of 5 reaches quest 2's target of 5, so the same row turns claimable in place.
    progress.m_sValue = 5;
    receive(progress);
    const std::vector<std::vector<int>> seen = takeEvents();
    EXPECT_EQ(row<UI_GrowUpQuestsItem>(screen, 2), before) << "the row was kept";
    EXPECT_TRUE(before->isClaimable());
    for (const std::vector<int>& event : seen) {
        EXPECT_NE(event[0], EVENT_SHOW_REWARD_BOX);
    }
}

TEST_F(QuestScreenTest, ATakenDailyRewardShowsTheBoxAndRebuildsTheList)
{
    UI_DailyQuests* screen = shown();
    ASSERT_NE(screen, nullptr);
    screen->createDailyQuestsList();
    SCDailyQuestDataChanged taken;
    taken.m_cQuestId = 1;
    taken.m_cState = 2;
    // State 2 means taken. Rebuilt at VIP 0, level 8 and 10:00, the list leaves only quest 5.
    taken.m_cProgress = 3;
    receive(taken);
    const std::vector<std::vector<int>> seen = takeEvents();
    EXPECT_NE(std::find(seen.begin(), seen.end(), std::vector<int>{EVENT_SHOW_REWARD_BOX, 0, 1}),
              seen.end());
    EXPECT_EQ(topDown(screen), std::vector<int>{5});
}

TEST_F(QuestScreenTest, ChangesOfTheOtherTabChangeNothing)
{
    UI_DailyQuests* screen = shown();
    ASSERT_NE(screen, nullptr);
    // The growth list has a row tagged 1 too.
    SCDailyQuestDataChanged daily;
    daily.m_cQuestId = 1;
    daily.m_cState = 2;
    receive(daily);
    // Only the forwarded change event is seen, and the growth rows stay as they were even though
    // one of them is tagged 1.
    EXPECT_EQ(takeEvents(), (std::vector<std::vector<int>>{{EVENT_DAILY_QUEST_CHANGED, 1, 0}}));
    EXPECT_EQ(topDown(screen), (std::vector<int>{1, 4, 3, 2}));

    screen->createDailyQuestsList();
    // The daily list also has a row tagged 5, which a growth change must leave alone.
    engine::CCNode* dailyRow = screen->list()->getChildByTag(5);
    SCQuestDataChanged growth;
    growth.m_sQuestId = 5;
    growth.m_ucCompleted = 1;
    receive(growth);
    EXPECT_EQ(takeEvents(), (std::vector<std::vector<int>>{{EVENT_GROW_QUEST_CHANGED, 5, 1}}));
    EXPECT_EQ(screen->list()->getChildByTag(5), dailyRow);
}

TEST_F(QuestScreenTest, AClosedBoxAsksForTheLevelUpPopup)
{
    UI_DailyQuests* screen = shown();
    ASSERT_NE(screen, nullptr);
    rewardtest::GuideAt::Step(1504);
    // With the guide at 1504, closing the box asks for popup 43 and moves the guide to 1505.
    game->TransformEvent(EVENT_MSGBOX_CLOSED, 0, 0, 0);
    step(0.02);
    EXPECT_EQ(takeEvents(), (std::vector<std::vector<int>>{{EVENT_MSGBOX_CLOSED, 0, 0},
                                                           {EVENT_SHOW_POPUP_PANEL, 43, 0}}));
    EXPECT_EQ(guideSteps, std::vector<int>{1505});
}

// ---- The rows

TEST_F(QuestScreenTest, AClaimableRowSendsOneClaimUntilItsWaitingEnds)
{
    // State 1 with progress 3 makes quest 1 claimable.
    dailyRecords({{1, 1, 3}});
    requests();
    UI_DailyQuests* screen = shown();
    ASSERT_NE(screen, nullptr);
    screen->createDailyQuestsList();
    UI_DailyQuestsItem* claimable = row<UI_DailyQuestsItem>(screen, 1);
    ASSERT_NE(claimable, nullptr);
    EXPECT_TRUE(claimable->getWidgetByName("pic_gift")->isVisible());
    EXPECT_TRUE(claimable->getWidgetByName("pic_batton_yidu")->isVisible());
    EXPECT_TRUE(claimable->getWidgetByName("pic_batton_yidu")->isTouchEnabled());
    EXPECT_FALSE(claimable->getWidgetByName("Button_back_Copy0")->isVisible());
    EXPECT_FALSE(claimable->getWidgetByName("Button_back_Copy0")->isTouchEnabled());
    EXPECT_FALSE(claimable->getWidgetByName("pic_batton_weidu")->isVisible());
    EXPECT_FALSE(claimable->getWidgetByName("pic_times_num_Copy0")->isVisible());

    press(claimable, "pic_batton_yidu");
    // The second press comes while the first claim is waiting, so it sends nothing.
    press(claimable, "pic_batton_yidu");
    EXPECT_EQ(claims(), std::vector<std::string>{claim(CSGetReward::REWARD_DAILY_QUEST, 1)});
    step(0.02);
    const bool waiting = std::any_of(
        events.events.begin(), events.events.end(),
        [](const EventDefine& e) { return e.index == EVENT_WAITING && e.nParam1 == 1; });
    EXPECT_TRUE(waiting) << "the claim shows the waiting indicator";

    // Ending the wait without an answer lets the row claim again.
    game->endWaitingSeverResponse();
    step(0.02);
    press(claimable, "pic_batton_yidu");
    EXPECT_EQ(claims().size(), 2u) << "the waiting ended without an answer";

    // No answer at all: the indicator gives up after its limit, and so does the row.
    step(BaseState::kWaitLimit - 0.5, 0.1);
    press(claimable, "pic_batton_yidu");
    EXPECT_EQ(claims().size(), 2u);
    step(1.0, 0.1);
    press(claimable, "pic_batton_yidu");
    EXPECT_EQ(claims().size(), 3u) << "the indicator's time ran out";
}

TEST_F(QuestScreenTest, AGrowthClaimNamesItsQuestAndAnUnfinishedOneSendsNothing)
{
    requests();
    UI_DailyQuests* screen = shown();
    ASSERT_NE(screen, nullptr);
    // Quest 2 stands at 0 of 5: the press only clicks.
    press(row<UI_GrowUpQuestsItem>(screen, 2), "pic_batton_weidu");
    EXPECT_TRUE(claims().empty());
    EXPECT_EQ(sound.calls, std::vector<std::string>{"effect sound/btnclick.wav"});
    // Quest 4 stands at 7 of 7, so its claim names it.
    press(row<UI_GrowUpQuestsItem>(screen, 4), "pic_batton_yidu");
    EXPECT_EQ(claims(), std::vector<std::string>{claim(CSGetReward::REWARD_GROWTH_QUEST, 4)});
}

TEST_F(QuestScreenTest, RowsShowTheirProgressOrNote)
{
    struct Case {
        const char* name;
        bool daily;
        int id;
        bool goButton;
        bool progressShown;
        std::string progress;
        std::string note;
    };
    // Daily 2 shows the dictionary note in place of its progress. Daily 3, paid by VIP, hides its
    // progress. Growth 3 has no code, so it has no go button but still shows 1/4.
    const std::vector<Case> cases = {
        {"daily counted", true, 1, true, true, "1/3", ""},
        {"daily energy", true, 2, false, false, "", "12点到14点领取"},
        {"daily paid by VIP", true, 3, true, false, "", ""},
        {"growth counted", false, 2, true, true, "0/5", ""},
        {"growth without a code", false, 3, false, true, "1/4", ""},
    };
    dailyRecords({{1, 0, 1}, {2, 0, 0}, {3, 0, 0}});
    player().m_nVipLevel = 1;
    UI_DailyQuests* screen = shown();
    ASSERT_NE(screen, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is rebuilt only when the tab differs, so rows of the tab already shown are
        // kept.
        if (c.daily && screen->shownTab() != UI_DailyQuests::kDailyTab) {
            screen->createDailyQuestsList();
        } else if (!c.daily && screen->shownTab() != UI_DailyQuests::kGrowthTab) {
            screen->createGrowUpQuestsList();
        }
        auto* quest = dynamic_cast<UI_QuestItem*>(screen->list()->getChildByTag(c.id));
        ASSERT_NE(quest, nullptr);
        EXPECT_EQ(quest->getWidgetByName("Button_back_Copy0")->isVisible(), c.goButton);
        EXPECT_EQ(quest->getWidgetByName("Button_back_Copy0")->isTouchEnabled(), c.goButton);
        auto* progress =
            static_cast<engine::ui::LabelAtlas*>(quest->getWidgetByName("pic_times_num_Copy0"));
        EXPECT_EQ(progress->isVisible(), c.progressShown);
        // An empty expected progress leaves the text unchecked.
        if (!c.progress.empty()) {
            EXPECT_EQ(std::string(progress->getStringValue()), c.progress);
        }
        auto* note = static_cast<engine::ui::Label*>(quest->getWidgetByName("Label_time"));
        EXPECT_EQ(std::string(note->getStringValue()), c.note);
    }
}

TEST_F(QuestScreenTest, RewardPicturesFitAFortyPointSquare)
{
    UI_DailyQuests* screen = shown();
    ASSERT_NE(screen, nullptr);
    UI_GrowUpQuestsItem* quest = row<UI_GrowUpQuestsItem>(screen, 2);
    ASSERT_NE(quest, nullptr);
    // The first reward is the 80 x 20 item, the second the 10 x 40 one.
    auto* wide = static_cast<engine::ui::ImageView*>(quest->getWidgetByName("pic_2"));
    auto* tall = static_cast<engine::ui::ImageView*>(quest->getWidgetByName("pic_1"));
    EXPECT_EQ(std::string(wide->getTextureFile()), "item/t_wide.png");
    // The 80 x 20 picture's longer side is 80, and 40 / 80 gives 0.5. The 10 x 40 one already fits
    // at 1.0.
    EXPECT_FLOAT_EQ(wide->getScale(), 0.5f);
    EXPECT_EQ(std::string(tall->getTextureFile()), "item/t_tall.png");
    EXPECT_FLOAT_EQ(tall->getScale(), 1.0f);
    EXPECT_EQ(std::string(static_cast<engine::ui::Label*>(quest->getWidgetByName("Label_num_1"))
                              ->getStringValue()),
              "2");
}

TEST_F(QuestScreenTest, ACellNamingNoRowIsLoggedAndLeftAsItWas)
{
    struct Case {
        const char* name;
        int kind;
        const char* logged;
    };
    // Id 999 names no row in any table. Only the hero-part kind is expected to log, and every kind
    // must leave the picture and number unchanged.
    const std::vector<Case> cases = {
        {"hero part", 2, "undefined heropart 999"},
        {"hero", 0, ""},
        {"treasure", 1, ""},
        {"unknown kind", 9, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ui::ImageView* picture = engine::ui::ImageView::create();
        engine::ui::Label* number = engine::ui::Label::create();
        picture->loadTexture("item/t_301.png");
        number->setText("5");
        LogCapture log;
        ShowQuestReward(c.kind, 999, 3, picture, number);
        // An empty expected text means the log is not checked.
        if (c.logged[0] != '\0') {
            EXPECT_TRUE(log.Contains(c.logged));
        }
        EXPECT_EQ(std::string(picture->getTextureFile()), "item/t_301.png");
        EXPECT_EQ(std::string(number->getStringValue()), "5");
        EXPECT_FLOAT_EQ(picture->getScale(), 1.0f);
    }
}

TEST_F(QuestScreenTest, GoButtonsJumpToWhereTheQuestIsDone)
{
    struct Case {
        const char* name;
        bool daily;
        int id;
        std::vector<std::vector<int>> events;
    };
    const std::vector<Case> cases = {
        {"daily town", true, 8, {{EVENT_GOTO_TAB, MAIN_TAB_TOWN, 0}}},
        {"daily friends", true, 9, {{EVENT_PUSH_PANEL, PANEL_FRIEND_LIST, 0}}},
        {"daily without a jump", true, 7, {}},
        {"growth enhance", false, 2, {{EVENT_PUSH_PANEL, PANEL_HERO_LIST_FOR_ENHANCE, 0}}},
        {"growth unknown code", false, 4, {}},
    };
    // Records for ids 7, 8 and 9, indexed by id minus 7.
    std::vector<DailyQuestItem> records(3);
    for (size_t i = 0; i < records.size(); ++i) {
        records[i].m_sId = static_cast<int16_t>(7 + i);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_QuestItem* quest = nullptr;
        if (c.daily) {
            auto* item = new UI_DailyQuestsItem();
            // Each row is built on its own, outside the screen, so only its own go button is
            // exercised.
            ASSERT_TRUE(item->init());
            item->autorelease();
            item->initData(&records[c.id - 7]);
            quest = item;
        } else {
            auto* item = new UI_GrowUpQuestsItem();
            ASSERT_TRUE(item->init());
            item->autorelease();
            item->initData(c.id);
            quest = item;
        }
        scene->addChild(quest);
        // Clears what adding the row produced.
        takeEvents();
        press(quest, "Button_back_Copy0");
        EXPECT_EQ(takeEvents(), c.events);
        quest->removeFromParent();
    }
}

TEST_F(QuestScreenTest, StageJumpsChooseTheStageScreenFirst)
{
    auto* growth = new UI_GrowUpQuestsItem();
    ASSERT_TRUE(growth->init());
    growth->autorelease();
    // Growth quest 1 has the code "fb". Its stage, 105, comes from column 7 of the growth rows.
    growth->initData(1);
    scene->addChild(growth);
    takeEvents();
    press(growth, "Button_back_Copy0");
    EXPECT_EQ(takeEvents(), (std::vector<std::vector<int>>{{EVENT_PUSH_PANEL, 47, 0}}));
    // The jump picks the normal stage type, names stage 105 to find, and raises the auto-open
    // flag.
    EXPECT_EQ(UI_CopySceneCategoryList::s_eCopySceneTypeSelected,
              UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL);
    EXPECT_EQ(UI_CopySceneCategoryList::s_nFindEnteredCopysceneId, 105);
    EXPECT_TRUE(UI_CopySceneCategoryList::s_bAutoOpen);

    DailyQuestItem record;
    record.m_sId = 1;
    auto* daily = new UI_DailyQuestsItem();
    ASSERT_TRUE(daily->init());
    daily->autorelease();
    // Daily quest 1 has the code "fb" too. Its jump moves UI_CopySceneMap from the ELITE set in
    // SetUp to NORMAL.
    daily->initData(&record);
    scene->addChild(daily);
    press(daily, "Button_back_Copy0");
    EXPECT_EQ(takeEvents(), (std::vector<std::vector<int>>{{EVENT_PUSH_PANEL, 47, 0}}));
    EXPECT_EQ(UI_CopySceneMap::s_eCopySceneTypeSelected,
              UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL);
}

TEST_F(QuestScreenTest, SnapshotOfTheDailyQuests)
{
    // Quest 1 is claimable and quest 5 part-way done. VIP 1 and level 10 let 3 and 4 show as well.
    dailyRecords({{1, 1, 3}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 2}});
    player().m_nVipLevel = 1;
    player().m_nLevel = 10;
    UI_DailyQuests* screen = shown();
    ASSERT_NE(screen, nullptr);
    // Switches to the daily tab, which then settles before the frame is saved.
    tap(screen, "Button_mrhd");
    step(0.5);
    testing_support::OffscreenGL::shared()->saveFrame("daily_quests");
    EXPECT_TRUE(screentest::drewSomething());
}

}  // namespace
