/*
 * Tests of the home page in the home state. SetUp builds the content tables with unlock levels,
 * open-server rewards and two extra heroes, and sets the player to level 10 with guide word 3. It
 * also puts a recorder in the place of the guide screen, so a test can see which steps the page
 * asked for. Each test builds a page, drives it through its button handlers, carousel events, the
 * touch dispatcher or a finger, then reads the queued events, widget state and label text. The
 * player's record, the personal base data and the guide's current step are shared singletons or
 * statics, so each case sets what it reads before building or touching the page.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/ScreenRegistry.h"
#include "Classes/UI/RotationStage.h"
#include "Classes/UI/UI_CopySceneCategoryList.h"
#include "Classes/UI/UI_HomePage.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WrapScrollView.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/GameSettingData.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/data/SocialData.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/UnlockType.h"
#include "engine/cocoa/CCSet.h"
#include "engine/touch_dispatcher/CCTouch.h"
#include "engine/touch_dispatcher/CCTouchDispatcher.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/support/Finger.h"

namespace {

using engine::CCPoint;
using engine::ui::Widget;

// Puts the guide at a step, as showing one would.
class GuideAt : public BeginnerGuideLayer {
public:
    // A subclass can write the layer's static current step, which these tests can't reach from
    // outside; the guide cases use -1 where no step has been shown, and the value stays until a
    // test writes it again.
    static void Step(int step) { s_nCurStep = step; }
};

// The generated team: heroes 1001, 1002 and 1003 in the first three places of team 0, the
// second place its leader; the fourth place is empty.
PersonalBaseInfo TeamOfThree()
{
    PersonalBaseInfo base;
    base.m_nActiveTeam = 0;
    // The leader is kept by place, not by hero: key 1 is the second place, which holds hero 1002
    // at level 30.
    base.m_anTeamLeaders[0] = 1;
    const int heroes[3] = {1001, 1002, 1003};
    // Hero 1003 is put at 40 because the top-level animation test relies on it being that hero's
    // highest level.
    const int levels[3] = {12, 30, 40};
    for (int slot = 0; slot < 3; ++slot) {
        HeroDynamicData hero;
        // The guids run (1,1), (1,2), (1,3) by place, so selectHero reaches the leader's hero
        // through HeroGuid(1, 2).
        hero.m_Guid = HeroGuid(1, slot + 1);
        hero.m_nHeroId = heroes[slot];
        hero.m_nLevel = levels[slot];
        // Growth runs 7, 8, 9 by place.
        hero.m_nGrowth = 7 + slot;
        base.m_mapHeroes[hero.m_Guid] = hero;
        base.m_mapTeamSlots[slot] = hero.m_Guid;
    }
    return base;
}

// The expected tips below spell these levels out as 9 and 6 inside their strings, so changing
// either constant means changing those strings too.
const int kEvolutionLevel = 6;
const int kSkillsLevel = 9;

class HomePageTest : public screentest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The shared sheet's frames are loaded before any page is built, so widgets that name
        // frames from it can find them.
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            contentkit::kSharedSheetPath);
        UI_MainPanel::registerScreens();
        // The guide screen is answered by a recorder: each request adds its step (nParam1) to
        // guideSteps and returns the existing node or a blank one, so no overlay is built and the
        // guide tests compare only the steps asked for, in order.
        ScreenRegistry::Register(
            SCREEN_BEGINNER_GUIDE, [this](engine::CCNode* existing, const ScreenArgs& args) {
                guideSteps.push_back(args.nParam1);
                return existing != nullptr ? existing : engine::CCNode::create();
            });
        // Pages are added to this state's scene, which is what makes them run their enter.
        home = enterState(kGameStateHomestead);
        // Level 10 is above both growth unlock levels (6 and 9) and the activity stages' level 3,
        // so every button opens unless a test lowers the level.
        player().m_nLevel = 10;
        // Past every guide the page looks at.
        guideWord(3);
        BeginnerGuideLayer::CleanUp();
    }

    void TearDown() override
    {
        // Each registration made by SetUp or by a test is taken away again, so the next test
        // starts only with its own.
        ScreenRegistry::Unregister(SCREEN_BEGINNER_GUIDE);
        ScreenRegistry::Unregister(PANEL_HERO_TEAM_MGR);
        ScreenRegistry::Unregister(PANEL_COPY_SCENE_MAP);
        ScreenRegistry::Unregister(PANEL_COPY_SCENE_CATEGORY_LIST);
        BeginnerGuideLayer::CleanUp();
        // The touch group and tap() both go through the director's dispatcher; dropping every
        // delegate keeps a later test's touches from reaching this test's widgets.
        director->getTouchDispatcher()->removeAllDelegates();
        engine::extension::CCArmatureDataManager::purge();
        // The base fixture comes last because the steps above still use the director and the
        // registry.
        ScreenFixture::TearDown();
    }

    bool writeSuiteContent(contentkit::ContentFolder& content) override
    {
        // The suite's content folder gets the "home" state's files; a false return reports that
        // writing failed.
        return contentkit::WriteState(content, "home");
    }

    void Customise(tablefixture::TableTree& tree) override
    {
        // The tree handed in is replaced whole by the content tables, and the rows below are added
        // to those.
        tree = contentkit::ContentTables();
        tree.Client().Set("network", "version_url", "").Set("network", "serverlist_url", "");
        // Row 200 is the format of the locked-feature tip: %s takes the unlock row's name and %d
        // its level, so skills at level 8 give the format filled with the skills row's name and 9,
        // exactly the string the growth test expects.
        tree.Table(TABLE_DICT)
            .Row({{0, "200"}, {1, "IDS_2014_0901_UnlockAction"}, {2, "%s将在%d级开放"}});
        // The hero growth lists open at the levels the hero menu opens them.
        tree.Table(TABLE_UNLOCKLEVEL)
            .Row({{0, std::to_string(UNLOCK_HERO_EVOLUTION)},
                  {1, std::to_string(kEvolutionLevel)},
                  {2, "进化"},
                  {3, "ui_all/ui_lock_2.png"},
                  {4, "0"}})
            .Row({{0, std::to_string(UNLOCK_SKILL_LVUP)},
                  {1, std::to_string(kSkillsLevel)},
                  {2, "技能升级"},
                  {3, "ui_all/ui_lock_2.png"},
                  {4, "0"}});
        // Two open-server rewards: every cell a number.
        tablefixture::TableFile& rewards = tree.Table(TABLE_OPENREWARD);
        // FullRow takes a cell for each column, so every cell starts as "0" and only the id is
        // set, giving rewards 1 and 2.
        for (const char* day : {"1", "2"}) {
            // ColumnCount keeps the row as wide as the table, whatever width the content tables
            // give it.
            std::vector<std::string> cells(rewards.ColumnCount(), "0");
            cells[0] = day;
            rewards.FullRow(cells);
        }
        // A hero whose HP at any level is half the bar and whose speed has a fraction.
        tree.Table(TABLE_HERO)
            .Row({{0, "1004"},
                  {1, "马超"},
                  {3, "h_1002.png"},
                  {11, "2"},
                  {12, "3"},
                  {18, "60"},
                  {23, "15000"},
                  {27, "123.4"}})
            // HP and attack growing by 50.5 a level: past level 42,524,428 they pass int's range.
            .Row({{0, "1005"},
                  {1, "Grower"},
                  {3, "h_1002.png"},
                  {11, "2"},
                  {12, "3"},
                  {18, "60"},
                  {23, "100"},
                  {24, "50.5"},
                  {25, "100"},
                  {26, "50.5"},
                  {27, "123.4"}});
    }

    // The returned reference points into the shared record, so a change made through it lasts for
    // the rest of the test and is what the page reads.
    static PlayerInfo& player()
    {
        return Game::sharedGame()->GetDataCenter()->getPlayerData()->m_playerInfo;
    }
    static PersonalBaseData* base()
    {
        return Game::sharedGame()->GetDataCenter()->getPersonalBaseData();
    }
    // Only the guide word is written here; the guide's current step is set separately through
    // GuideAt.
    static void guideWord(int word) { player().m_nBeginnerGuideFlags = word; }

    // The page on the home state's scene after its "enter", with the events so far forgotten.
    UI_HomePage* shownPage()
    {
        UI_HomePage* page = UI_HomePage::create();
        // create can return null; every caller asserts on that before using the page.
        if (page != nullptr) {
            home->GetScene()->addChild(page);
            step(0.5);
            events.events.clear();
        }
        return page;
    }

    // The page with the generated team loaded on its carousel.
    UI_HomePage* pageWithTeam()
    {
        // The team is set before the page is built, so the carousel loads these three heroes when
        // the page is created.
        base()->setPersonalBaseData(TeamOfThree());
        UI_HomePage* page = shownPage();
        if (page != nullptr) {
            // A further half second lets the carousel settle; the tap test expects it turned to
            // the leader's place, 1, by then.
            step(0.5);
            events.events.clear();
        }
        return page;
    }

    // Puts a hero of that row in the selected place and shows it.
    void selectHero(UI_HomePage* page, int heroId, int level)
    {
        PersonalBaseInfo info = TeamOfThree();
        // HeroGuid(1, 2) is the hero in place 1. Its id and level change but its guid stays, so
        // the team slot still points at it.
        HeroDynamicData& hero = info.m_mapHeroes[HeroGuid(1, 2)];
        hero.m_nHeroId = heroId;
        hero.m_nLevel = level;
        // The whole data set is replaced from a fresh team, so an earlier selectHero leaves no
        // trace.
        base()->setPersonalBaseData(info);
        // Telling the page that place 1 came to the front is what makes it read that hero again
        // and refill its figures.
        page->onNpcEvent(1, RotationStage::kInFront);
    }

    std::vector<std::pair<int, int>> queued(int index)
    {
        // A short step delivers the events the handler queued before they are read. Pairs come
        // back as (nParam1, nParam2), in the order they were delivered.
        step(0.02);
        std::vector<std::pair<int, int>> out;
        for (const EventDefine& event : events.events) {
            if (event.index == index) {
                out.emplace_back(event.nParam1, event.nParam2);
            }
        }
        return out;
    }

    static std::string text(UI_HomePage* page, const char* name)
    {
        Widget* widget = page->getWidgetByName(name);
        // The page's figures are either plain labels or atlas labels, so both are tried.
        if (auto* label = dynamic_cast<engine::ui::Label*>(widget)) {
            return label->getStringValue();
        }
        if (auto* atlas = dynamic_cast<engine::ui::LabelAtlas*>(widget)) {
            return atlas->getStringValue();
        }
        // A missing widget, or one of another kind, gives a marker naming it; no expectation
        // equals the marker, so the failure shows which name was looked up.
        return "<no label " + std::string(name) + ">";
    }

    // A whole tap of one finger through the director's dispatcher, in world points.
    void tap(const CCPoint& at)
    {
        engine::CCTouch finger;
        // Touch info is in screen coordinates with y running down, so world y is flipped against
        // the window's height. For example, with a 640-point-high window, world y 100 becomes 540.
        finger.setTouchInfo(0, at.x, director->getWinSize().height - at.y);
        engine::CCSet touches;
        touches.addObject(&finger);
        // Began then ended at the same point, with no move between, is a tap and not a drag.
        director->getTouchDispatcher()->touchesBegan(&touches, nullptr);
        director->getTouchDispatcher()->touchesEnded(&touches, nullptr);
        // The set is emptied while the finger, a local on the stack, still exists.
        touches.removeAllObjects();
    }

    // The home state whose scene every page in these tests is added to.
    BaseState* home = nullptr;
    // The steps the guide screen was asked for, in order, as recorded by the factory registered in
    // SetUp.
    std::vector<int> guideSteps;
};

TEST_F(HomePageTest, ButtonsActWhenTheTouchBeginsAndClickFirst)
{
    UI_HomePage* page = shownPage();
    ASSERT_NE(page, nullptr);
    struct Case {
        const char* name;
        const char* button;
        int event;
        int panel;
    };
    // The sub-menus took the places of the page's "Button_r" and "Button_yc": their buttons are
    // the ones found by these names now.
    const std::vector<Case> cases = {
        {"rewards", "Button_emil", EVENT_PUSH_PANEL, PANEL_ALL_REWARD},
        {"daily quests", "Button_mrrw", EVENT_PUSH_PANEL, PANEL_DAILY_QUESTS},
        {"ranking", "Button_phb", EVENT_PUSH_PANEL, PANEL_RANKING_LIST},
        {"grow stronger", "Button_add", EVENT_PUSH_PANEL, PANEL_STRONG},
        {"player information", "Button_help", EVENT_PUSH_PANEL, PANEL_XINXI},
        {"mail", "Button_mail", EVENT_PUSH_PANEL, PANEL_MAIL_BOX},
        {"friends", "Button_friend", EVENT_PUSH_PANEL, PANEL_FRIEND},
        {"enhance", "Button_qh", EVENT_PUSH_PANEL, PANEL_HERO_LIST_FOR_ENHANCE},
        {"evolve", "Button_jn", EVENT_PUSH_PANEL, PANEL_HERO_LIST_FOR_EVOLUTION},
        {"skills", "Button_sh", EVENT_PUSH_PANEL, PANEL_HERO_LIST_FOR_SKILL_LVUP},
        {"parts", "Button_sl", EVENT_PUSH_PANEL, PANEL_HERO_PARTS},
        {"quick start", "buttenevent", EVENT_PUSH_PANEL, PANEL_COPY_SCENE_MAP},
        {"open-server reward", "Button_kfjl", EVENT_SHOW_POPUP_PANEL, PANEL_OPEN_REWARD},
    };
    GameSettingData* sound = Game::sharedGame()->GetDataCenter()->getGameSettingData();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Widget* button = page->getWidgetByName(c.button);
        ASSERT_NE(button, nullptr);
        events.events.clear();
        // The end of a touch comes first, to show it queues nothing; queued() also steps the
        // scene, so a late event would still be caught.
        page->onButtonTouchEvent(button, engine::ui::TOUCH_EVENT_ENDED);
        EXPECT_TRUE(queued(c.event).empty()) << "only the start of a touch acts";
        // Another effect is played first, so the click check below sees the sound of the touch's
        // beginning and not one left from an earlier case.
        sound->playEffect("sound/btnback.wav", false);
        events.events.clear();
        page->onButtonTouchEvent(button, engine::ui::TOUCH_EVENT_BEGAN);
        EXPECT_EQ(sound->getLastEffect(), "sound/btnclick.wav");
        // Each button queues exactly one event, carrying its panel and 0.
        EXPECT_EQ(queued(c.event), (std::vector<std::pair<int, int>>{{c.panel, 0}}));
    }
}

TEST_F(HomePageTest, TheOpenServerRewardShowsWhileARewardIsLeft)
{
    struct Case {
        const char* name;
        std::vector<int> taken;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"none taken", {}, true},
        {"the last one taken", {2}, true},
        {"all taken", {1, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // setOpenReward adds to this set, so it is emptied before each case. With only 2 taken,
        // reward 1 is left and the button shows; with both taken it hides.
        player().m_setOpenServerRewardsTaken.clear();
        for (int id : c.taken) {
            Game::sharedGame()->GetDataCenter()->getPlayerData()->setOpenReward(id);
        }
        UI_HomePage* page = UI_HomePage::create();
        ASSERT_NE(page, nullptr);
        Widget* button = page->getWidgetByName("Button_kfjl");
        // Visible and touch-enabled are checked together, so a hidden button can't still take
        // taps.
        EXPECT_EQ(button->isVisible(), c.shown);
        EXPECT_EQ(button->isTouchEnabled(), c.shown);
    }
}

TEST_F(HomePageTest, EachSubMenuButtonOpensAndClosesItsMenuAndOpeningOneFoldsTheOther)
{
    UI_HomePage* page = shownPage();
    ASSERT_NE(page, nullptr);
    std::vector<Widget*> toggles;
    for (int menu = 0; menu < 2; ++menu) {
        // Both menus name their toggle "Button_r", so each toggle is looked up inside the row
        // holding a button known to belong to that menu.
        Widget* tree = page->getWidgetByName(menu == 0 ? "Button_help" : "Button_qh");
        ASSERT_NE(tree, nullptr);
        toggles.push_back(engine::ui::UIHelper::seekWidgetByName(
            static_cast<Widget*>(tree->getParent()), "Button_r"));
        ASSERT_NE(toggles.back(), nullptr);
    }
    struct Case {
        const char* name;
        int tapped;
        bool open0, open1;
    };
    const std::vector<Case> taps = {
        {"the first opens", 0, true, false},
        {"the second opens and folds the first", 1, false, true},
        {"the first opens and folds the second", 0, true, false},
        {"the first closes on its second tap", 0, false, false},
        {"the second opens alone", 1, false, true},
        {"the second closes", 1, false, false},
    };
    // The page is kept across cases and each tap starts from the last case's state, so the cases
    // must run in this order.
    for (const Case& c : taps) {
        SCOPED_TRACE(c.name);
        page->onButtonTouchEvent(toggles[c.tapped], engine::ui::TOUCH_EVENT_BEGAN);
        EXPECT_EQ(page->isSubMenuOpen(0), c.open0);
        EXPECT_EQ(page->isSubMenuOpen(1), c.open1);
    }
}

TEST_F(HomePageTest, ASubMenusButtonsCannotBeTouchedUntilItOpens)
{
    UI_HomePage* page = shownPage();
    ASSERT_NE(page, nullptr);
    Widget* help = page->getWidgetByName("Button_help");
    ASSERT_NE(help, nullptr);
    auto* row = static_cast<Widget*>(help->getParent());
    Widget* toggle = engine::ui::UIHelper::seekWidgetByName(row, "Button_r");
    ASSERT_NE(toggle, nullptr);
    // The help button's world point is taken once, while the menu is closed, and the same point is
    // hit-tested in every case.
    const CCPoint helpAt = row->convertToWorldSpace(help->getPosition());
    // The toggle itself can be hit while its menu is closed, which is what lets the menu be opened
    // at all.
    EXPECT_TRUE(toggle->hitTest(row->convertToWorldSpace(toggle->getPosition())));
    struct Case {
        const char* name;
        bool touchable;
    };
    const std::vector<Case> cases = {{"closed", false}, {"opened", true}, {"closed again", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The hit test is made before this case's tap. Closed, opened and closed again follow from
        // one toggle tap per case.
        EXPECT_EQ(help->hitTest(helpAt), c.touchable);
        page->onButtonTouchEvent(toggle, engine::ui::TOUCH_EVENT_BEGAN);
        // Half a second lets the opening or closing finish before the next case hit-tests the
        // button.
        step(0.5);
    }
}

// The home page's hero growth buttons open their lists at the levels of the unlock rows, as the
// hero menu's do; below them the player is told the level.
TEST_F(HomePageTest, TheHeroGrowthListsOpenOnlyFromTheirUnlockLevels)
{
    UI_HomePage* page = shownPage();
    ASSERT_NE(page, nullptr);
    struct Case {
        const char* name;
        const char* button;
        int level;
        std::vector<int> pushed;
        std::vector<std::string> tips;
    };
    const std::vector<Case> cases = {
        {"skills a level short", "Button_sh", kSkillsLevel - 1, {}, {"技能升级将在9级开放"}},
        {"skills at the level", "Button_sh", kSkillsLevel, {PANEL_HERO_LIST_FOR_SKILL_LVUP}, {}},
        {"evolution a level short", "Button_jn", kEvolutionLevel - 1, {}, {"进化将在6级开放"}},
        {"evolution at the level",
         "Button_jn",
         kEvolutionLevel,
         {PANEL_HERO_LIST_FOR_EVOLUTION},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The level changes under a page already built, so the page must read it when the button
        // is touched, not when the page was made.
        player().m_nLevel = c.level;
        Widget* button = page->getWidgetByName(c.button);
        ASSERT_NE(button, nullptr);
        events.events.clear();
        page->onButtonTouchEvent(button, engine::ui::TOUCH_EVENT_BEGAN);
        // The tip and the push are both queued events, so a short step delivers them before they
        // are sorted.
        step(0.02);
        std::vector<std::string> tips;
        std::vector<int> pushed;
        for (const EventDefine& event : events.events) {
            if (event.index == EVENT_SYSTEM_TIP) {
                tips.push_back(event.strParam);
            } else if (event.index == EVENT_PUSH_PANEL) {
                pushed.push_back(event.nParam1);
            }
        }
        EXPECT_EQ(pushed, c.pushed);
        EXPECT_EQ(tips, c.tips);
    }
}

TEST_F(HomePageTest, TheActivityStagesOpenOnlyFromTheirUnlockLevel)
{
    UI_HomePage* page = shownPage();
    ASSERT_NE(page, nullptr);
    // The activity stages open at level 3.
    struct Case {
        const char* name;
        int level;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"one level short", 2, false}, {"at the level", 3, true}, {"above it", 9, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player().m_nLevel = c.level;
        // The selection is set back to normal before each tap, so reading activity afterwards
        // proves that this tap set it.
        UI_CopySceneCategoryList::s_eCopySceneTypeSelected =
            UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL;
        events.events.clear();
        // The same button event is sent in every case; only the player's level differs.
        page->onButtonEvent(1, 1);
        step(0.02);
        std::vector<std::string> tips;
        std::vector<int> pushed;
        for (const EventDefine& event : events.events) {
            if (event.index == EVENT_SYSTEM_TIP) {
                tips.push_back(event.strParam);
            } else if (event.index == EVENT_PUSH_PANEL) {
                pushed.push_back(event.nParam1);
            }
        }
        if (c.opens) {
            EXPECT_TRUE(tips.empty());
            EXPECT_EQ(pushed, std::vector<int>({PANEL_COPY_SCENE_CATEGORY_LIST}));
            EXPECT_EQ(UI_CopySceneCategoryList::s_eCopySceneTypeSelected,
                      UI_CopySceneCategoryList::COPYSCENE_TYPE_ACTIVITY);
        } else {
            // The tip is compared as the whole formatted string, with the level written as 3.
            EXPECT_EQ(tips, std::vector<std::string>({"活动副本将在3级开放"}));
            EXPECT_TRUE(pushed.empty());
        }
    }
}

// The strip under the heroes, as a finger uses it: a tap on the cell in its middle opens that
// cell's screens, a swipe of more than a fifth of its width brings the next cell in, and the
// marker dot follows the cell shown.
TEST_F(HomePageTest, TheStripsCellsOpenTheirScreensByFingerAndASwipeTurnsThePage)
{
    // What the cells open is out of this test: plain nodes that take no touch stand for them.
    for (int panel : {PANEL_COPY_SCENE_MAP, PANEL_COPY_SCENE_CATEGORY_LIST}) {
        ScreenRegistry::Register(panel, [](engine::CCNode* existing, const ScreenArgs&) {
            return existing != nullptr ? existing : engine::CCNode::create();
        });
    }
    UI_HomePage* page = UI_HomePage::create();
    ASSERT_NE(page, nullptr);
    // As in the hub, the page's widgets take touches through a touch group.
    engine::ui::TouchGroup* group = engine::ui::TouchGroup::create();
    home->GetScene()->addChild(group);
    group->addWidget(page);
    // Half a second lets the page lay out its strip before positions are read.
    step(0.5);
    Widget* strip = page->getWidgetByName("layer2");
    Widget* marker = page->getWidgetByName("select_point4");
    ASSERT_TRUE(strip != nullptr && marker != nullptr);
    Widget* cells[2] = {page->getWidgetByName("Button_campaign"),
                        page->getWidgetByName("Button_arena")};
    Widget* dots[3] = {page->getWidgetByName("select_point1"),
                       page->getWidgetByName("select_point2"),
                       page->getWidgetByName("select_point3")};
    ASSERT_TRUE(cells[0] != nullptr && cells[1] != nullptr && dots[2] != nullptr);
    EXPECT_FALSE(dots[2]->isVisible()) << "two cells, two dots";
    // Swipes start from the strip's middle in world points, so a swipe's length is measured
    // against the strip itself.
    const CCPoint middle = strip->convertToWorldSpace(
        CCPoint(strip->getSize().width / 2, strip->getSize().height / 2));
    testing_support::Finger finger;
    struct Step {
        const char* name;
        // A negative swipe moves the finger left, a positive one right, by that many points.
        float swipe;  // 0: a tap on the cell shown
        int shown;
        std::vector<int> pushed;
    };
    // For both the short swipe and the full one to hold, a fifth of the strip's width has to be at
    // least 60 points and under 120.
    const std::vector<Step> steps = {
        {"a tap on the campaign opens its map", 0, 0, {PANEL_COPY_SCENE_MAP}},
        {"a short swipe leaves the campaign", -60, 0, {}},
        {"a swipe left brings the activity stages", -120, 1, {}},
        {"a tap on them opens their list", 0, 1, {PANEL_COPY_SCENE_CATEGORY_LIST}},
        {"a swipe left again wraps round to the campaign", -120, 0, {}},
        {"a swipe right turns back to the activity stages", 120, 1, {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        events.events.clear();
        if (s.swipe == 0) {
            finger.tap(testing_support::Finger::centreOf(
                page->getWidgetByName(s.shown == 0 ? "Button_campaign" : "Button_arena")));
        } else {
            // The finger goes down, moves half way, then the rest of the way, and lifts where it
            // stopped, so the strip sees a drag and not a jump.
            finger.down(middle);
            finger.moveTo(middle + CCPoint(s.swipe / 2, 0));
            finger.moveTo(middle + CCPoint(s.swipe, 0));
            finger.up(middle + CCPoint(s.swipe, 0));
        }
        std::vector<int> pushed;
        // queued() also steps the scene, which delivers any push before positions are checked.
        for (const auto& [panel, unused] : queued(EVENT_PUSH_PANEL)) {
            pushed.push_back(panel);
        }
        EXPECT_EQ(pushed, s.pushed);
        EXPECT_EQ(page->getStrip()->getCurIndex(), s.shown);
        Widget* shown = cells[s.shown];
        const CCPoint at = shown->getParent()->convertToWorldSpace(shown->getPosition());
        // Half a point of slack allows for float rounding in the world conversion.
        EXPECT_NEAR(at.x, middle.x, 0.5f) << "the cell shown rests in the strip's middle";
        const CCPoint other =
            cells[1 - s.shown]->getParent()->convertToWorldSpace(cells[1 - s.shown]->getPosition());
        // Further than half the strip's width from its middle puts the other cell past the strip's
        // edge.
        EXPECT_GT(std::abs(other.x - middle.x), strip->getSize().width / 2)
            << "the other cell waits outside the strip";
        EXPECT_TRUE(marker->getPosition().equals(dots[s.shown]->getPosition()))
            << "the marker dot stands on the cell's dot";
    }
}

TEST_F(HomePageTest, EnteringThePageShowsTheFirstGuideStepThatApplies)
{
    struct Case {
        const char* name;
        int guideWord;
        int currentStep;
        std::vector<int> shown;
    };
    const std::vector<Case> cases = {
        {"nothing to guide", 3, -1, {}},
        {"the first stage", 5, -1, {39}},
        {"after step 501", 3, 501, {39}},
        {"the third stage", 7, -1, {68}},
        {"after step 92", 3, 92, {93}},
        {"the second enhance", 21, -1, {609}},
        {"evolution", 11, -1, {610}},
        {"after step 150", 3, 150, {151}},
        {"after step 150 while the first stage is guided", 5, 150, {39}},
        {"after step 170", 3, 170, {171}},
        {"daily quests", 41, -1, {1501}},
        {"after step 184", 3, 184, {185}},
        {"the world treasure, then nothing else", 25, -1, {200}},
        {"the world treasure at step 92", 25, 92, {200, 93}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The word and the current step are set before the page is built, because the page asks
        // for its guide step when it enters.
        guideWord(c.guideWord);
        GuideAt::Step(c.currentStep);
        guideSteps.clear();
        UI_HomePage* page = UI_HomePage::create();
        ASSERT_NE(page, nullptr);
        // Adding the page to the scene is what runs its enter, and with it the request to the
        // guide screen.
        home->GetScene()->addChild(page);
        // A word and a current step can each ask for a step: with word 25 at step 92 both come,
        // 200 then 93, while word 5 at step 150 asks only for 39.
        EXPECT_EQ(guideSteps, c.shown);
        // Each case's page is removed, so the next case builds a page alone on the scene.
        page->removeFromParentAndCleanup(true);
    }
}

TEST_F(HomePageTest, TheSecondTeamGuideEndsWithATeamOfThree)
{
    struct Case {
        const char* name;
        int guideWord;
        int heroes;
        std::vector<int> shown;
        int wordAfter;
    };
    const std::vector<Case> cases = {
        {"first team guide", 3, 3, {33}, 3},
        {"second, three heroes", 4, 3, {}, 5},
        {"second, two heroes", 4, 2, {33}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PersonalBaseInfo team = TeamOfThree();
        if (c.heroes < 3) {
            // Erasing place 2 leaves two heroes in team 0.
            team.m_mapTeamSlots.erase(2);
        }
        base()->setPersonalBaseData(team);
        guideWord(c.guideWord);
        guideSteps.clear();
        UI_HomePage* page = UI_HomePage::create();
        ASSERT_NE(page, nullptr);
        home->GetScene()->addChild(page);
        // The team is loaded explicitly after entering, which is when the team guide decides.
        page->loadNpcInTeam();
        EXPECT_EQ(guideSteps, c.shown);
        // Only the low 16 bits are compared, so a flag kept above them, such as bit 17, doesn't
        // count. Word 4 with three heroes becomes 5 and shows no step; with two heroes it stays 4
        // and step 33 is shown.
        EXPECT_EQ(player().m_nBeginnerGuideFlags & 0xFFFF, c.wordAfter);
        page->removeFromParentAndCleanup(true);
    }
}

TEST_F(HomePageTest, AnEmptyPlaceHidesThePanelAndZeroesTheScore)
{
    UI_HomePage* page = pageWithTeam();
    ASSERT_NE(page, nullptr);
    RotationStage* stage = page->getStage();
    ASSERT_NE(stage, nullptr);
    // Every place has a cell, including the empty fourth one.
    for (int slot = 0; slot < UI_HomePage::kTeamSlots; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_NE(stage->getCell(slot), nullptr) << "an empty place shows the placeholder";
    }
    // Place 0 holds a hero and place 3 holds none, so the two turns show the filled case and then
    // the empty one on the same page.
    page->onNpcEvent(0, RotationStage::kInFront);
    EXPECT_TRUE(page->getWidgetByName("layer_massage")->isVisible());
    EXPECT_NE(text(page, "fightpiont_num"), "0");
    page->onNpcEvent(3, RotationStage::kInFront);
    EXPECT_FALSE(page->getWidgetByName("layer_massage")->isVisible());
    EXPECT_EQ(text(page, "fightpiont_num"), "0");
}

TEST_F(HomePageTest, HalfTheHighestHpPullsTheHpBarsBackByHalf)
{
    UI_HomePage* page = pageWithTeam();
    ASSERT_NE(page, nullptr);
    // Hero 1004 has HP 15000 at any level; level 20 is arbitrary here.
    selectHero(page, 1004, 20);
    // The bars slide, so 0.4 seconds passes before their width and offset are read.
    step(0.4);
    const float width = page->getBarWidth(UI_HomePage::kHp);
    ASSERT_GT(width, 0);
    EXPECT_NEAR(page->getBarOffset(UI_HomePage::kHp), width / 2, 0.01);
    // Each of the three HP widgets moves left by the same half width.
    for (const char* bar : {"layer_pb_hp", "progress_hp_1", "progress_hp_0"}) {
        SCOPED_TRACE(bar);
        EXPECT_NEAR(page->getWidgetByName(bar)->getPositionX(), -width / 2, 0.01);
    }
    EXPECT_EQ(text(page, "word_hp"), "15000");
}

// The level is the server's: HP and attack past int's range read as the nearer end, and the
// page goes on showing them while its bars slide.
TEST_F(HomePageTest, HpAndAttackPastIntsRangeReadAsTheNearerEnd)
{
    UI_HomePage* page = pageWithTeam();
    ASSERT_NE(page, nullptr);
    struct Case {
        const char* name;
        int level;
        int figure;
    };
    const std::vector<Case> cases = {
        {"level 300000000", 300000000, INT_MAX},
        {"the top level of the range", INT_MAX, INT_MAX},
        {"the bottom level of the range", INT_MIN, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both HP and attack grow from 100 by 50.5 a level. At level 300,000,000 the growth alone
        // is 15,150,000,000, far past INT_MAX, and at INT_MIN it falls far below int's bottom, so
        // the two figures must match in each case.
        selectHero(page, 1005, c.level);
        // Half a second of sliding bars must not overwrite the figures shown.
        step(0.5);
        EXPECT_EQ(text(page, "word_hp"), std::to_string(c.figure));
        EXPECT_EQ(text(page, "word_attack"), std::to_string(c.figure));
    }
}

TEST_F(HomePageTest, SpeedIsShownWithTwoDecimals)
{
    UI_HomePage* page = pageWithTeam();
    ASSERT_NE(page, nullptr);
    selectHero(page, 1004, 20);
    // The table's 123.4 is shown with two decimals, which is where the trailing zero comes from.
    EXPECT_EQ(text(page, "word_speed"), "123.40");
}

TEST_F(HomePageTest, TheCaptainMarkFollowsTheLeaderPlaceNotTheCarousel)
{
    UI_HomePage* page = pageWithTeam();
    ASSERT_NE(page, nullptr);
    Widget* captain = page->getWidgetByName("captain");
    struct Case {
        const char* name;
        int leaderKey;
        int front;
        bool marked;
    };
    const std::vector<Case> cases = {
        {"the leader in front", 1, 1, true},
        {"another hero in front", 1, 2, false},
        {"a new leader in front", 2, 2, true},
        {"the old leader in front", 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The leader key is changed on the live data with no reload, so the mark must be decided
        // again at each carousel event.
        base()->getPersonalBaseData()->m_anTeamLeaders[0] = c.leaderKey;
        page->onNpcEvent(c.front, RotationStage::kInFront);
        EXPECT_EQ(captain->isVisible(), c.marked);
    }
}

TEST_F(HomePageTest, AHeroAtTheTopLevelShowsOneAnimationInPlaceOfItsLevel)
{
    UI_HomePage* page = pageWithTeam();
    ASSERT_NE(page, nullptr);
    auto* level = dynamic_cast<engine::ui::LabelAtlas*>(page->getWidgetByName("hero_lv_num"));
    ASSERT_NE(level, nullptr);
    page->onNpcEvent(1, RotationStage::kInFront);
    EXPECT_EQ(text(page, "hero_lv_num"), "30");
    // An ordinary level is drawn as digits and the atlas holds no child nodes.
    EXPECT_EQ(level->getNodes()->count(), 0u);
    // Hero 1003 stands at its top level, 40.
    page->onNpcEvent(2, RotationStage::kInFront);
    // The hero info is refreshed explicitly once hero 1003 is in front.
    page->updateHeroInfo();
    EXPECT_EQ(text(page, "hero_lv_num"), "");
    // At the top level the digits give way to exactly one child node, the animation.
    EXPECT_EQ(level->getNodes()->count(), 1u);
}

TEST_F(HomePageTest, ATapOnTheCarouselOpensTheTeamWithoutTurningIt)
{
    UI_HomePage* page = pageWithTeam();
    ASSERT_NE(page, nullptr);
    RotationStage* stage = page->getStage();
    const int front = stage->getFrontCell();
    // Place 1 holds the leader, so the settled carousel has it in front.
    EXPECT_EQ(front, 1) << "the carousel turns to the leader";
    engine::CCNode* cell = stage->getCell(front);
    const float angle = stage->getAngle();
    // The lower part of the front hero, where it stands on the stage.
    const float height =
        std::min(cell->getContentSize().height * cell->getScaleY(), stage->getContentSize().height);
    // The cell's position is in stage space; half the height above it is the lower part of the
    // hero, converted to world points for tap().
    tap(stage->convertToWorldSpace(cell->getPosition() + CCPoint(0, height / 2)));
    EXPECT_EQ(queued(EVENT_PUSH_PANEL),
              (std::vector<std::pair<int, int>>{{PANEL_HERO_TEAM_MGR, 0}}));
    // After half a second neither the angle nor the front cell has changed, so the tap didn't turn
    // the carousel.
    step(0.5);
    EXPECT_EQ(stage->getAngle(), angle);
    EXPECT_EQ(stage->getFrontCell(), front);
}

TEST_F(HomePageTest, UnreadMailMarksTheMailButtonAndTheMenuThatHoldsIt)
{
    Mail unread;
    // A mail of category 2 with its read flag cleared is the case that marks the mail button.
    unread.m_ucCategory = 2;
    unread.m_ucRead = 0;
    Game::sharedGame()->GetDataCenter()->getFriendMsgData()->addMessage(unread);
    UI_HomePage* page = shownPage();
    ASSERT_NE(page, nullptr);
    auto badge = [page](const char* name) {
        // The badge is a child named "__red_point__" under the button, and counts only when it is
        // present and visible.
        Widget* button = engine::ui::UIHelper::seekWidgetByName(page, name);
        Widget* dot = button != nullptr
                          ? engine::ui::UIHelper::seekWidgetByName(button, "__red_point__")
                          : nullptr;
        return dot != nullptr && dot->isVisible();
    };
    EXPECT_TRUE(badge("Button_mail"));
    // Searching the page by name finds the first "Button_r" met, which is the toggle of the menu
    // holding the mail button.
    EXPECT_TRUE(badge("Button_r")) << "the closed menu shows that something waits in it";
    EXPECT_FALSE(badge("Button_friend"));

    Game::sharedGame()->GetDataCenter()->getFriendMsgData()->clearAllMessage();
    // Over a second passes after the mail is cleared, to give the page time to take it into
    // account before the badges are read again.
    step(1.1);
    EXPECT_FALSE(badge("Button_mail"));
    EXPECT_FALSE(badge("Button_r"));
}

TEST_F(HomePageTest, SnapshotOfTheHomePageWithATeamOfThree)
{
    UI_HomePage* page = pageWithTeam();
    ASSERT_NE(page, nullptr);
    // Another half second lets the carousel and bars come to rest before the frame is saved.
    step(0.5);
    testing_support::OffscreenGL::shared()->saveFrame("home_page_team");
    // The saved frame has to contain something drawn, not just a blank screen.
    EXPECT_TRUE(screentest::drewSomething());
}

}  // namespace
