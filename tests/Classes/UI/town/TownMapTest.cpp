/*
 * Tests UI_Town, the town map, on the town fixture's building records and recorders. shown()
 * creates the town on the scene, lets it settle half a second and clears recorded events and
 * sounds. tap() sends a touch-ended through the town's handler for a building's Button_1, and
 * padlocks() counts kPadlockTag children under its layer_lock. Tests cover when a tap collects
 * rather than opening the building screen, store marks after a collection and when full, the
 * padlock's single unlock and taps blocked by a request still out or an open screen. They also
 * cover the war tree's unlock or push, buildings without a container, and a snapshot.
 */
#include <gtest/gtest.h>

#include "Classes/UI/UI_Item_Lock.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/UI_Town.h"
#include "Classes/UI/UI_TownTree.h"
#include "Classes/UI/town/UI_GoldMine.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "tests/Classes/UI/town/TownTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ReadableFrames.h"

namespace {

using towntest::kCity;
using towntest::kMine;
using towntest::kTree;

class TownMapTest : public towntest::TownFixture {
protected:
    UI_Town* shown()
    {
        UI_Town* town = UI_Town::create();
        if (town != nullptr) {
            scene->addChild(town);
            step(0.5);
            events.events.clear();
            sound.calls.clear();
        }
        return town;
    }

    void tap(UI_Town* town, int building)
    {
        // An ASSERT failure here returns only from this void helper; the test goes on.
        auto* button = part<engine::ui::Button>(town->getBuildingWidget(building), "Button_1");
        ASSERT_NE(button, nullptr);
        town->buildingTouched(button, engine::ui::TOUCH_EVENT_ENDED);
    }

    int padlocks(UI_Town* town, int building)
    {
        // Only children with the padlock tag are counted, so other widgets under layer_lock do not
        // count.
        engine::ui::Widget* host = part(town->getBuildingWidget(building), "layer_lock");
        int count = 0;
        for (unsigned int i = 0; i < host->getChildren()->count(); ++i) {
            auto* child = static_cast<engine::CCNode*>(host->getChildren()->objectAtIndex(i));
            count += child->getTag() == UI_Town::kPadlockTag ? 1 : 0;
        }
        return count;
    }
};

TEST_F(TownMapTest, AGoldMineCollectsFromATenthOfItsCapacityAndOpensItsScreenBelow)
{
    struct Case {
        const char* name;
        int stored;
        bool collects;
    };
    // Capacity 3000 gives a threshold of 300: 299 opens the building screen, while 300 collects
    // and plays the gold sound.
    const Case cases[] = {{"299 of 3000", 299, false}, {"300 of 3000", 300, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildings()->removeAll();
        base()->CleanUp();
        // Forgets requests from the previous case, which would otherwise block this tap.
        town::ForgetBuildingRequests();
        requests().clear();
        build(kMine, towntest::kMineType, 1, 1, BuildingObj::STATE_PRODUCING, c.stored);
        UI_Town* town = shown();
        ASSERT_NE(town, nullptr);
        tap(town, kMine);
        // The screen is open exactly when the tap did not collect.
        EXPECT_EQ(town->getChildByTag(UI_Town::kBuildingScreenTag) != nullptr, !c.collects);
        const std::vector<std::pair<int, int>> expected =
            c.collects ? std::vector<std::pair<int, int>>{{kMine, CSBuildingOperation::BO_COLLECT}}
                       : std::vector<std::pair<int, int>>{};
        EXPECT_EQ(operations(), expected);
        EXPECT_EQ(played("sound/shouhuo_gold.wav"), c.collects);
        town->removeFromParent();
    }
}

// A collection's reply empties the mine and announces what it gave: the marks that ask for a
// collection go with that word, not up to a second later at the next refresh.
TEST_F(TownMapTest, ACollectedMineLosesItsMarksAsTheCollectionIsAnnounced)
{
    Building* record = build(kMine, towntest::kMineType, 1, 1, BuildingObj::STATE_PRODUCING, 900);
    UI_Town* town = shown();
    ASSERT_NE(town, nullptr);
    engine::ui::Widget* mine = town->getBuildingWidget(kMine);
    ASSERT_TRUE(part(mine, "pic_item")->isVisible());
    tap(town, kMine);
    // Empties the record as a reply would, then announces the 900 collected. The step of 0.1 s is
    // well under the one-second refresh, so the marks must go with the announcement.
    record->m_nStored = 0;
    buildings()->getBuildingObjById(kMine)->popupCroppedNumber(900);
    step(0.1);
    for (const char* mark : {"pic_item", "pic_max", "pic_box"}) {
        SCOPED_TRACE(mark);
        EXPECT_FALSE(part(mine, mark)->isVisible());
    }
}

TEST_F(TownMapTest, AFullMineShowsItsItemMaxAndBoxWhateverItHolds)
{
    // A full mine with only 10 stored still shows all three marks.
    build(kMine, towntest::kMineType, 1, 1, BuildingObj::STATE_FULL, 10);
    UI_Town* town = shown();
    ASSERT_NE(town, nullptr);
    engine::ui::Widget* mine = town->getBuildingWidget(kMine);
    for (const char* mark : {"pic_item", "pic_max", "pic_box"}) {
        SCOPED_TRACE(mark);
        EXPECT_TRUE(part(mine, mark)->isVisible());
    }
}

TEST_F(TownMapTest, ALockedBuildingKeepsOnePadlockAndUnlocksOnceWhenItOpens)
{
    Building* record = build(kMine, towntest::kMineType, 1, 3, BuildingObj::STATE_LOCKED);
    UI_Town* town = shown();
    ASSERT_NE(town, nullptr);
    // Five refreshes while locked still leave one padlock, and the level digits stay hidden.
    for (int refresh = 0; refresh < 5; ++refresh) {
        town->onTimerUpdateBuildingStatus(1);
    }
    EXPECT_EQ(padlocks(town, kMine), 1);
    engine::ui::Widget* mine = town->getBuildingWidget(kMine);
    EXPECT_FALSE(part(mine, "word_num")->isVisible());

    // Opening the record makes the next refresh start the padlock's unlock and show the level "3".
    record->m_nState = BuildingObj::STATE_IDLE;
    town->onTimerUpdateBuildingStatus(1);
    auto* padlock =
        dynamic_cast<UI_Item_Lock*>(part(mine, "layer_lock")->getChildByTag(UI_Town::kPadlockTag));
    ASSERT_NE(padlock, nullptr);
    EXPECT_TRUE(padlock->isUnlocking());
    EXPECT_TRUE(part(mine, "word_num")->isVisible());
    EXPECT_STREQ(part<engine::ui::LabelAtlas>(mine, "word_num")->getStringValue(), "3");
    // Further refreshes while it breaks open neither start it again nor add another.
    town->onTimerUpdateBuildingStatus(1);
    EXPECT_EQ(padlocks(town, kMine), 1);
    // Three seconds let the unlock finish; the next refresh then removes the padlock and hides
    // layer_lock.
    step(3);
    town->onTimerUpdateBuildingStatus(1);
    EXPECT_EQ(padlocks(town, kMine), 0);
    EXPECT_FALSE(part(mine, "layer_lock")->isVisible());
}

TEST_F(TownMapTest, ABuildingWithARequestOutTakesNoTapUntilItsRecordChangesOrTimePasses)
{
    Building* record = build(kMine, towntest::kMineType, 1, 1, BuildingObj::STATE_PRODUCING, 900);
    UI_Town* town = shown();
    ASSERT_NE(town, nullptr);
    tap(town, kMine);
    // The second tap comes while the first collect is still out, so only one operation is sent.
    tap(town, kMine);
    EXPECT_EQ(operations().size(), 1u);
    // Nor does the building's screen open meanwhile.
    record->m_nStored = 950;
    tap(town, kMine);
    EXPECT_EQ(town->getChildByTag(UI_Town::kBuildingScreenTag), nullptr);
    EXPECT_EQ(operations().size(), 1u);
    // Once the request patience has passed, a tap sends again.
    passSeconds(town::kRequestPatienceSeconds);
    tap(town, kMine);
    EXPECT_EQ(operations().size(), 2u);
}

TEST_F(TownMapTest, TapsDoNothingWhileTheBuildingScreenIsOpen)
{
    build(kCity, towntest::kCityType, 0, 1, BuildingObj::STATE_IDLE);
    build(kMine, towntest::kMineType, 1, 1, BuildingObj::STATE_PRODUCING, 900);
    UI_Town* town = shown();
    ASSERT_NE(town, nullptr);
    // The city hall opens a UI_GoldMine screen and becomes the selected building; with that screen
    // open, a tap on the mine sends nothing.
    tap(town, kCity);
    ASSERT_NE(dynamic_cast<UI_GoldMine*>(town->getChildByTag(UI_Town::kBuildingScreenTag)),
              nullptr);
    EXPECT_EQ(buildings()->getSelectedBuildingId(), kCity);
    tap(town, kMine);
    EXPECT_TRUE(operations().empty());
}

TEST_F(TownMapTest, ALockedWarTreeIsAskedOpenAndItsScreenNotPushed)
{
    build(kTree, towntest::kTreeType, 9, 1, BuildingObj::STATE_LOCKED);
    UI_Town* town = shown();
    ASSERT_NE(town, nullptr);
    // A locked tree asks to unlock and pushes no panel; an open one pushes the town tree panel.
    tap(town, kTree);
    const std::vector<std::pair<int, int>> expected = {{kTree, CSBuildingOperation::BO_UNLOCK}};
    EXPECT_EQ(operations(), expected);
    EXPECT_TRUE(delivered(EVENT_PUSH_PANEL).empty());
}

TEST_F(TownMapTest, AnOpenWarTreeIsPushed)
{
    build(kTree, towntest::kTreeType, 9, 1, BuildingObj::STATE_IDLE);
    UI_Town* town = shown();
    ASSERT_NE(town, nullptr);
    tap(town, kTree);
    const std::vector<EventDefine> pushed = delivered(EVENT_PUSH_PANEL);
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].nParam1, PANEL_TOWN_TREE);
}

TEST_F(TownMapTest, ABuildingWithoutAContainerIsLeftOutOfTheTownAndItsRefresh)
{
    build(kMine, towntest::kMineType, 1, 1, BuildingObj::STATE_PRODUCING);
    build(towntest::kOther, towntest::kOtherType, 7, 1, BuildingObj::STATE_IDLE);
    UI_Town* town = shown();
    ASSERT_NE(town, nullptr);
    // A building type with no container gets no widget, and a refresh runs with it still in the
    // list.
    EXPECT_EQ(town->getBuildingWidget(towntest::kOther), nullptr);
    EXPECT_NE(town->getBuildingWidget(kMine), nullptr);
    town->onTimerUpdateBuildingStatus(1);
}

TEST_F(TownMapTest, TheTownAsAPlayerSeesIt)
{
    build(kCity, towntest::kCityType, 0, 2, BuildingObj::STATE_IDLE);
    build(kMine, towntest::kMineType, 1, 1, BuildingObj::STATE_FULL, 3000);
    build(towntest::kWell, towntest::kWellType, 5, 1, BuildingObj::STATE_PRODUCING, 500);
    build(kTree, towntest::kTreeType, 9, 1, BuildingObj::STATE_LOCKED);
    UI_Town* town = shown();
    ASSERT_NE(town, nullptr);
    // Steps a second, then renders a frame before saving it and checking that something was drawn.
    step(1);
    frame();
    testing_support::OffscreenGL::shared()->saveFrame("town");
    EXPECT_TRUE(screentest::drewSomething());
}

}  // namespace
