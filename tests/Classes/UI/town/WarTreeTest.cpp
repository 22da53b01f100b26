/*
 * Checks the war tree screen, and the artifact screen it opens from a door, against the fixture's
 * tables: 45 tree levels, doors opening at 10, 21, 30, 40 and 45, and five cells for artifact 0.
 * Each test builds a level-3 city hall and the tree through shown, opens the screen, and drains
 * the events and sounds of opening so that only its own actions are read back. The tree screen is
 * driven by touch-began calls and the artifact screen by touch-ended ones. Results are read from
 * widget state, sent frames, tips, delivered events and played sounds. Tests that loop over cases
 * empty the buildings and base data between cases so the same ids can be built again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "Classes/UI/UI_Town.h"
#include "Classes/UI/UI_TownTree.h"
#include "Classes/UI/UI_TownTreeArtifact.h"
#include "Classes/UI/UI_TownTreeNodes.h"
#include "Public/Packets/HeroPackets.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "tests/Classes/UI/town/TownTestSupport.h"
#include "tests/support/ReadableFrames.h"

namespace {

using towntest::kCity;
using towntest::kTree;

class WarTreeTest : public towntest::TownFixture {
protected:
    // The tree at a level, a city hall at level 3, the screen opened as the hub opens it for
    // every road that leads there (the town map, the guides, the home state's return).
    UI_TownTree* shown(int level, int cooldownLeft = 0, int treeId = kTree)
    {
        build(kCity, towntest::kCityType, 0, 3, BuildingObj::STATE_IDLE);
        Building* tree = build(treeId, towntest::kTreeType, 9, level, BuildingObj::STATE_IDLE);
        // The tree's cooldown is 200000 s.
        tree->m_nLastLevelTime = towntest::kServerNow - 200000 + cooldownLeft;
        UI_TownTree* screen = UI_TownTree::create();
        if (screen != nullptr) {
            scene->addChild(screen);
            // Half a second lets the screen finish opening; the events and sounds that opening
            // caused are then dropped.
            step(0.5);
            events.events.clear();
            sound.calls.clear();
        }
        return screen;
    }

    void touch(UI_TownTree* screen, engine::ui::Widget* target)
    {
        // Every tree-screen touch in these tests is a single TOUCH_EVENT_BEGAN call on the
        // screen's handler.
        screen->buttonTouched(target, engine::ui::TOUCH_EVENT_BEGAN);
    }

    static engine::ui::Widget* part(UI_TownTree* screen, const char* name)
    {
        // Hides the fixture's part template: the name is looked up on the screen's own widgets and
        // a plain widget is returned.
        return screen->getWidgetByName(name);
    }

    static float innerY(UI_TownTree* screen)
    {
        auto* view = dynamic_cast<engine::ui::ScrollView*>(part(screen, "ScrollView"));
        // The inner container's y: 0 at one end of the scroll and minus the range (inner height
        // less view height) at the other.
        return view->getInnerContainer()->getPosition().y;
    }
};

TEST_F(WarTreeTest, TheTreeIsCutInSegmentsOfTenAndOpensAtTheLevelsSegment)
{
    UI_TownTree* screen = shown(17);
    ASSERT_NE(screen, nullptr);
    // 45 levels in segments of ten make five, the last holding 41 to 45, and the inner container
    // is five segments tall.
    EXPECT_EQ(screen->segmentCount(), 5);
    auto* view = dynamic_cast<engine::ui::ScrollView*>(part(screen, "ScrollView"));
    const float inner = view->getInnerContainerSize().height;
    EXPECT_EQ(inner, 5.0f * screen->segmentHeight());
    const float view_height = view->getSize().height;
    // Level 17 lies in the second segment (11 to 20), so the scroll opens one segment in. It is
    // capped by the scroll's range when the view is taller than four segments.
    EXPECT_EQ(innerY(screen), -std::min(1.0f * screen->segmentHeight(), inner - view_height));
    // Levels up to 17 are lit, the rest dark; lights on the fifth levels, points elsewhere.
    ASSERT_NE(screen->lightOf(15), nullptr);
    ASSERT_NE(screen->pointOf(17), nullptr);
    EXPECT_EQ(screen->pointOf(15), nullptr);
    EXPECT_TRUE(screen->lightOf(15)->getWidgetByName("pic_light_bright")->isVisible());
    EXPECT_FALSE(screen->lightOf(20)->getWidgetByName("pic_light_bright")->isVisible());
    EXPECT_TRUE(screen->pointOf(17)->getWidgetByName("pic_point_bright")->isVisible());
    EXPECT_FALSE(screen->pointOf(18)->getWidgetByName("pic_point_bright")->isVisible());
}

// The tree's level is the server's: one at the top of the range is shown as the last, with no
// level-up cost and no next door to wake, rather than looked up one further.
TEST_F(WarTreeTest, ALevelAtTheTopOfTheRangeIsShownWithNothingToRaise)
{
    UI_TownTree* screen = shown(std::numeric_limits<int32_t>::max());
    ASSERT_NE(screen, nullptr);
    for (const char* cost : {"gold_num", "moon_num"}) {
        SCOPED_TRACE(cost);
        EXPECT_FALSE(part(screen, cost)->isVisible());
    }
}

// The opening scroll stays within the scroll's range whatever level the server sends.
TEST_F(WarTreeTest, ALevelAtEitherEndOfTheRangeOpensTheScrollAtThatEnd)
{
    struct Case {
        const char* name;
        int level;
        bool atTheTop;  // the inner container scrolled up as far as it goes
    };
    const Case cases[] = {
        {"the top of the range", std::numeric_limits<int32_t>::max(), true},
        {"the bottom of the range", std::numeric_limits<int32_t>::min(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildings()->removeAll();
        base()->CleanUp();
        UI_TownTree* screen = shown(c.level);
        ASSERT_NE(screen, nullptr);
        auto* view = dynamic_cast<engine::ui::ScrollView*>(part(screen, "ScrollView"));
        // The scroll's range is the inner height less the view's height. The top of the int32
        // range opens at minus that range, the bottom at 0.
        const float range = view->getInnerContainerSize().height - view->getSize().height;
        EXPECT_EQ(innerY(screen), c.atTheTop ? -range : 0.0f);
        // Removed so that the next case's screen is the only one on the scene.
        screen->removeFromParent();
    }
}

// A level-up's answer may carry any level: one at either end lights nothing, wakes no door and
// scrolls without wrapping.
TEST_F(WarTreeTest, ALevelChangedToEitherEndOfTheRangeWhileOpenHighlightsNothing)
{
    for (int level : {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}) {
        SCOPED_TRACE(level);
        buildings()->removeAll();
        base()->CleanUp();
        UI_TownTree* screen = shown(19);
        ASSERT_NE(screen, nullptr);
        // The change reaches the open screen from the base, as a level-up's answer would. With
        // INT32_MAX or INT32_MIN no light is highlighted and door 1, which opens at 21, plays no
        // timeline, yet the level-up sound still plays.
        base()->changeBuildingLevel(level, kTree);
        EXPECT_EQ(screen->highlightTag(), 0);
        EXPECT_STREQ(screen->doorOf(1)->currentTimeline(), "");
        EXPECT_TRUE(played("sound/jianzhushengji.wav"));
        screen->removeFromParent();
    }
}

TEST_F(WarTreeTest, TheCountdownShowsHoursPastADay)
{
    // 100000 s of the cooldown remain, so the up marker is hidden.
    UI_TownTree* screen = shown(5, 100000);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(part(screen, "up")->isVisible());
    // 100000 s is 27 h 46 min 40 s; the hours run on past 24 instead of wrapping into days.
    screen->runTime(1);
    EXPECT_STREQ(dynamic_cast<engine::ui::Label*>(part(screen, "Label_time"))->getStringValue(),
                 "27:46:40");
    // While it runs the level-up does nothing.
    touch(screen, part(screen, "Button_up"));
    EXPECT_TRUE(operations().empty());
    EXPECT_TRUE(tips().empty());
}

TEST_F(WarTreeTest, ALevelUpIsRefusedInOrderTopLevelCityHallGoldMoonlight)
{
    struct Case {
        const char* name;
        int level;
        int gold;
        int moonlight;
        const char* tip;  // empty: sent
    };
    // Each case passes every check before the one it names and fails that one, which pins down the
    // order. Level 45 is refused as the top even with no money, and level 31's next row asks a
    // city hall of 9 against the 3 built. Level 12's next level costs 100 gold and 10 moonlight,
    // so 99 gold, and then 100 gold with 9 moonlight, are each one short.
    const Case cases[] = {
        {"top level", towntest::kTreeLevels, 0, 0, "您的等级已达到最大等级!"},
        {"city hall below the next level's", 31, 0, 0, "创世之城等级不足！"},
        {"gold short", 12, 99, 0, "金币不足！"},
        {"moonlight short", 12, 100, 9, "月光不足！"},
        {"all met", 12, 100, 10, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildings()->removeAll();
        base()->CleanUp();
        town::ForgetBuildingRequests();
        requests().clear();
        purse().m_nGold = c.gold;
        purse().m_nMoonlight = c.moonlight;
        UI_TownTree* screen = shown(c.level);
        ASSERT_NE(screen, nullptr);
        touch(screen, part(screen, "Button_up"));
        // An empty tip marks the one case that must send.
        const bool sends = c.tip[0] == '\0';
        const std::vector<std::string> expectedTips =
            sends ? std::vector<std::string>{} : std::vector<std::string>{c.tip};
        EXPECT_EQ(tips(), expectedTips);
        const std::vector<std::pair<int, int>> expectedSent =
            sends ? std::vector<std::pair<int, int>>{{kTree, CSBuildingOperation::BO_LEVEL_UP}}
                  : std::vector<std::pair<int, int>>{};
        EXPECT_EQ(operations(), expectedSent);
        // A sent level-up also delivers one EVENT_WAITING; a refused one delivers none.
        const std::vector<EventDefine> waiting = delivered(EVENT_WAITING);
        EXPECT_EQ(waiting.size(), sends ? 1u : 0u);
        // A second touch while the answer is out sends nothing more.
        touch(screen, part(screen, "Button_up"));
        EXPECT_EQ(operations(), expectedSent);
        screen->removeFromParent();
        // delivered never clears, so the events are dropped here to keep this case's tips out of
        // the next case.
        events.events.clear();
    }
}

// The grow-stronger guide, the growth quest and the home state's return push the screen without
// the town map: no tap there named the tree, which the level-up acts on all the same.
TEST_F(WarTreeTest, TheTreeOpenedWithoutTheTownMapSendsItsLevelUpAndItsTips)
{
    // An id other than kTree, so the request can only name this tree through the screen it was
    // opened on.
    const int treeNoTapNamed = 40;
    struct Case {
        const char* name;
        int gold;
        const char* tip;  // empty: sent
    };
    const Case cases[] = {
        {"gold short", 99, "金币不足！"},
        {"all met", 100, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildings()->removeAll();
        base()->CleanUp();
        town::ForgetBuildingRequests();
        requests().clear();
        purse().m_nGold = c.gold;
        // 10 moonlight meets level 13's cost, which leaves gold alone to decide.
        purse().m_nMoonlight = 10;
        UI_TownTree* screen = shown(12, 0, treeNoTapNamed);
        ASSERT_NE(screen, nullptr);
        touch(screen, part(screen, "Button_up"));
        const bool sends = c.tip[0] == '\0';
        const std::vector<std::string> expectedTips =
            sends ? std::vector<std::string>{} : std::vector<std::string>{c.tip};
        EXPECT_EQ(tips(), expectedTips);
        const std::vector<std::pair<int, int>> expectedSent =
            sends ? std::vector<std::pair<int, int>>{{treeNoTapNamed,
                                                      CSBuildingOperation::BO_LEVEL_UP}}
                  : std::vector<std::pair<int, int>>{};
        EXPECT_EQ(operations(), expectedSent);
        screen->removeFromParent();
        events.events.clear();
    }
}

TEST_F(WarTreeTest, ANewLevelLightsItsMarkWakesTheNextDoorAndScrollsToIt)
{
    UI_TownTree* screen = shown(19);
    ASSERT_NE(screen, nullptr);
    UI_TownTreeDoor* door = screen->doorOf(1);  // opens at 21
    ASSERT_NE(door, nullptr);
    EXPECT_STREQ(door->currentTimeline(), "");
    // Level 20 is a light level, so the highlight is the light tag offset by 20. The door that
    // wakes is the next one, at 21, not the one at 10 already passed.
    base()->changeBuildingLevel(20, kTree);
    EXPECT_STREQ(door->currentTimeline(), "lvup");
    EXPECT_EQ(screen->highlightTag(), UI_TownTree::kFirstLightTag + 20);
    EXPECT_TRUE(played("sound/jianzhushengji.wav"));
    // Two seconds let the highlight finish, after which light 20 stays lit.
    step(2);
    EXPECT_TRUE(screen->lightOf(20)->getWidgetByName("pic_light_bright")->isVisible());
    // Six levels to a scroll step: level 20 scrolls to 3 segments (k = 4) of the inner height.
    auto* view = dynamic_cast<engine::ui::ScrollView*>(part(screen, "ScrollView"));
    const float inner = view->getInnerContainerSize().height;
    // The expected y is three segments' share of the inner height applied to the negative scroll
    // range, allowed to differ by a pixel.
    const float part3 = 3.0f * screen->segmentHeight() / inner;
    EXPECT_NEAR(innerY(screen), part3 * (view->getSize().height - inner), 1.0f);
}

TEST_F(WarTreeTest, AClosedDoorTipsItsLevelAndAnOpenOneShowsItsArtifact)
{
    UI_TownTree* screen = shown(17);
    ASSERT_NE(screen, nullptr);
    // Door 1 opens at 21 and the tree stands at 17, so the door only tips its level and no
    // artifact screen is added.
    touch(screen, screen->doorOf(1)->getWidgetByName("pic_door"));
    const std::vector<std::string> expected = {"等级到达21开启!"};
    EXPECT_EQ(tips(), expected);
    EXPECT_EQ(screen->getChildByTag(UI_TownTree::kArtifactTag), nullptr);

    // Door 0 opens at 10, already passed, so it adds artifact 0's screen under kArtifactTag and
    // the tree's root is disabled while that screen is up.
    touch(screen, screen->doorOf(0)->getWidgetByName("pic_door"));
    auto* artifact =
        dynamic_cast<UI_TownTreeArtifact*>(screen->getChildByTag(UI_TownTree::kArtifactTag));
    ASSERT_NE(artifact, nullptr);
    EXPECT_EQ(artifact->artifact(), 0);
    EXPECT_FALSE(screen->getRootWidget()->isEnabled());
}

TEST_F(WarTreeTest, TheWarTreeAsAPlayerSeesIt)
{
    UI_TownTree* screen = shown(12);
    ASSERT_NE(screen, nullptr);
    // One second lets the opening animations settle before the frame is drawn and saved.
    step(1);
    frame();
    testing_support::OffscreenGL::shared()->saveFrame("war_tree");
    EXPECT_TRUE(screentest::drewSomething());
}

// ---- The artifact

class WarTreeArtifactTest : public WarTreeTest {
protected:
    // Sets artifact 0's level and its five cell levels before the tree opens, opens the artifact
    // through door 0, and drains the events and sounds of opening. The tree is kept in the member
    // for tests that touch it afterwards.
    UI_TownTreeArtifact* artifactShown(const int (&levels)[5], int artifactLevel)
    {
        SuperItemBag& bag = base()->getSuperItemBagRef()[0];
        bag.m_nItemLevel = artifactLevel;
        std::copy(levels, levels + 5, bag.m_anCellLevel);
        tree = shown(17);
        if (tree == nullptr) {
            return nullptr;
        }
        touch(tree, tree->doorOf(0)->getWidgetByName("pic_door"));
        step(0.5);
        events.events.clear();
        sound.calls.clear();
        return dynamic_cast<UI_TownTreeArtifact*>(tree->getChildByTag(UI_TownTree::kArtifactTag));
    }

    void TearDown() override
    {
        // Artifact 0 and the treasures are reset after each test so that one test's levels and
        // materials do not reach the next.
        base()->getSuperItemBagRef()[0] = SuperItemBag();
        base()->getTreasuresRef().clear();
        WarTreeTest::TearDown();
    }

    static std::string total(UI_TownTreeArtifact* screen, int element)
    {
        // Element totals are atlas labels named el_1_num to el_5_num.
        const std::string figure = "el_" + std::to_string(element) + "_num";
        return dynamic_cast<engine::ui::LabelAtlas*>(screen->getWidgetByName(figure.c_str()))
            ->getStringValue();
    }

    // Set by artifactShown; null until then.
    UI_TownTree* tree = nullptr;
};

TEST_F(WarTreeArtifactTest, OnlyOpenCellsAddToTheirElementsAndTheLastLevelShowsMax)
{
    UI_TownTreeArtifact* screen = artifactShown({0, 2, 1, 0, 5}, 0);
    ASSERT_NE(screen, nullptr);
    // Bonus 10 x level, element = cell + 1.
    const char* const expected[] = {"+0", "+20", "+10", "+0", "+50"};
    for (int element = 1; element <= 5; ++element) {
        SCOPED_TRACE(element);
        EXPECT_EQ(total(screen, element), expected[element - 1]);
    }
    // Cell 5 stands at level 5, the last level the table gives a bonus for, so it shows max.
    UI_TownTreeArtifactItem* last = screen->cell(5);
    EXPECT_TRUE(last->getWidgetByName("word_max")->isVisible());
    EXPECT_STREQ(
        dynamic_cast<engine::ui::Label*>(last->getWidgetByName("word_max"))->getStringValue(),
        "max");
    // Even with 100 of cell 5's material (7005) and the screen reloaded, tapping the top cell
    // sends nothing.
    base()->getTreasuresRef()[towntest::kFirstMaterial + 4] = 100;
    screen->iniData(0);
    screen->buttonTouched(last->getWidgetByName("item_1"), engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_TRUE(requests().frames().empty());
    // Level 0 shows a grey picture under its padlock.
    EXPECT_TRUE(screen->getWidgetByName("pic_lock")->isVisible());
}

// The cells rise to level 5: the column after the last need holds the element, which is no
// sixth need. The tree's level-up waits out its cooldown, so its own point on the town map says
// only what the artifacts offer.
TEST_F(WarTreeArtifactTest, ACellAtItsTopLevelShowsNoRedPointAnywhereWhateverItsMaterial)
{
    struct Case {
        const char* name;
        int level;
        bool pointShown;
    };
    const Case cases[] = {
        {"at the top", 5, false},
        {"one step below", 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildings()->removeAll();
        base()->CleanUp();
        // Either the artifact and all five cells at 5, or all at 4, each time with 100 of every
        // material. At 4 every cell can rise and at 5 none can, so the points on each cell, on
        // door 0 and on the tree's town-map widget appear only in the lower case.
        SuperItemBag& bag = base()->getSuperItemBagRef()[0];
        bag.m_nItemLevel = c.level;
        std::fill(bag.m_anCellLevel, bag.m_anCellLevel + 5, c.level);
        for (int cell = 0; cell < 5; ++cell) {
            base()->getTreasuresRef()[towntest::kFirstMaterial + cell] = 100;
        }
        tree = shown(17, 1000);
        ASSERT_NE(tree, nullptr);
        touch(tree, tree->doorOf(0)->getWidgetByName("pic_door"));
        auto* screen =
            dynamic_cast<UI_TownTreeArtifact*>(tree->getChildByTag(UI_TownTree::kArtifactTag));
        ASSERT_NE(screen, nullptr);
        for (int cell = 1; cell <= 5; ++cell) {
            EXPECT_EQ(redPointShown(screen->cell(cell)->getWidgetByName("item_1")), c.pointShown)
                << "cell " << cell;
        }
        EXPECT_EQ(redPointShown(tree->doorOf(0)), c.pointShown) << "the door";
        // The town map is opened over the same base data; its tree widget must carry the same
        // point as the door.
        UI_Town* town = UI_Town::create();
        ASSERT_NE(town, nullptr);
        scene->addChild(town);
        step(0.5);
        ASSERT_NE(town->getBuildingWidget(kTree), nullptr);
        EXPECT_EQ(redPointShown(town->getBuildingWidget(kTree)), c.pointShown) << "the town map";
        town->removeFromParent();
        tree->removeFromParent();
    }
}

TEST_F(WarTreeArtifactTest, ACellWithItsMaterialShowsItsPointAsksAndGlowsWhenTheAnswerComes)
{
    base()->getTreasuresRef()[towntest::kFirstMaterial] = 6;  // cell 1 at level 0 needs 5
    UI_TownTreeArtifact* screen = artifactShown({0, 2, 1, 0, 5}, 0);
    ASSERT_NE(screen, nullptr);
    UI_TownTreeArtifactItem* first = screen->cell(1);
    EXPECT_TRUE(redPointShown(first->getWidgetByName("item_1")));
    // Cell 2 stands at level 2 and needs 7 of material 7002, of which there is none.
    EXPECT_FALSE(redPointShown(screen->cell(2)->getWidgetByName("item_1")));
    // The second tap comes while the first request waits, so only one frame is sent, its body
    // three zero words.
    screen->buttonTouched(first->getWidgetByName("item_1"), engine::ui::TOUCH_EVENT_ENDED);
    screen->buttonTouched(first->getWidgetByName("item_1"), engine::ui::TOUCH_EVENT_ENDED);
    const std::vector<testing_support::SentFrame> sent = requests().frames();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, CSSuperItemOperate::PACKET_ID);
    EXPECT_EQ(sent[0].body,
              testing_support::Int32(0) + testing_support::Int32(0) + testing_support::Int32(0));

    SCSuperItemInfoChanged changed;
    changed.m_ucItemIndex = 0;
    changed.m_ucCellIndex = 0;
    changed.m_ucItemLevel = 1;
    changed.m_ucCellLevel = 1;
    // The answer raises cell 0 to level 1, so element 1 totals the level-1 bonus of 10. The
    // artifact's level becomes 1, which hides the padlock.
    receive(changed);
    EXPECT_EQ(total(screen, 1), "+10");
    EXPECT_TRUE(played("sound/chaobishashengji.wav"));
    // Effects are nodes of the widgets they play on.
    const auto armatures = [](engine::CCNode* host) {
        int count = 0;
        engine::CCArray* nodes = dynamic_cast<engine::ui::Widget*>(host)->getNodes();
        for (unsigned int i = 0; nodes != nullptr && i < nodes->count(); ++i) {
            count +=
                dynamic_cast<engine::extension::CCArmature*>(nodes->objectAtIndex(i)) != nullptr
                    ? 1
                    : 0;
        }
        return count;
    };
    // One effect plays on the cell and one on the holder of the skill picture.
    EXPECT_EQ(armatures(first), 1);
    engine::ui::Widget* picture = screen->getWidgetByName("skill");
    EXPECT_EQ(armatures(picture->getParent()), 1);
    EXPECT_FALSE(screen->getWidgetByName("pic_lock")->isVisible());
}

// A cell's request waits for its answer as a building's does, by the server's clock, which may
// stand anywhere in 32 bits: a second tap asks again only once the patience has run out since the
// first, and the clock running backwards does not end the wait.
TEST_F(WarTreeArtifactTest, ACellsRequestWaitsOnTheServerClockAtEitherEndOfItsRange)
{
    struct Case {
        const char* name;
        int askedAt;
        int tappedAgainAt;
        size_t requests;
    };
    const int intMin = std::numeric_limits<int>::min();
    const int intMax = std::numeric_limits<int>::max();
    const int patience = town::kRequestPatienceSeconds;
    // A second request goes out at exactly the patience after the first, both when that lands on
    // INT32_MAX and when it counts up from INT32_MIN. The same instant at either end keeps the
    // first request waiting. A clock that has gone back, from INT32_MAX or from 100 to INT32_MIN,
    // keeps it waiting too.
    const Case cases[] = {
        {"asked and tapped at the bottom", intMin, intMin, 1},
        {"asked and tapped at the top", intMax, intMax, 1},
        {"patience run out at the top", intMax - patience, intMax, 2},
        {"patience run out from the bottom", intMin, intMin + patience, 2},
        {"asked at the top, the clock at the bottom", intMax, intMin, 1},
        {"asked at an ordinary time, the clock at the bottom", 100, intMin, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildings()->removeAll();
        base()->CleanUp();
        base()->getTreasuresRef()[towntest::kFirstMaterial] = 6;  // cell 1 at level 0 needs 5
        UI_TownTreeArtifact* screen = artifactShown({0, 2, 1, 0, 5}, 0);
        ASSERT_NE(screen, nullptr);
        engine::ui::Widget* cell = screen->cell(1)->getWidgetByName("item_1");
        // Frames sent while opening are dropped, so only the two taps are counted.
        requests().clear();
        setServerTime(c.askedAt);
        screen->buttonTouched(cell, engine::ui::TOUCH_EVENT_ENDED);
        setServerTime(c.tappedAgainAt);
        screen->buttonTouched(cell, engine::ui::TOUCH_EVENT_ENDED);
        EXPECT_EQ(requests().frames().size(), c.requests);
        // Removing the tree also removes the artifact screen, its child. The clock returns to
        // kServerNow so the next case opens at the usual time.
        tree->removeFromParent();
        setServerTime(towntest::kServerNow);
    }
}

TEST_F(WarTreeArtifactTest, BackTellsTheTreeBeforeItGoes)
{
    UI_TownTreeArtifact* screen = artifactShown({1, 1, 1, 1, 1}, 1);
    ASSERT_NE(screen, nullptr);
    // One second settles the artifact screen before its frame is saved.
    step(1);
    frame();
    testing_support::OffscreenGL::shared()->saveFrame("war_tree_artifact");
    screen->buttonTouched(screen->getWidgetByName("button_back"), engine::ui::TOUCH_EVENT_ENDED);
    // Back removes the artifact from the tree, delivers one EVENT_TOWN_TREE_ARTIFACT and leaves
    // the tree's root enabled again.
    EXPECT_EQ(tree->getChildByTag(UI_TownTree::kArtifactTag), nullptr);
    EXPECT_EQ(delivered(EVENT_TOWN_TREE_ARTIFACT).size(), 1u);
    EXPECT_TRUE(tree->getRootWidget()->isEnabled());
}

}  // namespace
