/*
 * Tests the battle's heads-up display: HP and anger bars, boss round stars, banners, hit numbers,
 * hero heads, the pause menu, and the boss bar and warning. HudTest finds the display through a
 * TouchGroup under kTagHud and then the layout under kTagHudLayout, and reads bars, atlas labels
 * and layout timelines by name. A missing bar reads as -1 and a missing label as an empty string,
 * so absent widgets fail the expectations. HeroHeadTest and BossDisplayTest build on a real
 * battle, and BossDisplayTest routes sound effects into EffectLog to count the warning sound.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "Classes/Battle/UI/UI_BehitNum.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/GameSettingData.h"
#include "Classes/data/PersonalBaseData.h"
#include "engine/CCDirector.h"
#include "extensions/editor/Action/ActionManager.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/LoadingBar.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/Battle/BattleHarness.h"
#include "tests/Classes/Battle/RealBattle.h"
#include "tests/support/content/ContentKit.h"

namespace {

using battletest::BattleHarness;

class HudTest : public BattleHarness {
protected:
    void Customise(tablefixture::TableTree& /*tree*/) override
    {
        contentkit::ContentFolder content{folder.Path()};
        ASSERT_TRUE(contentkit::WriteState(content, "battle"));
    }

    engine::ui::Widget* hud()
    {
        auto* group =
            dynamic_cast<engine::ui::TouchGroup*>(battle->getChildByTag(BattleScene::kTagHud));
        // This is a two-level lookup: the touch group under kTagHud, then its layout under
        // kTagHudLayout. It returns null when the group is absent.
        return group != nullptr ? group->getWidgetByTag(BattleScene::kTagHudLayout) : nullptr;
    }

    int bar(const char* name)
    {
        auto* widget = dynamic_cast<engine::ui::LoadingBar*>(
            engine::ui::UIHelper::seekWidgetByName(hud(), name));
        // -1 can never be a valid percent, so a missing bar fails any comparison with an expected
        // percent.
        return widget != nullptr ? widget->getPercent() : -1;
    }

    bool hudPlays(const char* name)
    {
        engine::ui::Widget* root = hud();
        if (root == nullptr || root->getWidgetActionManager() == nullptr) {
            return false;
        }
        // Timelines are stored under the layout file's key, so the name lookup needs the key built
        // from ui_zhandou.ExportJson.
        const std::string key =
            engine::extension::ActionManager::layoutKey("ui_zhandou.ExportJson");
        engine::extension::ActionObject* action =
            root->getWidgetActionManager()->getActionByName(key.c_str(), name);
        return action != nullptr && action->isPlaying();
    }

    std::string text(engine::ui::Widget* root, const char* name)
    {
        auto* label = dynamic_cast<engine::ui::LabelAtlas*>(
            engine::ui::UIHelper::seekWidgetByName(root, name));
        return label != nullptr ? label->getStringValue() : "";
    }

    // The values a hit number shows, each once, while its count-up runs its steps.
    std::vector<int> countUp(UI_BehitNum* number)
    {
        // The list starts with the value shown before any step, and later values are added only
        // when they change, so each value appears once.
        std::vector<int> seen = {number->getShownNum()};
        // Running twice the step count gives the count-up room to finish before the last value is
        // taken as final.
        for (int i = 0; i < 2 * UI_BehitNum::kSteps; ++i) {
            frame(UI_BehitNum::kStepInterval);
            if (number->getShownNum() != seen.back()) {
                seen.push_back(number->getShownNum());
            }
        }
        return seen;
    }
};

TEST(AngerGaugeTest, ShownAndBarPercentsFillNinetyToFullAndTheLastTenthOverIt)
{
    // The shown percent is anger / 10. The bar percent reaches 90 at 1000 and then gains 1 per 10
    // over it. For example, 500 gives 45, 999 gives 89 (89.91 truncated), and 1100 gives 90 + 10 =
    // 100.
    struct Case {
        const char* name;
        int anger;
        int shown;
        int bar;
    };
    const Case cases[] = {
        {"empty", 0, 0, 0},      {"half", 500, 50, 45},        {"just below full", 999, 99, 89},
        {"full", 1000, 100, 90}, {"over full", 1050, 105, 95}, {"cap", 1100, 110, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BattleScene::angerShownPercent(c.anger), c.shown);
        EXPECT_EQ(BattleScene::angerBarPercent(c.anger), c.bar);
    }
}

TEST_F(HudTest, DamageMovesTheFrontBarsAndAHealLeavesTheMainBarBehindUntilTheStepChanges)
{
    ASSERT_NE(startBattle(), nullptr);
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE, 600);
    ASSERT_NE(hud(), nullptr);
    // The first UpdateAllProgress lines all three bars up at the full pool before the cases run.
    battle->m_nHP = 500;
    battle->updateCorpsHPBar();
    battle->UpdateAllProgress();
    struct Case {
        const char* name;
        int hp;
        int main;
        int add;
        int red;
    };
    // The team's pool is 500; each row follows the one before it.
    const Case cases[] = {
        {"damage", 250, 50, 50, 100},
        {"heal", 400, 50, 80, 80},
        {"damage after a heal", 300, 60, 60, 80},
        {"no change", 300, 60, 60, 80},
        {"defeat", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each percent is hp x 100 / 500; for example, 250 gives 50. Damage moves the main and add
        // bars while the red bar trails. A heal moves the add and red bars but leaves the main bar
        // behind until the step changes.
        battle->m_nHP = c.hp;
        battle->updateCorpsHPBar();
        EXPECT_EQ(bar("LoadingBar_hp"), c.main);
        EXPECT_EQ(bar("LoadingBar_hp1_add"), c.add);
        EXPECT_EQ(bar("LoadingBar_hp1_red"), c.red);
        EXPECT_EQ(text(hud(), "Label_hp"), std::to_string(c.hp) + "/500");
    }
    // UpdateAllProgress brings the main bar up to the add and red bars: 400 of 500 is 80.
    battle->m_nHP = 400;
    battle->updateCorpsHPBar();
    battle->UpdateAllProgress();
    EXPECT_EQ(bar("LoadingBar_hp"), 80) << "a step change brings the bars together";
    EXPECT_EQ(bar("LoadingBar_hp1_red"), 80);
}

TEST_F(HudTest, TheAngerGaugeShowsItsPercentOnlyForAPlayerWithSuperSkills)
{
    ASSERT_NE(startBattle(), nullptr);
    ASSERT_NE(hud(), nullptr);
    engine::ui::Widget* area = engine::ui::UIHelper::seekWidgetByName(hud(), "anger_back");
    ASSERT_NE(area, nullptr);
    // The gauge area is visible exactly when the player owns at least one super skill.
    EXPECT_EQ(area->isVisible(), !battle->ownedSuperSkills().empty());
    battle->setHasSuperSkills(false);
    // With super skills turned off, updateAngerUI must leave the add bar where it was.
    const int before = bar("LoadingBar_anger_add");
    battle->m_nAnger = 1050;
    battle->updateAngerUI();
    EXPECT_EQ(bar("LoadingBar_anger_add"), before) << "nothing moves without super skills";

    battle->setHasSuperSkills(true);
    battle->updateAngerUI();
    // Anger 1050 gives a bar of 90 + 5 = 95 and a shown percent of 105.
    EXPECT_EQ(bar("LoadingBar_anger_add"), 95);
    EXPECT_EQ(text(hud(), "Label_100"), "105%");
}

// A player whose first artifact gives super skill 2.
class HudSuperSkillTest : public HudTest {
protected:
    void Customise(tablefixture::TableTree& tree) override
    {
        HudTest::Customise(tree);
        tree.Table(TABLE_SUPERITEMBAG).Row({{0, "0"}, {2, "2"}});
    }
};

// A super item's level is the server's: one at the top of the range gives a code that stops at
// int's top, on the picker's button too, rather than wrapping into another skill's.
TEST_F(HudSuperSkillTest, ASuperSkillOfTheHighestLevelKeepsItsCodeAtTheTopOfTheRange)
{
    // The code is skill x 100 + level (2 and 3 give 203). At level INT_MAX it stops at INT_MAX
    // instead of overflowing.
    EXPECT_EQ(BattleScene::superSkillCode(2, 3), 203);
    EXPECT_EQ(BattleScene::superSkillCode(1, INT_MAX), INT_MAX);

    ASSERT_NE(startBattle(), nullptr);
    // Past the guided first battle, which holds skill 1 at level 1 whatever the bags say.
    Game::sharedGame()->GetDataCenter()->getBeginnerData()->SetBattleGuided();
    PersonalBaseData* base = Game::sharedGame()->GetDataCenter()->getPersonalBaseData();
    for (int bag = 0; bag < PersonalBaseInfo::SUPER_ITEMS; ++bag) {
        // Every bag is pushed to INT_MAX, so whichever bag gives skill 2 carries the top level.
        base->getSuperItemBagRef()[bag].m_nItemLevel = INT_MAX;
    }
    const std::map<int, int> skills = battle->ownedSuperSkills();
    ASSERT_FALSE(skills.empty()) << "the battle's content gives a super skill";
    const auto highest = skills.find(2);
    ASSERT_NE(highest, skills.end());
    ASSERT_EQ(highest->second, INT_MAX);
    battle->showAngerSelectUI(true);
    auto* group =
        dynamic_cast<engine::ui::TouchGroup*>(battle->getChildByTag(BattleScene::kTagHud));
    ASSERT_NE(group, nullptr);
    // Each picker button is named after its skill id and carries the skill's code as its tag.
    const std::string button = "Button_" + std::to_string(highest->first);
    engine::ui::Widget* picker = group->getWidgetByTag(BattleScene::kTagSuperSkillPicker);
    ASSERT_NE(picker, nullptr);
    engine::ui::Widget* shown = engine::ui::UIHelper::seekWidgetByName(picker, button.c_str());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getTag(), INT_MAX);
}

TEST_F(HudTest, TheBossRoundsKeepThreeStarsToTenTwoToTwentyAndOneAfter)
{
    ASSERT_NE(startBattle(), nullptr);
    ASSERT_NE(hud(), nullptr);
    auto shown = [&](const char* name) {
        engine::ui::Widget* widget = engine::ui::UIHelper::seekWidgetByName(hud(), name);
        return widget != nullptr && widget->isVisible();
    };
    EXPECT_FALSE(shown("layer_fightnum")) << "no count before the boss";
    struct Case {
        const char* name;
        int rounds;
        bool second;
        bool third;
    };
    // In the order a battle counts them: a star once lost stays lost.
    const std::vector<Case> cases = {{"boss entered", 0, true, true},
                                     {"ten", 10, true, true},
                                     {"eleven", 11, true, false},
                                     {"twenty", 20, true, false},
                                     {"twenty-one", 21, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Up to 10 rounds keeps stars 2 and 3. From 11 to 20 only star 2 stays. From 21 on neither
        // does.
        battle->m_nBossRound = c.rounds;
        battle->showBossBeHitCalc();
        EXPECT_TRUE(shown("layer_fightnum"));
        EXPECT_EQ(text(hud(), "lable_num"), std::to_string(c.rounds));
        EXPECT_EQ(shown("star_2_Copy0"), c.second);
        EXPECT_EQ(shown("star_3_Copy0"), c.third);
    }
}

TEST_F(HudTest, AFleeingBossRaisesTheFleeSign)
{
    ASSERT_NE(startBattle(), nullptr);
    engine::ui::Widget* sign = engine::ui::UIHelper::seekWidgetByName(hud(), "flee");
    ASSERT_NE(sign, nullptr);
    // The sign is hidden first so that showing it can only come from onBossFlee.
    sign->setVisible(false);  // as the art keeps it until then
    battle->onBossFlee(nullptr);
    EXPECT_TRUE(sign->isVisible());
}

TEST_F(HudTest, TickingAutomaticBattleInThePlayersTurnLaunchesHalfASecondLater)
{
    ASSERT_NE(startBattle(), nullptr);
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE, 600);
    ASSERT_EQ(battle->getNowBattleState(), BATTLE_STATE_CORPS_CAN_OPERATE);
    ASSERT_NE(battle->m_pAutoCheckBox, nullptr);
    battle->selectedAutoStateEvent(battle->m_pAutoCheckBox,
                                   engine::ui::CHECKBOX_STATE_EVENT_SELECTED);
    EXPECT_TRUE(battle->m_bAutoFight);
    EXPECT_TRUE(game->GetDataCenter()->getGameSettingData()->getAutoFight());
    // At 0.45 seconds the team is still operating; by 0.55 it is battling, so the launch falls
    // between the two, near half a second.
    run(0.45);
    EXPECT_EQ(battle->getNowBattleState(), BATTLE_STATE_CORPS_CAN_OPERATE);
    run(0.1);
    EXPECT_EQ(battle->getNowBattleState(), BATTLE_STATE_CORPS_BATTLING);
}

TEST_F(HudTest, TheRecoveryBetweenStepsGivesBackHalfThePoolAndPlaysTheHealOnTheDisplay)
{
    ASSERT_NE(startBattle(), nullptr);
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE, 600);
    ASSERT_NE(hud(), nullptr);
    ASSERT_FALSE(hudPlays("hp"));
    battle->m_nHP = 100;
    battle->setState(BATTLE_STATE_CORPS_HP_RECOVER);
    // Recovery adds half the 500 pool: 100 + 250 = 350, which the add bar shows as 70 percent.
    EXPECT_EQ(battle->m_nHP, 350);
    EXPECT_TRUE(hudPlays("hp"));
    EXPECT_EQ(bar("LoadingBar_hp1_add"), 70);
}

// Server-given HP bonuses may fill the pool to the top of the range: the recovery stops there.
TEST_F(HudTest, TheRecoveryOfAPoolAtTheTopOfTheRangeStopsThere)
{
    ASSERT_NE(startBattle(), nullptr);
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE, 600);
    battle->m_nMaxHP = INT_MAX;
    // Adding half of INT_MAX to INT_MAX - 10 would overflow int. The pool must stop at INT_MAX,
    // with the add bar at 100.
    battle->m_nHP = INT_MAX - 10;
    battle->setState(BATTLE_STATE_CORPS_HP_RECOVER);
    EXPECT_EQ(battle->m_nHP, INT_MAX);
    EXPECT_EQ(bar("LoadingBar_hp1_add"), 100);
}

TEST_F(HudTest, TheFightStartBannerRisesOverTheFieldAndABossStepShakesTheWindowFirst)
{
    ASSERT_NE(startBattle(), nullptr);
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE, 600);
    auto* banner = dynamic_cast<engine::extension::CCArmature*>(
        battle->getChildByTag(BattleScene::kTagBanner));
    ASSERT_NE(banner, nullptr) << "the enemies' entrance raises the banner";
    EXPECT_EQ(banner->getZOrder(), 11);
    const engine::CCSize window = engine::CCDirector::sharedDirector()->getWinSize();
    const engine::CCPoint onScreen = battle->convertToWorldSpace(banner->getPosition());
    // The banner's position is converted to world space, so it must sit at half the window's width
    // and three fifths of its height.
    EXPECT_NEAR(onScreen.x, window.width * 0.5f, 0.01f);
    EXPECT_NEAR(onScreen.y, window.height * 3 / 5, 0.01f);

    struct Case {
        const char* name;
        int stepKind;
        bool shakes;
    };
    // Only step kind 2 shakes the window; kind 0 leaves the battle's position untouched.
    const Case cases[] = {{"enemy step", 0, false}, {"boss step", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battle->m_nStepKind = c.stepKind;
        battle->onPlayFightStart(0);
        // Starting a new step replays the same armature, so the pointer under the banner tag does
        // not change.
        EXPECT_EQ(battle->getChildByTag(BattleScene::kTagBanner), banner)
            << "one banner serves every step";
        EXPECT_EQ(banner->getAnimation()->getCurrentMovementID(), "fightstart");
        // A single 1/30-second frame is enough for a boss step's shake to move the battle off the
        // origin.
        run(1.0 / 30);
        const engine::CCPoint at = battle->getPosition();
        EXPECT_EQ(at.x != 0 || at.y != 0, c.shakes);
        run(0.5);
        EXPECT_EQ(battle->getPosition().x, 0) << "the shake ends where it began";
        EXPECT_EQ(battle->getPosition().y, 0);
    }
}

TEST_F(HudTest, TheBiggestHitOfALaunchShowsOnTheHitsPanelAndHidesThreeSecondsLater)
{
    ASSERT_NE(startBattle(), nullptr);
    auto* group =
        dynamic_cast<engine::ui::TouchGroup*>(battle->getChildByTag(BattleScene::kTagHitsGroup));
    ASSERT_NE(group, nullptr);
    engine::ui::Widget* hits = group->getWidgetByTag(BattleScene::kTagHitsPanel);
    ASSERT_NE(hits, nullptr);
    EXPECT_FALSE(hits->isVisible());
    battle->m_nMaxHitDamage = 321;
    battle->onShowTopBehitNum(0);
    EXPECT_TRUE(hits->isVisible());
    EXPECT_EQ(text(hits, "num"), "321");
    // Showing the biggest hit resets it to 0, so the next launch starts its own maximum.
    EXPECT_EQ(battle->m_nMaxHitDamage, 0);
    // The panel must still show at 2.9 seconds and be hidden by 3.1, which puts the hide at about
    // three seconds.
    run(2.9);
    EXPECT_TRUE(hits->isVisible());
    run(0.2);
    EXPECT_FALSE(hits->isVisible());
}

TEST_F(HudTest, ADropThatReachesTheDisplayCountsOnTheDropCounters)
{
    ASSERT_NE(startBattle(), nullptr);
    EXPECT_EQ(text(hud(), "Label_gold"), "0");
    battle->m_nDropGold = 35;
    battle->m_nDropRareHeroCount = 1;
    // onDropDone carries the pending gold and rare-hero counts onto the display's counters.
    battle->onDropDone(nullptr);
    EXPECT_EQ(text(hud(), "Label_gold"), "35");
    EXPECT_EQ(text(hud(), "Label_hero_n"), "1");
}

TEST_F(HudTest, SnapshotOfTheHeadsUpDisplay)
{
    ASSERT_NE(startBattle(), nullptr);
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE, 600);
    battle->m_nHP = 250;
    battle->updateCorpsHPBar();
    // Waiting 0.6 seconds lets the bars settle on 250 before the frame is captured.
    run(0.6);
    testing_support::OffscreenGL* gl = testing_support::OffscreenGL::shared();
    const std::vector<testing_support::Pixel> shown = gl->readFrame();
    gl->saveFrame("battle_hud");
    hud()->setVisible(false);
    frame(kFrame);
    const std::vector<testing_support::Pixel> without = gl->readFrame();
    bool differs = false;
    // Only the red and green channels are compared, and the loop stops at the first pixel that
    // differs. Both frames are read from the same offscreen target.
    for (size_t i = 0; i < shown.size() && !differs; ++i) {
        differs = shown[i].r != without[i].r || shown[i].g != without[i].g;
    }
    EXPECT_TRUE(differs) << "the display is drawn over the field";
}

TEST_F(HudTest, HitNumbersCountUpFromHalfAndClimbFromTheOldNumber)
{
    ASSERT_NE(startBattle(), nullptr);
    UI_BehitNum* number = UI_BehitNum::create();
    ASSERT_NE(number, nullptr);
    battle->addChild(number);
    // A fresh number of 100 starts its count at 50 and must rise without ever going down.
    number->SetBehitNum(100);
    const std::vector<int> fresh = countUp(number);
    EXPECT_EQ(fresh.front(), 50) << "a fresh number starts at half";
    EXPECT_EQ(fresh.back(), 100);
    EXPECT_TRUE(std::is_sorted(fresh.begin(), fresh.end()));

    // A higher number climbs from the old 100 in steps of 3: 100, 103, up to 160, which is 20
    // steps and 21 values.
    number->ReSetBehitNum(160);
    std::vector<int> climb;
    for (int value = 100; value <= 160; value += 3) {
        climb.push_back(value);
    }
    EXPECT_EQ(countUp(number), climb) << "from the old number, 3 a step";
    EXPECT_EQ(text(number->getLayout(), "damage_num"), "160");

    // A lower number skips the count-up and shows at once.
    number->ReSetBehitNum(120);
    EXPECT_EQ(number->getShownNum(), 120) << "a lower number is shown at once";
}

// A hit worked out from a hero at a server's level may stand at the end of int's range: its
// count-up climbs to it without wrapping, fresh or from an old number.
TEST_F(HudTest, HitNumbersAtTheEndOfIntsRangeCountUpWithoutWrapping)
{
    ASSERT_NE(startBattle(), nullptr);
    UI_BehitNum* number = UI_BehitNum::create();
    ASSERT_NE(number, nullptr);
    battle->addChild(number);
    // Starting at half of INT_MAX must give a positive value, and the climb must reach INT_MAX
    // without wrapping negative.
    number->SetBehitNum(INT_MAX);
    const std::vector<int> fresh = countUp(number);
    EXPECT_GT(fresh.front(), 0);
    EXPECT_TRUE(std::is_sorted(fresh.begin(), fresh.end()));
    EXPECT_EQ(fresh.back(), INT_MAX);

    // The number is settled at 100 first, so the following climb starts from an old value far
    // below the end of the range.
    number->SetBehitNum(100);
    countUp(number);
    number->ReSetBehitNum(INT_MAX);
    const std::vector<int> climb = countUp(number);
    EXPECT_EQ(climb.front(), 100);
    EXPECT_TRUE(std::is_sorted(climb.begin(), climb.end()));
    EXPECT_EQ(climb.back(), INT_MAX);
    EXPECT_EQ(text(number->getLayout(), "damage_num"), std::to_string(INT_MAX));
}

}  // namespace

namespace {

// The battle's own team under the display: heads for the three heroes of the team.
class HeroHeadTest : public battletest::RealBattleTest {
protected:
    void CustomiseMore(tablefixture::TableTree& /*tree*/) override
    {
        contentkit::ContentFolder content{folder.Path()};
        ASSERT_TRUE(contentkit::WriteState(content, "battle"));
    }

    engine::ui::Widget* headButton(int slot)
    {
        const std::vector<engine::ui::Widget*>& heads = battle->getHeroHeads();
        // A slot past the heads, or an empty head, gives null.
        if (slot >= static_cast<int>(heads.size()) || heads[slot] == nullptr) {
            return nullptr;
        }
        // Button names count heads from 1, while slots count from 0.
        const std::string name = "button_head_" + std::to_string(slot + 1);
        return engine::ui::UIHelper::seekWidgetByName(heads[slot], name.c_str());
    }
};

TEST_F(HeroHeadTest, HoldingAHeadShowsTheHerosTipsAndReleasingHidesThemWithoutChoosingTheSkill)
{
    ASSERT_NE(startBattle(), nullptr);
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE, 900);
    ASSERT_EQ(battle->getNowBattleState(), BATTLE_STATE_CORPS_CAN_OPERATE);
    engine::ui::Widget* head = headButton(0);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getTag(), BattleScene::kTagFirstHeadButton);

    battle->buttonTouchedInHeroHead(head, engine::ui::TOUCH_EVENT_BEGAN);
    // No tips appear after 0.1 seconds of holding, but they do after 0.2, so the hold threshold
    // falls between the two.
    run(0.1);
    EXPECT_EQ(battle->getChildByTag(BattleScene::kTagHeroTips), nullptr) << "not yet held long";
    run(0.1);
    EXPECT_NE(battle->getChildByTag(BattleScene::kTagHeroTips), nullptr);
    battle->buttonTouchedInHeroHead(head, engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(battle->getChildByTag(BattleScene::kTagHeroTips), nullptr);
    // Releasing a held head hides the tips and must not choose the hero's active skill.
    EXPECT_FALSE(battle->m_bActiveSkillChosen);
}

TEST_F(HeroHeadTest, ContinueClosesThePauseMenuAndTheBattleGoesOnUnderAnOpenField)
{
    ASSERT_NE(startBattle(), nullptr);
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE, 900);
    ASSERT_EQ(battle->getNowBattleState(), BATTLE_STATE_CORPS_CAN_OPERATE);
    auto* group =
        dynamic_cast<engine::ui::TouchGroup*>(battle->getChildByTag(BattleScene::kTagHud));
    ASSERT_NE(group, nullptr);
    engine::ui::Widget* menuButton = engine::ui::UIHelper::seekWidgetByTag(
        group->getWidgetByTag(BattleScene::kTagHudLayout), BattleScene::kTagMenuButton);
    ASSERT_NE(menuButton, nullptr);

    // The two rounds check that the menu can be opened again after Continue has closed it.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        battle->buttonTouchedInHeroHead(menuButton, engine::ui::TOUCH_EVENT_ENDED);
        run(1);
        engine::ui::Widget* menu = group->getWidgetByTag(BattleScene::kTagPauseMenu);
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_TRUE(director->isPaused());
        EXPECT_FALSE(battle->isTouchEnabled());

        engine::ui::Widget* resume =
            engine::ui::UIHelper::seekWidgetByTag(menu, BattleScene::kTagContinue);
        ASSERT_NE(resume, nullptr);
        battle->buttonTouchedInHeroHead(resume, engine::ui::TOUCH_EVENT_ENDED);
        run(1);
        EXPECT_FALSE(menu->isVisible()) << "the menu stays over the field";
        EXPECT_FALSE(director->isPaused());
        EXPECT_TRUE(battle->isTouchEnabled());
        EXPECT_EQ(battle->getNowBattleState(), BATTLE_STATE_CORPS_CAN_OPERATE);
    }
}

TEST_F(HeroHeadTest, APickupReadyingEveryHeroShowsZeroOnEachHeadAndTheirReadyLooksInTurn)
{
    // A team of four that repeats hero 2001 still gets one head per member.
    team = {2001, 2002, 2003, 2001};
    ASSERT_NE(startBattle(), nullptr);
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE, 900);
    const std::vector<engine::ui::Widget*>& heads = battle->getHeroHeads();
    ASSERT_EQ(heads.size(), team.size());
    std::vector<engine::ui::Widget*> ready;
    for (engine::ui::Widget* head : heads) {
        ASSERT_NE(head, nullptr);
        ready.push_back(engine::ui::UIHelper::seekWidgetByName(head, "layer_ok"));
        ASSERT_NE(ready.back(), nullptr);
        ASSERT_FALSE(ready.back()->isVisible());
    }
    // The countdowns go one hero at a time, each announcing the heroes ready so far.
    battle->onAllCorpsDelActiveNum(99);
    // One second is sampled in 5 ms frames, and the first frame in which each head's ready look is
    // visible is recorded.
    constexpr float kStep = 0.005f;
    std::vector<float> shownAt(ready.size(), -1);
    for (int i = 1; i <= 200; ++i) {
        frame(kStep);
        for (size_t slot = 0; slot < ready.size(); ++slot) {
            if (shownAt[slot] < 0 && ready[slot]->isVisible()) {
                shownAt[slot] = i * kStep;
            }
        }
    }
    for (size_t slot = 0; slot < ready.size(); ++slot) {
        SCOPED_TRACE(slot);
        const std::string name = "skill_num_" + std::to_string(slot);
        auto* countdown = dynamic_cast<engine::ui::LabelAtlas*>(
            engine::ui::UIHelper::seekWidgetByName(heads[slot], name.c_str()));
        ASSERT_NE(countdown, nullptr);
        EXPECT_STREQ(countdown->getStringValue(), "0");
        ASSERT_GE(shownAt[slot], 0) << "never shown";
        if (slot > 0) {
            // Consecutive heads turn ready about 0.11 seconds apart, with one frame of tolerance.
            EXPECT_NEAR(shownAt[slot] - shownAt[slot - 1], 0.11f, kStep + 1e-4f);
        }
    }
}

}  // namespace

namespace {

// Effects only: the ones the battle asked for, in order.
class EffectLog : public GameSettingData::SoundOutput {
public:
    void playBackgroundMusic(const char* /*file*/, bool /*loop*/) override {}
    void stopBackgroundMusic() override {}
    unsigned int playEffect(const char* file, bool /*loop*/) override
    {
        played.push_back(file);
        // Effect ids count the effects played from 1, so an id is never 0.
        return static_cast<unsigned int>(played.size());
    }
    void stopEffect(unsigned int /*id*/) override {}
    void stopAllEffects() override {}
    void preloadEffect(const char* /*file*/) override {}
    void unloadEffect(const char* /*file*/) override {}

    std::vector<std::string> played;
};

// The long stage under the display: its boss opens the first of three steps and a second boss
// waits in the second.
class BossDisplayTest : public battletest::RealBattleTest {
protected:
    void CustomiseMore(tablefixture::TableTree& tree) override
    {
        contentkit::ContentFolder content{folder.Path()};
        ASSERT_TRUE(contentkit::WriteState(content, "battle"));
        tree.Table(TABLE_COPYSCENEENEMY)
            .Row(contentkit::StageEnemyRow({71, kLongStage, 1, 3001, 320, 700, 2}));
    }

    void TearDown() override
    {
        // The sound output is cleared before the base teardown because the EffectLog lives in the
        // test body and is already gone by then.
        game->GetDataCenter()->getGameSettingData()->setSoundOutput(nullptr);
        RealBattleTest::TearDown();
    }

    engine::ui::Widget* bossBar()
    {
        auto* group =
            dynamic_cast<engine::ui::TouchGroup*>(battle->getChildByTag(BattleScene::kTagHud));
        return group != nullptr ? group->getWidgetByTag(BattleScene::kTagBossBar) : nullptr;
    }

    engine::ui::Widget* bossWarning()
    {
        auto* group = dynamic_cast<engine::ui::TouchGroup*>(
            battle->getChildByTag(BattleScene::kTagBossWarning));
        // The warning's touch group and the widget inside it share the same tag.
        return group != nullptr ? group->getWidgetByTag(BattleScene::kTagBossWarning) : nullptr;
    }

    static engine::extension::ActionObject* timeline(engine::ui::Widget* root, const char* file,
                                                     const char* name)
    {
        if (root == nullptr || root->getWidgetActionManager() == nullptr) {
            return nullptr;
        }
        const std::string key = engine::extension::ActionManager::layoutKey(file);
        return root->getWidgetActionManager()->getActionByName(key.c_str(), name);
    }

    static bool playing(engine::ui::Widget* root, const char* file, const char* name)
    {
        engine::extension::ActionObject* action = timeline(root, file, name);
        return action != nullptr && action->isPlaying();
    }

    static bool shown(engine::ui::Widget* root, const char* name)
    {
        engine::ui::Widget* widget = engine::ui::UIHelper::seekWidgetByName(root, name);
        return widget != nullptr && widget->isVisible();
    }

    static int percent(engine::ui::Widget* root, const char* name)
    {
        auto* bar = dynamic_cast<engine::ui::LoadingBar*>(
            engine::ui::UIHelper::seekWidgetByName(root, name));
        return bar != nullptr ? bar->getPercent() : -1;
    }
};

TEST_F(BossDisplayTest, TheBossBarEntersWithTheBossAndRunsToItsHitPointsOverTheStepsStillToCome)
{
    ASSERT_NE(startBattle(kLongStage), nullptr);
    // An earlier boss took 125 of 500, leaving 375, which is why the top bar and the red and add
    // bars read 75.
    battle->setBossBattleHpPre(125);  // carried over from an earlier boss: 375 of 500 left
    untilEnemiesStand();
    engine::ui::Widget* bar = bossBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(playing(bar, "ui_zhandou_hp.ExportJson", "enter"));
    run(0.6);
    // Two steps still to come: the third bar on top, the second full beneath it.
    EXPECT_TRUE(shown(bar, "LoadingBar_hp_3"));
    EXPECT_EQ(percent(bar, "LoadingBar_hp_3"), 75);
    EXPECT_TRUE(shown(bar, "LoadingBar_hp_2"));
    EXPECT_EQ(percent(bar, "LoadingBar_hp_2"), 100);
    EXPECT_FALSE(shown(bar, "LoadingBar_hp_1"));
    EXPECT_FALSE(shown(bar, "LoadingBar_hp_4"));
    EXPECT_EQ(percent(bar, "LoadingBar_hp_red"), 75);
    EXPECT_EQ(percent(bar, "LoadingBar_hp_add"), 75);
    EXPECT_TRUE(shown(bar, "word_boss"));
    EXPECT_FALSE(shown(bar, "word_elite"));
}

TEST_F(BossDisplayTest, AHitOnTheBossRunsItsTopBarDownAndTheRedBarFollowsOnlyWhenItIsDone)
{
    ASSERT_NE(startBattle(kLongStage), nullptr);
    untilEnemiesStand();
    EnemyBall* boss = nullptr;
    // Slots 0 to 8 are scanned for the first enemy whose boss flag is 2.
    for (int index = 0; index <= 8 && boss == nullptr; ++index) {
        EnemyBall* candidate = enemy(index);
        boss = candidate != nullptr && candidate->getBossFlag() == 2 ? candidate : nullptr;
    }
    ASSERT_NE(boss, nullptr);
    engine::ui::Widget* bar = bossBar();
    ASSERT_NE(bar, nullptr);
    struct Case {
        const char* name;
        int hp;
        int top;
        int red;
    };
    // The boss has 500 and two steps still to come (the third bar on top); rows follow each other.
    const Case cases[] = {{"wounded", 250, 50, 100}, {"done", 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boss->sethp(c.hp);
        // The hit refreshes the bar from the boss's hp: 250 of 500 sets the top and add bars to
        // 50. The red bar stays at 100 until the hp reaches 0.
        battle->onEnemyBeHit(boss->getTag(), 10);
        EXPECT_EQ(percent(bar, "LoadingBar_hp_3"), c.top);
        EXPECT_EQ(percent(bar, "LoadingBar_hp_add"), c.top);
        EXPECT_EQ(percent(bar, "LoadingBar_hp_red"), c.red);
        EXPECT_EQ(percent(bar, "LoadingBar_hp_2"), 100);
    }
}

TEST_F(BossDisplayTest, TheTopBarCountsTheStepsLeftUpToFourAndAnEliteAlwaysHasOne)
{
    struct Case {
        const char* name;
        int flag;
        int step;
        int steps;
        int top;
    };
    const std::vector<Case> cases = {
        {"boss of the last step", 2, 3, 3, 1},    {"boss with one step to come", 2, 2, 3, 2},
        {"boss with three to come", 2, 1, 4, 4},  {"boss with five to come", 2, 1, 6, 4},
        {"elite with steps to come", 1, 1, 3, 1},
    };
    ASSERT_NE(startBattle(kLongStage), nullptr);
    untilEnemiesStand();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battle->m_nNowStep = c.step;
        battle->m_nTotalSteps = c.steps;
        EnemyBall* boss =
            EnemyBall::create(battle, 3001, 1, engine::CCPoint(320, 850), 1, "shapes/enemy.plist");
        ASSERT_NE(boss, nullptr);
        battle->addChild(boss, 5, 37);
        boss->setBossFlag(c.flag);
        battle->onBossEnter(boss);
        engine::ui::Widget* bar = bossBar();
        ASSERT_NE(bar, nullptr);
        for (int layer = 1; layer <= 4; ++layer) {
            const std::string name = "LoadingBar_hp_" + std::to_string(layer);
            // For a boss, the top layer is steps - step + 1, capped at 4; an elite's is always 1.
            // Only that layer and the one beneath it show. For example, step 1 of 6 gives min(6,
            // 4) = 4, showing layers 4 and 3.
            EXPECT_EQ(shown(bar, name.c_str()), layer == c.top || layer == c.top - 1) << name;
        }
        EXPECT_EQ(shown(bar, "word_elite"), c.flag == 1);
        // Each created boss is removed before the next case builds its own.
        boss->removeFromParentAndCleanup(true);
    }
}

TEST_F(BossDisplayTest, AFirstBossStepRaisesTheBannerShakesTheDisplayAndSoundsTheWarningOnce)
{
    EffectLog effects;
    ASSERT_NE(startBattle(kLongStage), nullptr);
    // Effects are routed into the log only after the battle has started, so the counts below cover
    // only what follows.
    game->GetDataCenter()->getGameSettingData()->setSoundOutput(&effects);
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE);
    ASSERT_EQ(bossWarning(), nullptr);
    engine::ui::Widget* panel =
        dynamic_cast<engine::ui::TouchGroup*>(battle->getChildByTag(BattleScene::kTagHud))
            ->getWidgetByTag(BattleScene::kTagHudLayout);
    ASSERT_NE(panel, nullptr);

    // Entering the next step of the long stage makes it a boss step (kind 2), which raises the
    // warning and starts the shake.
    battle->setState(BATTLE_STATE_ENTER_NEXT_STEP);
    ASSERT_EQ(battle->m_nStepKind, 2);
    engine::ui::Widget* warning = bossWarning();
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(battle->getChildByTag(BattleScene::kTagBossWarning)->getZOrder(), 20);
    EXPECT_TRUE(playing(warning, "ui_zhandou_boss.ExportJson", "enter"));
    EXPECT_TRUE(playing(panel, "ui_zhandou.ExportJson", "vibrate"));
    EXPECT_EQ(std::count(effects.played.begin(), effects.played.end(), "sound/bossjinggao.wav"), 1);
    // The shake goes on until the border opens on the next enemies.
    timeline(panel, "ui_zhandou.ExportJson", "vibrate")->setLoop(true);
    run(0.55);
    // By 0.55 seconds the warning has moved on to its bossapp timeline.
    EXPECT_TRUE(playing(warning, "ui_zhandou_boss.ExportJson", "bossapp"));
    run(1.7);
    EXPECT_EQ(bossWarning(), nullptr) << "the boss's own shake takes the banner away";
    runUntil(BATTLE_STATE_CORPS_READY);
    ASSERT_EQ(battle->getNowBattleState(), BATTLE_STATE_CORPS_READY);
    // The battle turns the forced loop off again once the next enemies are ready.
    EXPECT_FALSE(timeline(panel, "ui_zhandou.ExportJson", "vibrate")->getLoop());
    // The warning sound is still counted once, so it does not repeat during the step.
    EXPECT_EQ(std::count(effects.played.begin(), effects.played.end(), "sound/bossjinggao.wav"), 1);
}

}  // namespace
