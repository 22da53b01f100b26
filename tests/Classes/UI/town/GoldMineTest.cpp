/*
 * Tests UI_GoldMine, the screen a town building opens, on top of the town fixture. That fixture
 * builds building records, holds the purse and player level, and records sent building operations,
 * tips, events and sounds. opened() selects a building and makes the screen the way the town does,
 * under the building-screen tag. It then lets the screen settle and clears the records, so each
 * test sees only what follows. Tests cover level-up refusals by what is short, the cooldown label
 * (including a span past int's range), the top-level tip, collecting, the picture's level digits
 * and store marks, the upgrade effect, a layout missing a member, a rebuilt town and a snapshot.
 */
#include <gtest/gtest.h>

#include <climits>

#include "Classes/UI/UI_Town.h"
#include "Classes/UI/town/UI_GoldMine.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "tests/Classes/UI/town/TownTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ReadableFrames.h"

namespace {

using towntest::kCity;
using towntest::kMine;

const char* const kGoldShort = "IDS_GOLD_NOT_ENOUGH";

class GoldMineTest : public towntest::TownFixture {
protected:
    // The resource building screen of the building, opened as the town opens it.
    UI_GoldMine* opened(int building)
    {
        // The screen takes no building argument; it shows the selected building, so the selection
        // must come before init.
        buildings()->setSelectedBuildingId(building);
        auto* screen = new UI_GoldMine();
        // On a failed init the new object is released and null returned; the broken-layout test
        // relies on this.
        if (!screen->init()) {
            screen->release();
            return nullptr;
        }
        screen->autorelease();
        // Uses the tag the town gives its building screen, so the screen sits where the town would
        // look for it.
        scene->addChild(screen, 1, UI_Town::kBuildingScreenTag);
        step(0.5);
        // Clears what opening produced, so later checks count only the test's own actions.
        events.events.clear();
        sound.calls.clear();
        return screen;
    }

    void levelUp(UI_GoldMine* screen)
    {
        // Calls the level-up handler directly with a touch-ended on the level-up button.
        screen->buttonLevelupTouched(part(screen, "Button_lvup"), engine::ui::TOUCH_EVENT_ENDED);
    }

    static engine::ui::Widget* part(UI_GoldMine* screen, const char* name)
    {
        return screen->getWidgetByName(name);
    }
};

TEST_F(GoldMineTest, ALevelUpIsRefusedOnTheClientByWhatIsShort)
{
    struct Case {
        const char* name;
        int building;  // the mine, or the city hall itself
        int gold;
        int moonlight;
        int cityHall;
        int playerLevel;
        bool goldEvent;
        const char* tip;  // empty: none
        bool sent;
    };
    // Gold 10 gives only the gold event, though energy is short too. With enough gold, a level-3
    // city hall under a level-4 need gives the city-hall tip. The city hall levelling itself at
    // player level 9 gives the player-level tip. All met sends one level-up for the mine.
    const Case cases[] = {
        {"gold and energy short", kMine, 10, 0, 4, 20, true, "", false},
        {"energy short, city hall 3 of 4", kMine, 5000, 0, 3, 20, false, "创世之城等级不足", false},
        {"the city hall at player level 9 of 10", kCity, 5000, 500, 1, 9, false, "玩家等级不足",
         false},
        {"all met", kMine, 5000, 500, 4, 20, false, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears buildings, base data, remembered requests and sent operations; a request still
        // out would block the next case's tap.
        buildings()->removeAll();
        base()->CleanUp();
        town::ForgetBuildingRequests();
        requests().clear();
        // City hall at logic slot 0 with the case's level; mine at slot 1, level 1, producing.
        build(kCity, towntest::kCityType, 0, c.cityHall, BuildingObj::STATE_IDLE);
        build(kMine, towntest::kMineType, 1, 1, BuildingObj::STATE_PRODUCING);
        purse().m_nGold = c.gold;
        purse().m_nMoonlight = c.moonlight;
        player().m_nLevel = c.playerLevel;
        UI_GoldMine* screen = opened(c.building);
        ASSERT_NE(screen, nullptr);
        levelUp(screen);
        EXPECT_EQ(delivered(EVENT_GOLD_NOT_ENOUGH).size(), c.goldEvent ? 1u : 0u);
        // An empty tip means no tip at all is expected, so an empty list is compared.
        const std::vector<std::string> expectedTips =
            c.tip[0] != '\0' ? std::vector<std::string>{c.tip} : std::vector<std::string>{};
        EXPECT_EQ(tips(), expectedTips);
        const std::vector<std::pair<int, int>> expectedSent =
            c.sent ? std::vector<std::pair<int, int>>{{kMine, CSBuildingOperation::BO_LEVEL_UP}}
                   : std::vector<std::pair<int, int>>{};
        EXPECT_EQ(operations(), expectedSent);
        screen->removeFromParent();
        events.events.clear();
    }
}

TEST_F(GoldMineTest, TheCooldownCountsDownWhileTheButtonStillSends)
{
    build(kCity, towntest::kCityType, 0, 4, BuildingObj::STATE_IDLE);
    Building* mine = build(kMine, towntest::kMineType, 1, 1, BuildingObj::STATE_PRODUCING);
    // A cooldown of 10000 s began 2678 s ago.
    mine->m_nLastLevelTime = towntest::kServerNow - 2678;
    UI_GoldMine* screen = opened(kMine);
    ASSERT_NE(screen, nullptr);
    EXPECT_STREQ(dynamic_cast<engine::ui::Label*>(part(screen, "word_cd"))->getStringValue(),
                 "02:02:02");
    EXPECT_TRUE(part(screen, "word_cd")->isVisible());
    EXPECT_FALSE(part(screen, "word_lvup")->isVisible());
    // The client still sends the level-up while the cooldown runs.
    levelUp(screen);
    const std::vector<std::pair<int, int>> expected = {{kMine, CSBuildingOperation::BO_LEVEL_UP}};
    EXPECT_EQ(operations(), expected);
}

TEST_F(GoldMineTest, ACooldownPastIntsRangeShowsItsTopInsteadOfWrapping)
{
    build(kCity, towntest::kCityType, 0, 4, BuildingObj::STATE_IDLE);
    Building* mine = build(kMine, towntest::kMineType, 1, 1, BuildingObj::STATE_PRODUCING);
    // A level-up at the top of the server's clock, seen at its bottom: some 2^32 s are left,
    // which a narrowing would wrap to the level's own 10000 s cooldown.
    mine->m_nLastLevelTime = INT_MAX;
    // The start at INT_MAX seen from INT_MIN puts the remaining time beyond int. The label must
    // show the countdown of INT_MAX rather than a wrapped value.
    setServerTime(INT_MIN);
    UI_GoldMine* screen = opened(kMine);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(part(screen, "word_cd")->isVisible());
    EXPECT_EQ(dynamic_cast<engine::ui::Label*>(part(screen, "word_cd"))->getStringValue(),
              town::FormatCountdown(INT_MAX));
}

TEST_F(GoldMineTest, AtTheTopLevelTheButtonTipsAndSendsNothing)
{
    build(kCity, towntest::kCityType, 0, 4, BuildingObj::STATE_IDLE);
    // A level-4 mine is at the top: the gold cost label is hidden, and the button only tips.
    build(kMine, towntest::kMineType, 1, 4, BuildingObj::STATE_PRODUCING);
    UI_GoldMine* screen = opened(kMine);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(part(screen, "word_gold")->isVisible());
    levelUp(screen);
    const std::vector<std::string> expected = {"已达到最高等级"};
    EXPECT_EQ(tips(), expected);
    EXPECT_TRUE(operations().empty());
    EXPECT_TRUE(delivered(EVENT_GOLD_NOT_ENOUGH).empty());
}

TEST_F(GoldMineTest, TheMineShowsItsStoreAndATapOnItsPictureCollects)
{
    build(kCity, towntest::kCityType, 0, 4, BuildingObj::STATE_IDLE);
    // Stored 120 against a level-1 capacity of 3000 at 100 per unit of speed. The screen's picture
    // collects even at 120, below the tenth the town map's tap needs.
    build(kMine, towntest::kMineType, 1, 1, BuildingObj::STATE_PRODUCING, 120);
    UI_GoldMine* screen = opened(kMine);
    ASSERT_NE(screen, nullptr);
    EXPECT_STREQ(dynamic_cast<engine::ui::LabelAtlas*>(part(screen, "word_reserves_current"))
                     ->getStringValue(),
                 "120/3000");
    EXPECT_STREQ(
        dynamic_cast<engine::ui::LabelAtlas*>(part(screen, "word_speed_num"))->getStringValue(),
        "100");
    engine::ui::Widget* picture = part(screen, "Button_1");
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(part(screen, "pic_click")->isVisible());
    screen->buttonBuildingTouched(picture, engine::ui::TOUCH_EVENT_ENDED);
    const std::vector<std::pair<int, int>> expected = {{kMine, CSBuildingOperation::BO_COLLECT}};
    EXPECT_EQ(operations(), expected);
    EXPECT_TRUE(played("sound/shouhuo_gold.wav"));
}

// The building's picture is its layout of the town map, level digits and all.
TEST_F(GoldMineTest, TheBuildingsPictureShowsItsLevelAndFollowsALevelUp)
{
    struct Case {
        const char* name;
        int building;
        int type;
        int logic;
    };
    const Case cases[] = {
        {"city hall", kCity, towntest::kCityType, 0},
        {"gold mine", kMine, towntest::kMineType, 1},
        {"moon well", towntest::kWell, towntest::kWellType, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildings()->removeAll();
        base()->CleanUp();
        // Level 3 first; changeBuildingLevel then moves it to 4.
        build(c.building, c.type, c.logic, 3, BuildingObj::STATE_PRODUCING);
        UI_GoldMine* screen = opened(c.building);
        ASSERT_NE(screen, nullptr);
        const auto digits = [&] {
            return dynamic_cast<engine::ui::LabelAtlas*>(
                       engine::ui::UIHelper::seekWidgetByName(part(screen, "pic_building"),
                                                              "word_num"))
                ->getStringValue();
        };
        EXPECT_STREQ(digits(), "3");
        base()->changeBuildingLevel(4, c.building);
        // Steps past one second so a timer refresh runs and redraws the digits.
        step(1.1);
        EXPECT_STREQ(digits(), "4");
        screen->removeFromParent();
    }
}

// The screen never sets the map's marks of a store on its picture: the city hall, which stores
// nothing, and a mine just emptied show no crop and no "full".
TEST_F(GoldMineTest, TheBuildingsPictureShowsNoMarkOfAStore)
{
    struct Case {
        const char* name;
        int building;
        int type;
        int logic;
        int state;
    };
    const Case cases[] = {
        {"city hall", kCity, towntest::kCityType, 0, BuildingObj::STATE_IDLE},
        {"empty gold mine", kMine, towntest::kMineType, 1, BuildingObj::STATE_PRODUCING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildings()->removeAll();
        base()->CleanUp();
        build(c.building, c.type, c.logic, 3, c.state);
        UI_GoldMine* screen = opened(c.building);
        ASSERT_NE(screen, nullptr);
        // Each mark must exist inside the picture's layout and stay hidden, whether the building
        // stores nothing or an empty store.
        for (const char* mark : {"pic_box", "pic_item", "pic_max"}) {
            SCOPED_TRACE(mark);
            engine::ui::Widget* shown =
                engine::ui::UIHelper::seekWidgetByName(part(screen, "pic_building"), mark);
            ASSERT_NE(shown, nullptr);
            EXPECT_FALSE(shown->isVisible());
        }
        screen->removeFromParent();
    }
}

TEST_F(GoldMineTest, AnUpgradeArrivingPlaysTheEffectInTheMiddle)
{
    build(kCity, towntest::kCityType, 0, 4, BuildingObj::STATE_IDLE);
    build(kMine, towntest::kMineType, 1, 1, BuildingObj::STATE_PRODUCING);
    UI_GoldMine* screen = opened(kMine);
    ASSERT_NE(screen, nullptr);
    // Announces the mine's upgrade as the server reply would; a step lets the screen handle it.
    game->TransformEvent(EVENT_BUILDING_UPGRADED, kMine, 0, 0);
    step(0.02);
    engine::extension::CCArmature* effect = nullptr;
    engine::CCArray* nodes = screen->getRootWidget()->getNodes();
    // Keeps the cast of the last node only, so the effect must be the last node added to the root.
    for (unsigned int i = 0; nodes != nullptr && i < nodes->count(); ++i) {
        effect = dynamic_cast<engine::extension::CCArmature*>(nodes->objectAtIndex(i));
    }
    ASSERT_NE(effect, nullptr);
    // The effect is named eff_bd_up, placed at (320, 480), and the level-up sound plays with it.
    EXPECT_EQ(effect->getName(), "eff_bd_up");
    EXPECT_EQ(effect->getPosition().x, 320);
    EXPECT_EQ(effect->getPosition().y, 480);
    EXPECT_TRUE(played("sound/jianzhushengji.wav"));
}

TEST_F(GoldMineTest, ALayoutWithoutAMemberOpensNoScreenAndSaysWhy)
{
    build(kMine, towntest::kMineType, 1, 1, BuildingObj::STATE_PRODUCING);
    // The city hall's layout, which has no store, under the gold mine's name.
    contentkit::LayoutManifest broken = *contentkit::FindManifest("ui_land_city_vs.ExportJson");
    broken.file = "ui_land_gold_vs.ExportJson";
    // Writes into the fixture's content folder, so the next init loads the broken file.
    contentkit::ContentFolder content(folder.Path());
    ASSERT_TRUE(contentkit::LayoutFor(broken).WriteTo(content));
    LogCapture log;
    EXPECT_EQ(opened(kMine), nullptr);
    // The log must name the missing member.
    EXPECT_TRUE(log.Contains("word_reserves_current"));
}

TEST_F(GoldMineTest, TheScreenFollowsItsBuildingWhenTheTownIsMadeAgainAndClosesWithoutIt)
{
    build(kMine, towntest::kMineType, 1, 1, BuildingObj::STATE_PRODUCING, 120);
    UI_GoldMine* screen = opened(kMine);
    ASSERT_NE(screen, nullptr);
    // Retained so the object outlives its own removal later and can still be checked before the
    // final release.
    screen->retain();
    // The whole town arrives again: new objects over the same records.
    buildings()->removeAll();
    // New building objects over the same records; the tap afterwards still sends a collect for
    // kMine.
    buildings()->createBuildingObj(kMine, base()->getBuildingDataByObjID(kMine));
    screen->buttonBuildingTouched(part(screen, "Button_1"), engine::ui::TOUCH_EVENT_ENDED);
    const std::vector<std::pair<int, int>> expected = {{kMine, CSBuildingOperation::BO_COLLECT}};
    EXPECT_EQ(operations(), expected);
    buildings()->removeAll();
    // With no building left, one timer update takes the screen off its parent.
    screen->onTimerUpdateUI(1);
    EXPECT_EQ(screen->getParent(), nullptr);
    screen->release();
}

TEST_F(GoldMineTest, TheGoldMineAsAPlayerSeesIt)
{
    build(kCity, towntest::kCityType, 0, 3, BuildingObj::STATE_IDLE);
    build(kMine, towntest::kMineType, 1, 2, BuildingObj::STATE_PRODUCING, 800);
    UI_GoldMine* screen = opened(kMine);
    ASSERT_NE(screen, nullptr);
    step(1);
    // Steps a second, then renders a frame before saving it.
    frame();
    testing_support::OffscreenGL::shared()->saveFrame("gold_mine");
    EXPECT_TRUE(screentest::drewSomething());
}

}  // namespace
