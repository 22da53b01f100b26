// The hero tab's menu: what each button opens and when, the padlocks of features the player's
// level has not opened, the red points and the guide steps taken on entering.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/ScreenRegistry.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_HeroMgrEntrance.h"
#include "Classes/UI/UI_Item_Lock.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/hero/UI_HeroListForEnhance.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/gamestate/StateMachine.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/UnlockType.h"
#include "engine/label_nodes/CCLabelTTF.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/support/Finger.h"
#include "tests/support/ReadableFrames.h"
#include "tests/support/ScreenBoxes.h"
#include "tests/support/content/ContentKit.h"

namespace {

using engine::ui::Button;

// The evolution button's feature opens at this level; the skills' at a level above every test's.
const int kEvolutionLevel = 10;
// kSkillsLevel sits above SetUp's level of 10, so the skills button starts padlocked and tests
// raise the level to open it.
const int kSkillsLevel = 50;
const int kPartId = 4001;
// A parts stack reaches kPartsNeeded (column 5 of its row) at ten; nine is one short.
const int kPartsNeeded = 10;
// The skill's column 4 (2) is the level at which it upgrades, and column 6 names the skill it
// becomes.
const int kSkillId = 8801;
const int kHeroId = 3301;
// A hero whose first awakening needs no other hero.
const int kAwakableHero = 3302;
// TABLE_AWAKE's row 5×10+1 = 51 is awake group 5's first awakening, which the awakable hero's
// column 101 points at.
const int kAwakeGroup = 5;

// Puts the guide at a step, as showing one would.
class GuideAt : public BeginnerGuideLayer {
public:
    // Step writes the guide's static current step; −1 is used for no step.
    static void Step(int step) { s_nCurStep = step; }
};

class HeroMenuTest : public screentest::ScreenFixture {
protected:
    bool writeSuiteContent(contentkit::ContentFolder& content) override
    {
        return contentkit::WriteState(content, "home") &&
               contentkit::WriteState(content, "hero_screens");
    }

    void Customise(tablefixture::TableTree& tree) override
    {
        tree = contentkit::ContentTables();
        // Row 700 is the format for a padlock tip: the unlock row's name and level fill %s and %d,
        // giving "进化将在10级开放" at level 10.
        tree.Table(TABLE_DICT)
            .Row({{0, "700"}, {1, "IDS_2014_0901_UnlockAction"}, {2, "%s将在%d级开放"}});
        // Unlock rows give a feature's level in column 1, its name in column 2 and its padlock
        // picture in column 3. Features with no row stay open at any level.
        tree.Table(TABLE_UNLOCKLEVEL)
            .Row({{0, std::to_string(UNLOCK_HERO_EVOLUTION)},
                  {1, std::to_string(kEvolutionLevel)},
                  {2, "进化"},
                  {3, "ui_all/ui_lock_2.png"},
                  {4, "0"}})
            .Row({{0, std::to_string(UNLOCK_SKILL_LVUP)},
                  {1, std::to_string(kSkillsLevel)},
                  {2, "技能"},
                  {3, "ui_all/ui_lock_2.png"},
                  {4, "0"}});
        // A stack of parts compounds once the player holds ten.
        tree.Table(TABLE_HEROPART)
            .Row({{0, std::to_string(kPartId)}, {5, std::to_string(kPartsNeeded)}, {6, "0"}});
        // A friend skill that upgrades at level 2 into another, with no materials.
        tree.Table(TABLE_SKILLDATA)
            .Row({{0, std::to_string(kSkillId)}, {1, "Skill"}, {4, "2"}, {6, "8802"}});
        tree.Table(TABLE_HERO)
            .Row({{0, std::to_string(kHeroId)}, {1, "Hero"}, {11, "2"}})
            .Row({{0, std::to_string(kAwakableHero)},
                  {1, "Hero"},
                  {11, "2"},
                  {32, "1"},
                  {33, "0"},
                  {101, std::to_string(kAwakeGroup)}});
        tree.Table(TABLE_AWAKE).Row({{0, std::to_string(kAwakeGroup * 10 + 1)}});
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        writeLayouts({"ui_yinglingjm.ExportJson"});
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            contentkit::kSharedSheetPath);
        // The guide screen is replaced by a recorder. Each guide step opened appends its nParam1
        // to guideSteps, and the factory returns the existing node or an empty one rather than a
        // real guide.
        ScreenRegistry::Register(
            SCREEN_BEGINNER_GUIDE, [this](engine::CCNode* existing, const ScreenArgs& args) {
                guideSteps.push_back(args.nParam1);
                return existing != nullptr ? existing : engine::CCNode::create();
            });
        home = enterState(kGameStateHomestead);
        // Level 10 opens evolution but not skills by default.
        player().m_nLevel = kEvolutionLevel;
        // Past every guide the menu looks at.
        player().m_nBeginnerGuideFlags = 3;
        // CleanUp runs after the flags are set, so no guide state from earlier is left over.
        BeginnerGuideLayer::CleanUp();
    }

    void TearDown() override
    {
        // The recorder captures this fixture, so it is unregistered before the fixture goes.
        ScreenRegistry::Unregister(SCREEN_BEGINNER_GUIDE);
        BeginnerGuideLayer::CleanUp();
        ScreenFixture::TearDown();
    }

    static PlayerInfo& player()
    {
        return Game::sharedGame()->GetDataCenter()->getPlayerData()->m_playerInfo;
    }
    static PersonalBaseData* base()
    {
        return Game::sharedGame()->GetDataCenter()->getPersonalBaseData();
    }

    UI_HeroMgrEntrance* shown()
    {
        UI_HeroMgrEntrance* menu = UI_HeroMgrEntrance::create();
        if (menu != nullptr) {
            // Menus go on the home state's scene, entered in SetUp.
            home->GetScene()->addChild(menu);
        }
        return menu;
    }

    static Button* button(UI_HeroMgrEntrance* menu, const char* name)
    {
        // The name is matched against the menu's static button names; an unknown name gives null.
        for (int i = 0; i < UI_HeroMgrEntrance::kButtonCount; ++i) {
            if (std::string(UI_HeroMgrEntrance::s_allButtonName[i]) == name) {
                return menu->getButton(i);
            }
        }
        return nullptr;
    }

    static bool redPoint(Button* button)
    {
        // A red point is a widget named kRedPointName anywhere under the button, counted only
        // while visible.
        engine::ui::Widget* dot = engine::ui::UIHelper::seekWidgetByName(button, kRedPointName);
        return dot != nullptr && dot->isVisible();
    }

    // The events of that kind delivered since the last look.
    std::vector<EventDefine> delivered(int index)
    {
        // delivered steps to deliver queued events, keeps those of one kind, then clears events of
        // every kind, so each look sees only what came after the last.
        step(0.02);
        std::vector<EventDefine> out;
        for (const EventDefine& event : events.events) {
            if (event.index == index) {
                out.push_back(event);
            }
        }
        events.events.clear();
        return out;
    }

    std::vector<int> pushedPanels()
    {
        std::vector<int> panels;
        for (const EventDefine& event : delivered(EVENT_PUSH_PANEL)) {
            panels.push_back(event.nParam1);
        }
        return panels;
    }

    BaseState* home = nullptr;
    std::vector<int> guideSteps;
};

TEST_F(HeroMenuTest, EachButtonPushesItsPanelAsSoonAsTheFingerTouches)
{
    // Level 50 opens every feature, so no button is padlocked here.
    player().m_nLevel = kSkillsLevel;
    struct Case {
        const char* button;
        int panel;
    };
    const std::vector<Case> cases = {
        {"Button_yl", PANEL_HERO_PALACE},
        {"Button_bd", PANEL_HERO_TEAM_MGR},
        {"Button_qh", PANEL_HERO_LIST_FOR_ENHANCE},
        {"Button_hc", PANEL_HERO_LIST_FOR_EVOLUTION},
        {"Button_dj", PANEL_TREASURE_BAG},
        {"Button_mc", PANEL_HERO_LIST_FOR_SELL},
        {"Button_tj", PANEL_HERO_MANUAL},
        {"Button_sp", PANEL_HERO_PARTS},
        {"Button_jn", PANEL_HERO_LIST_FOR_SKILL_LVUP},
        {"Button_sh", PANEL_BLOODLINE_LIST},
        {"Button_mysl", PANEL_DESTINY},
    };
    UI_HeroMgrEntrance* menu = shown();
    ASSERT_NE(menu, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Button* pressed = button(menu, c.button);
        ASSERT_NE(pressed, nullptr);
        // Leftovers from the previous button are drained before pressing.
        delivered(EVENT_PUSH_PANEL);
        menu->buttonTouched(pressed, engine::ui::TOUCH_EVENT_BEGAN);
        EXPECT_EQ(pushedPanels(), std::vector<int>{c.panel});
        menu->buttonTouched(pressed, engine::ui::TOUCH_EVENT_ENDED);
        // Panels are pushed on touch began; a lifted finger pushes nothing more.
        EXPECT_TRUE(pushedPanels().empty()) << "the lifted finger does nothing more";
    }
}

TEST_F(HeroMenuTest, AButtonBelowItsLevelIsPadlockedAndTipsInsteadOfOpening)
{
    struct Case {
        const char* name;
        int level;
        bool padlocked;
        std::vector<int> pushed;
        std::vector<std::string> tips;
    };
    const std::vector<Case> cases = {
        {"a level below", kEvolutionLevel - 1, true, {}, {"进化将在10级开放"}},
        {"at the level", kEvolutionLevel, false, {PANEL_HERO_LIST_FOR_EVOLUTION}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player().m_nLevel = c.level;
        UI_HeroMgrEntrance* menu = shown();
        ASSERT_NE(menu, nullptr);
        Button* evolve = button(menu, "Button_hc");
        ASSERT_NE(evolve, nullptr);
        EXPECT_EQ(evolve->getChildByTag(UI_HeroMgrEntrance::kPadlockTag) != nullptr, c.padlocked);
        const engine::ccColor3B tint = evolve->getColor();
        // A padlocked button is tinted grey (100, 100, 100) and carries a child with kPadlockTag;
        // an open one has neither.
        EXPECT_EQ(tint.r == 100 && tint.g == 100 && tint.b == 100, c.padlocked);
        delivered(EVENT_PUSH_PANEL);
        menu->buttonTouched(evolve, engine::ui::TOUCH_EVENT_BEGAN);
        // Tips and panels are read in one pass over the events, then all are cleared for the next
        // case.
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
        events.events.clear();
        EXPECT_EQ(pushed, c.pushed);
        EXPECT_EQ(tips, c.tips);
        menu->removeFromParentAndCleanup(true);
    }
}

// What a button's words take on the screen: its title, when it has one, and the labels it
// holds.
std::vector<engine::CCRect> WordsOf(Button* button)
{
    std::vector<engine::CCRect> words;
    // The title counts only if it holds a character other than a space.
    if (std::string(button->getTitleText()).find_first_not_of(' ') != std::string::npos) {
        words.push_back(testing_support::NodeBoxOnScreen(button->getTitleRenderer()));
    }
    engine::CCArray* children = button->getChildren();
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
        if (auto* label = dynamic_cast<engine::ui::Label*>(children->objectAtIndex(i))) {
            // Labels are measured by what they draw rather than by their widget size.
            words.push_back(testing_support::DrawnBoxOnScreen(label));
        }
    }
    return words;
}

// A padlock is drawn on its own button, clear of its words: the feature's name and the buttons
// around it stay in sight.
TEST_F(HeroMenuTest, APadlockLiesOnItsButtonAndCoversNoOther)
{
    player().m_nLevel = kEvolutionLevel - 1;
    UI_HeroMgrEntrance* menu = shown();
    ASSERT_NE(menu, nullptr);
    step(1.0);
    Button* evolve = button(menu, "Button_hc");
    ASSERT_NE(evolve, nullptr);
    auto* padlock =
        dynamic_cast<UI_Item_Lock*>(evolve->getChildByTag(UI_HeroMgrEntrance::kPadlockTag));
    ASSERT_NE(padlock, nullptr);
    const engine::CCRect own = testing_support::WidgetBoxOnScreen(evolve);
    for (const char* part : {"ui_lock", "lock_0", "lock_1"}) {
        SCOPED_TRACE(part);
        engine::ui::Widget* root = padlock->getRootWidget();
        // The padlock's root may itself be the named picture, so it is checked before searching
        // below it.
        engine::ui::Widget* picture = root->getName() == std::string(part)
                                          ? root
                                          : engine::ui::UIHelper::seekWidgetByName(root, part);
        ASSERT_NE(picture, nullptr);
        const engine::CCRect drawn = testing_support::DrawnBoxOnScreen(picture);
        // Each padlock picture must lie inside its own button's box, must not overlap any of the
        // button's words, and must not overlap any other button.
        EXPECT_TRUE(testing_support::Within(drawn, own))
            << testing_support::BoxText(drawn) << " on " << testing_support::BoxText(own);
        const std::vector<engine::CCRect> words = WordsOf(evolve);
        EXPECT_FALSE(words.empty()) << "the button says its feature";
        for (const engine::CCRect& word : words) {
            EXPECT_FALSE(testing_support::Overlap(drawn, word))
                << testing_support::BoxText(drawn) << " over the words at "
                << testing_support::BoxText(word);
        }
        for (int i = 0; i < UI_HeroMgrEntrance::kButtonCount; ++i) {
            Button* other = menu->getButton(i);
            if (other == nullptr || other == evolve) {
                continue;
            }
            EXPECT_FALSE(testing_support::Overlap(drawn, testing_support::WidgetBoxOnScreen(other)))
                << UI_HeroMgrEntrance::s_allButtonName[i];
        }
    }
    testing_support::OffscreenGL::shared()->saveFrame("hero_menu_padlock");
}

TEST_F(HeroMenuTest, AFeatureWithoutItsUnlockRowIsOpen)
{
    // Level 1 is below every unlock row, but enhance, bloodline and destiny have no row, so they
    // open and push exactly one panel each.
    player().m_nLevel = 1;
    UI_HeroMgrEntrance* menu = shown();
    ASSERT_NE(menu, nullptr);
    for (const char* name : {"Button_qh", "Button_sh", "Button_mysl"}) {
        SCOPED_TRACE(name);
        Button* open = button(menu, name);
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->getChildByTag(UI_HeroMgrEntrance::kPadlockTag), nullptr);
        menu->buttonTouched(open, engine::ui::TOUCH_EVENT_BEGAN);
        EXPECT_EQ(pushedPanels().size(), 1u);
    }
}

TEST_F(HeroMenuTest, EnhanceOpensTheListChoosingTheHeroWithBothSelectionsEmpty)
{
    // Stale selections are set first, so the press is seen to reset them.
    UI_HeroListForEnhance::s_bChooseTarget = false;
    UI_HeroListForEnhance::s_vMainHero = {HeroGuid(1, 5)};
    UI_HeroListForEnhance::s_vSrcHeroes = {HeroGuid(1, 6), HeroGuid(1, 7)};
    UI_HeroMgrEntrance* menu = shown();
    ASSERT_NE(menu, nullptr);
    menu->buttonTouched(button(menu, "Button_qh"), engine::ui::TOUCH_EVENT_BEGAN);
    EXPECT_EQ(pushedPanels(), std::vector<int>{PANEL_HERO_LIST_FOR_ENHANCE});
    // Pressing enhance sets the list to choose the target and empties both the main-hero and
    // source selections.
    EXPECT_TRUE(UI_HeroListForEnhance::s_bChooseTarget);
    EXPECT_TRUE(UI_HeroListForEnhance::s_vMainHero.empty());
    EXPECT_TRUE(UI_HeroListForEnhance::s_vSrcHeroes.empty());
}

TEST_F(HeroMenuTest, RedPointsFollowTheirTestsAndNeverSitOnAPadlock)
{
    struct Case {
        const char* name;
        int level;
        int parts;
        int skillLevel;
        bool awakable;
        bool partsPoint;
        bool skillsPoint;
        bool bloodlinePoint;
    };
    // Nine parts are one short of ten, so no point; ten gives one. A skill at level 2 meets the
    // upgrade level, but at level 49 its feature is padlocked and shows no point. The awakable
    // hero lights bloodline. The palace button has no test and never shows a point.
    const std::vector<Case> cases = {
        {"nothing to do", kSkillsLevel, kPartsNeeded - 1, 1, false, false, false, false},
        {"parts to compound", kSkillsLevel, kPartsNeeded, 1, false, true, false, false},
        {"a skill to upgrade", kSkillsLevel, 0, 2, false, false, true, false},
        {"a skill to upgrade behind the padlock", kSkillsLevel - 1, 0, 2, false, false, false,
         false},
        {"a hero to awaken", kSkillsLevel, 0, 1, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player().m_nLevel = c.level;
        PersonalBaseInfo info;
        HeroDynamicData hero;
        hero.m_Guid = HeroGuid(1, 1);
        hero.m_nHeroId = kHeroId;
        hero.m_anSkillId[0] = kSkillId;
        hero.m_aucSkillLevel[0] = static_cast<uint8_t>(c.skillLevel);
        info.m_mapHeroes[hero.m_Guid] = hero;
        if (c.awakable) {
            HeroDynamicData awakable;
            awakable.m_Guid = HeroGuid(1, 2);
            awakable.m_nHeroId = kAwakableHero;
            info.m_mapHeroes[awakable.m_Guid] = awakable;
        }
        if (c.parts > 0) {
            info.m_mapHeroParts[kPartId] = c.parts;
        }
        // The heroes and parts are stored before the menu is made.
        base()->setPersonalBaseData(info);
        UI_HeroMgrEntrance* menu = shown();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(redPoint(button(menu, "Button_sp")), c.partsPoint);
        EXPECT_EQ(redPoint(button(menu, "Button_jn")), c.skillsPoint);
        EXPECT_EQ(redPoint(button(menu, "Button_sh")), c.bloodlinePoint);
        EXPECT_FALSE(redPoint(button(menu, "Button_yl"))) << "a button without a test";
        menu->removeFromParentAndCleanup(true);
    }
}

TEST_F(HeroMenuTest, EnteringTakesTheGuidesStepThroughTheHeroTab)
{
    struct Case {
        const char* name;
        int guideWord;
        bool sellGuide;
        int currentStep;
        std::vector<int> shown;
    };
    // A guide word of 11 with current step 401 shows 102, not 402, so the flag's guide comes
    // before continuing the step. Steps 180, 182, 401 and 1100 continue to 181, 184, 402 and 1101,
    // while 403 shows nothing.
    const std::vector<Case> cases = {
        {"no guide", 3, false, -1, {}},
        {"the enhance guide", 9, false, -1, {81}},
        {"the evolution guide", 11, false, 401, {102}},
        {"the selling guide", 3, true, -1, {111}},
        {"the item guide", 17, false, -1, {141}},
        {"after step 401", 3, false, 401, {402}},
        {"after step 180", 3, false, 180, {181}},
        {"after step 182", 3, false, 182, {184}},
        {"after step 1100", 3, false, 1100, {1101}},
        {"a step the menu does not follow", 3, false, 403, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player().m_nBeginnerGuideFlags = static_cast<unsigned int>(c.guideWord);
        BeginnerData* guide = Game::sharedGame()->GetDataCenter()->getBeginnerData();
        // Each case calls SetHeroSellGuided. Only the selling case then sends the player to the
        // guide at level 11 and asserts that selling is being guided.
        guide->SetHeroSellGuided();
        if (c.sellGuide) {
            player().m_nLevel = 11;
            guide->SendToGuide();
            ASSERT_TRUE(guide->isGuidingHeroSell());
        }
        GuideAt::Step(c.currentStep);
        guideSteps.clear();
        UI_HeroMgrEntrance* menu = shown();
        ASSERT_NE(menu, nullptr);
        // A second of frames lets the menu's entering steps open any guide before guideSteps is
        // read.
        step(1.0);
        EXPECT_EQ(guideSteps, c.shown);
        menu->removeFromParentAndCleanup(true);
    }
}

TEST_F(HeroMenuTest, TheDestinyGuideStepMarksTheDestinyGuideDone)
{
    GuideAt::Step(1200);
    UI_HeroMgrEntrance* menu = shown();
    ASSERT_NE(menu, nullptr);
    step(1.0);
    EXPECT_EQ(guideSteps, std::vector<int>{1201});
    // Step 1200 continues to 1201, and the flag word's low 16 bits change from SetUp's 3 to 36.
    EXPECT_EQ(player().m_nBeginnerGuideFlags & 0xFFFF, 36) << "the destiny guide's step is done";
}

TEST_F(HeroMenuTest, AFingerOpensAScreenUntilThePageStartsLeaving)
{
    UI_HeroMgrEntrance* menu = UI_HeroMgrEntrance::create();
    ASSERT_NE(menu, nullptr);
    // The menu sits in a TouchGroup so the finger's real touches reach its buttons.
    auto* group = engine::ui::TouchGroup::create();
    home->GetScene()->addChild(group);
    group->addWidget(menu);
    step(1.0);
    Button* palace = button(menu, "Button_yl");
    ASSERT_NE(palace, nullptr);
    testing_support::Finger finger;
    finger.down(testing_support::Finger::centreOf(palace));
    EXPECT_EQ(pushedPanels(), std::vector<int>{PANEL_HERO_PALACE});
    finger.up(testing_support::Finger::centreOf(palace));

    // Once removal has begun, a full tap on the same spot pushes no panel.
    menu->removeWithAnimation(nullptr);
    finger.down(testing_support::Finger::centreOf(palace));
    finger.up(testing_support::Finger::centreOf(palace));
    EXPECT_TRUE(pushedPanels().empty());
}

TEST_F(HeroMenuTest, ALayoutWithoutTheMenuGivesNoScreen)
{
    // Without its layout the menu's create returns null.
    folder.Remove("ui/ui_yinglingjm.ExportJson");
    EXPECT_EQ(UI_HeroMgrEntrance::create(), nullptr);
}

TEST_F(HeroMenuTest, SnapshotOfTheHeroMenu)
{
    // Level 9 leaves evolution padlocked, so the padlock appears in the saved frame.
    player().m_nLevel = kEvolutionLevel - 1;
    UI_HeroMgrEntrance* menu = shown();
    ASSERT_NE(menu, nullptr);
    step(1.0);
    testing_support::OffscreenGL::shared()->saveFrame("hero_menu");
    EXPECT_TRUE(screentest::drewSomething());
}

}  // namespace
