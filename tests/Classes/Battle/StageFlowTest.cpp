// The battle's phases as the player sees them on the kit's content: the map and the border of
// the stage, the guided battle's intro, automatic battle turn by turn, the hits panel, the
// banners and heads, and the heal.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/Battle/SkillLogic.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/GameSettingData.h"
#include "engine/CCDirector.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/GUI/CheckBox.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "tests/Classes/Battle/RealBattle.h"
#include "tests/support/OffscreenGL.h"
#include "tests/support/content/ContentKit.h"

namespace {

using battletest::RealBattleTest;
using engine::extension::CCArmature;
using engine::ui::Widget;

// The music and effects the battle asked for, in order.
class SoundLog : public GameSettingData::SoundOutput {
public:
    // Each request is logged as the file plus " looping" or " once", so a test can compare whole
    // strings and tell the stage's looped track from a one-shot intro track.
    void playBackgroundMusic(const char* file, bool loop) override
    {
        music.push_back(std::string(file) + (loop ? " looping" : " once"));
    }
    void stopBackgroundMusic() override {}
    // Every effect is logged in request order, and the returned id is the new log size, so the ids
    // run 1, 2, 3 and so on. The stop and preload calls do nothing, so nothing already requested
    // is ever dropped from the log.
    unsigned int playEffect(const char* file, bool /*loop*/) override
    {
        effects.push_back(file);
        return static_cast<unsigned int>(effects.size());
    }
    void stopEffect(unsigned int /*id*/) override {}
    void stopAllEffects() override {}
    void preloadEffect(const char* /*file*/) override {}
    void unloadEffect(const char* /*file*/) override {}

    // Counts exact path matches, so a test can check one collision sound per hit, for example 1
    // after the first hit and 2 after the second.
    int count(const std::string& effect) const
    {
        return static_cast<int>(std::count(effects.begin(), effects.end(), effect));
    }

    // Kept in call order; Prepare empties it for the guided battle, so the first entry is whatever
    // the intro asked for.
    std::vector<std::string> music;
    std::vector<std::string> effects;
};

// Runs the real battle on the kit's content: the map, the border, the guided intro and the stage
// music. Its helpers reach the HUD, the hits panel, timelines and armatures by the scene's tags,
// so each test can check what a player would see.
class StageFlowTest : public RealBattleTest {
protected:
    // Two steps on the kit's map and border, with its own music.
    static constexpr int kLookStage = 10103;

    // ASSERT_TRUE returns from this void function on failure, so a content file that fails to
    // write stops the setup before any table row is added. The two enemy rows differ only in their
    // third field, 0 and 1, so each step of kLookStage has one enemy.
    void CustomiseMore(tablefixture::TableTree& tree) override
    {
        contentkit::ContentFolder content{folder.Path()};
        ASSERT_TRUE(contentkit::WriteState(content, "battle"));
        ASSERT_TRUE(contentkit::WriteStageLook(content));
        ASSERT_TRUE(contentkit::WriteGuidedIntro(content));
        contentkit::Cells stage = contentkit::StageLook();
        stage.insert({{0, std::to_string(kLookStage)}, {7, "sound/stage.wav"}, {17, "2"}});
        tree.Table(TABLE_COPYSCENEITEM).Row(stage);
        tree.Table(TABLE_COPYSCENEENEMY)
            .Row(contentkit::StageEnemyRow({80, kLookStage, 0, 3002, 320, 700}))
            .Row(contentkit::StageEnemyRow({81, kLookStage, 1, 3002, 320, 700}));
        // The guided battle's team.
        tree.Config()
            .Set("beginner", "fake_hero1", "2001")
            .Set("beginner", "fake_hero2", "2002")
            .Set("beginner", "fake_hero3", "-1")
            .Set("beginner", "fake_hero4", "-1");
    }

    void SetUp() override
    {
        RealBattleTest::SetUp();
        // The log is installed only after the base SetUp, and TearDown detaches it before the base
        // TearDown runs, so the settings never point at this fixture's member outside the test.
        settings()->setSoundOutput(&sounds);
    }

    void TearDown() override
    {
        settings()->setSoundOutput(nullptr);
        RealBattleTest::TearDown();
    }

    void Prepare(battletest::TestBattle& fight) override
    {
        // The base preparation runs first, and the guided flags are then set on top of it.
        RealBattleTest::Prepare(fight);
        if (guided) {
            // Read before the first frame, which leaves state 0 for the intro.
            fight.guided = fight.m_bBattleGuiding = true;
            // Anything requested during preparation is dropped, so the guided test's exact
            // comparison sees only the intro's track.
            sounds.music.clear();
        }
    }

    GameSettingData* settings() { return game->GetDataCenter()->getGameSettingData(); }

    engine::ui::TouchGroup* hudGroup()
    {
        // dynamic_cast yields null when the tagged child is not a TouchGroup.
        return dynamic_cast<engine::ui::TouchGroup*>(battle->getChildByTag(BattleScene::kTagHud));
    }
    Widget* hud() { return hudGroup()->getWidgetByTag(BattleScene::kTagHudLayout); }
    Widget* hitsPanel()
    {
        auto* group = dynamic_cast<engine::ui::TouchGroup*>(
            battle->getChildByTag(BattleScene::kTagHitsGroup));
        // Returns null when there is no hits group, so a test can ASSERT_NE on it instead of
        // dereferencing a missing widget.
        return group != nullptr ? group->getWidgetByTag(BattleScene::kTagHitsPanel) : nullptr;
    }
    static bool plays(Widget* root, const char* name)
    {
        // False when the named timeline is missing as well as when it is stopped, so a wrong name
        // fails the check instead of crashing.
        engine::extension::ActionObject* timeline = FindTimeline(root, name);
        return timeline != nullptr && timeline->isPlaying();
    }
    std::string movementOf(int tag)
    {
        auto* armature = dynamic_cast<CCArmature*>(battle->getChildByTag(tag));
        // "none" is returned when no armature has the tag, so the string comparison fails with a
        // readable value.
        return armature != nullptr ? armature->getAnimation()->getCurrentMovementID() : "none";
    }

    // Whether hiding the node changes the frame.
    bool drawn(engine::CCNode* node)
    {
        // Three frames are rendered: shown, hidden, then shown again. The last frame restores the
        // scene, so later checks and saved frames still include the node.
        testing_support::OffscreenGL* gl = testing_support::OffscreenGL::shared();
        frame(kFrame);
        const std::vector<testing_support::Pixel> shown = gl->readFrame();
        node->setVisible(false);
        frame(kFrame);
        const std::vector<testing_support::Pixel> hidden = gl->readFrame();
        node->setVisible(true);
        frame(kFrame);
        // Only red, green and blue are compared, so a change in alpha alone counts as not drawn.
        // The loop returns at the first differing pixel.
        for (size_t i = 0; i < shown.size(); ++i) {
            if (shown[i].r != hidden[i].r || shown[i].g != hidden[i].g ||
                shown[i].b != hidden[i].b) {
                return true;
            }
        }
        return false;
    }

    SoundLog sounds;
    // Prepare reads this flag, so a test must set it before startBattle.
    bool guided = false;
};

TEST_F(StageFlowTest, TheStagesMapScrollsInUnderTheBorderWhichQuitsWhenTheStepIsCleared)
{
    ASSERT_NE(startBattle(kLookStage), nullptr);
    runUntil(BATTLE_STATE_OPEN_MAP_BORDER);
    EXPECT_EQ(movementOf(BattleScene::kTagBorder), "enter");
    runUntil(BATTLE_STATE_CORPS_READY);
    engine::CCNode* map = battle->getChildByTag(BattleScene::kTagMapBase);
    ASSERT_TRUE(dynamic_cast<engine::ui::TouchGroup*>(map) != nullptr);
    ASSERT_NE(map->getChildByTag(BattleScene::kTagMapBase), nullptr) << "the stage's scene";
    // Each step scrolls the map down by one band of 640: -640 after the first opening and -1280
    // after the next.
    EXPECT_EQ(map->getPositionY(), -640) << "scrolled in by one band as the map opened";
    auto* border = dynamic_cast<CCArmature*>(battle->getChildByTag(BattleScene::kTagBorder));
    ASSERT_NE(border, nullptr);
    // The border sits at z 1, above the map.
    EXPECT_EQ(border->getZOrder(), 1);
    run(0.6);
    EXPECT_TRUE(drawn(map)) << "the map is drawn under the field";
    EXPECT_TRUE(drawn(border)) << "the border is drawn around the field";
    testing_support::OffscreenGL::shared()->saveFrame("battle_map");

    // The step is closed by setting the state directly instead of clearing enemies. The border
    // must switch to "quit" at once, and the same armature must play "enter" again when the next
    // opening is reached.
    battle->setState(BATTLE_STATE_CLOSE_MAP_BORDER);
    EXPECT_EQ(movementOf(BattleScene::kTagBorder), "quit");
    runUntil(BATTLE_STATE_OPEN_MAP_BORDER);
    EXPECT_EQ(battle->getChildByTag(BattleScene::kTagBorder), border) << "one border, reused";
    EXPECT_EQ(movementOf(BattleScene::kTagBorder), "enter");
    EXPECT_EQ(map->getPositionY(), -1280) << "the next step scrolled in";
}

TEST_F(StageFlowTest, TheGuidedBattleOpensWithItsCartoonThenTheStageMusicAndItsPrompts)
{
    // Set before startBattle because Prepare reads it.
    guided = true;
    ASSERT_NE(startBattle(kLookStage), nullptr);
    // A single frame is enough to move from state 0 into the cartoon state.
    frame(kFrame);
    ASSERT_EQ(battle->getNowBattleState(), BATTLE_STATE_PLAY_BEGINNER_CG);
    Widget* intro = hudGroup()->getWidgetByTag(BattleScene::kTagGuidedIntro);
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->getZOrder(), 1000);
    // Only the intro's one-shot track is logged; the stage music has not been requested yet.
    EXPECT_EQ(sounds.music, std::vector<std::string>{"sound/piantou1.wav once"});
    run(0.1);
    intro = hudGroup()->getWidgetByTag(BattleScene::kTagGuidedIntro);
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(plays(intro, "anim_01")) << "the first page plays";
    testing_support::OffscreenGL::shared()->saveFrame("battle_guided_intro");

    // The skip and the last page's end both arrive; the map opens once.
    auto* skip = FindWidget<Widget>(intro, "layer_skip");
    ASSERT_NE(skip, nullptr);
    // The skip is sent as an ended touch. The following second of run time lets the last page
    // finish as well, so both routes to the map occur. The state log must hold
    // BATTLE_STATE_OPEN_MAP exactly once, and the intro widget must be gone.
    battle->onBeginnerCGSkip(skip, engine::ui::TOUCH_EVENT_ENDED);
    run(1.0);
    EXPECT_EQ(battle->getNowBattleState(), BATTLE_STATE_OPEN_MAP);
    EXPECT_EQ(hudGroup()->getWidgetByTag(BattleScene::kTagGuidedIntro), nullptr);
    EXPECT_EQ(sounds.music.back(), "sound/stage.wav looping");
    EXPECT_EQ(std::count(battle->states.begin(), battle->states.end(), BATTLE_STATE_OPEN_MAP), 1);

    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE);
    EXPECT_EQ(battle->m_nGuideStep, 1) << "the first hero's first turn shows the first lesson";

    // Entering the second step fills the gauge to teach the super skills.
    battle->setHasSuperSkills(true);
    // Super skills are switched on before the step change, so the gauge can be filled to kMaxAnger
    // within the 2.9 s of run time.
    battle->setState(BATTLE_STATE_ENTER_NEXT_STEP);
    run(2.9);
    EXPECT_EQ(battle->m_nNowStep, 2);
    EXPECT_EQ(battle->m_nAnger, BattleScene::kMaxAnger);
}

TEST_F(StageFlowTest, AutomaticBattleIsReadFromItsBoxAtEveryTurnAndPressesAReadyHead)
{
    // Set in the stored settings before startBattle; the battle then reflects it in m_bAutoFight
    // and the check box.
    settings()->setAutoFight(true);
    ASSERT_NE(startBattle(kLookStage), nullptr);
    runUntil(BATTLE_STATE_CORPS_READY);
    ASSERT_NE(battle->m_pAutoCheckBox, nullptr);
    ASSERT_TRUE(battle->m_bAutoFight);
    // A hero whose active skill is ready has it pressed, as a tap on its head would.
    hero(0)->onSubActiveSkillCountDown(99);
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE);
    EXPECT_TRUE(battle->m_bActiveSkillChosen);
    runUntil(BATTLE_STATE_ACTIVE_SKILL_PLAYING, 60);
    EXPECT_EQ(battle->getNowBattleState(), BATTLE_STATE_ACTIVE_SKILL_PLAYING);

    // Unticked during a turn: the next hero is the player's.
    battle->m_pAutoCheckBox->setSelectedState(false);
    runUntil(BATTLE_STATE_CORPS_READY);
    EXPECT_FALSE(battle->m_bAutoFight);
    EXPECT_FALSE(settings()->getAutoFight());
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE);
    // Two seconds at the operate state with no state change show that the battle does not launch a
    // hero once automatic play is off.
    run(2.0);
    EXPECT_EQ(battle->getNowBattleState(), BATTLE_STATE_CORPS_CAN_OPERATE) << "no launch by itself";
}

TEST_F(StageFlowTest, EveryHitOnAnEnemyCountsOnTheHitsPanelUntilFiveSecondsAfterTheLast)
{
    ASSERT_NE(startBattle(kLookStage), nullptr);
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE);
    Widget* hits = hitsPanel();
    ASSERT_NE(hits, nullptr);
    // A hero's ordinary hit is the common logic acting as skill 1.
    hero(0)->SendCommonSkill(0, enemy(0), false);
    ASSERT_FALSE(hero(0)->getSkillLogics().empty());
    EXPECT_EQ(hero(0)->getSkillLogics().rbegin()->second->getSkillId(), SkillLogic::kOwnSkillId);
    frame(kFrame);  // the damage event is delivered
    EXPECT_TRUE(hits->isVisible());
    EXPECT_TRUE(plays(hits, "hits"));
    EXPECT_EQ(sounds.count("sound/pengzhuang.wav"), 1);
    // The panel is still up 4 s after the first hit. The damage event is then fired directly to
    // act as a second hit, which must play "hit_1", show 2 and log a second collision sound.
    run(4.0);
    game->TransformEvent(EVENT_BATTLE_DAMAGE, 30, 5, 0);
    frame(kFrame);
    EXPECT_TRUE(plays(hits, "hit_1")) << "a hit while shown";
    auto* count = FindWidget<engine::ui::LabelAtlas>(hits, "damage_num_1");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(std::string(count->getStringValue()), "2");
    EXPECT_EQ(sounds.count("sound/pengzhuang.wav"), 2);
    // Timing from the second hit: 4.5 s later the panel is still visible, although 8.5 s have
    // passed since the first hit. After 0.6 s more, 5.1 s since the last hit, it hides.
    run(4.5);
    EXPECT_TRUE(hits->isVisible()) << "five seconds from the last hit, not the first";
    run(0.6);
    EXPECT_FALSE(hits->isVisible());
}

TEST_F(StageFlowTest, TheBannersMarkTheRoundsAndTheCurrentHeadRisesForItsTurnOnly)
{
    ASSERT_NE(startBattle(kLookStage), nullptr);
    runUntil(BATTLE_STATE_OPEN_MAP);
    EXPECT_TRUE(plays(hud(), "enter"));
    // The HUD's "enter" timeline and its sound start when the map opens.
    EXPECT_EQ(sounds.count("sound/jiaobu.wav"), 1);
    runUntil(BATTLE_STATE_CORPS_READY);
    EXPECT_EQ(movementOf(BattleScene::kTagBanner), "fightround");
    const std::vector<Widget*>& heads = battle->getHeroHeads();
    ASSERT_GE(heads.size(), 2u);
    // The second head's z order is the resting value; the current head sits exactly one above it.
    const int before = heads[1]->getZOrder();
    EXPECT_EQ(heads[0]->getZOrder(), before + 1) << "the current hero's head is on top";

    // A turn that ends through an active skill after the move passes the turn's end twice;
    // the biggest hit shows after the skill's state too.
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE);
    // The biggest hit is set before the active skill state is entered. It must appear in the hits
    // panel's "num" label once the next hero is ready, even though the turn's end is passed twice.
    battle->m_nMaxHitDamage = 321;
    battle->updateCorpsActiveSkillNums();
    battle->setState(BATTLE_STATE_ACTIVE_SKILL);
    // The z order equals the resting value, not one below it, which shows that the second pass
    // does not lower the head again.
    EXPECT_EQ(heads[0]->getZOrder(), before) << "lowered once";
    runUntil(BATTLE_STATE_CORPS_READY, 600);
    auto* biggest = FindWidget<engine::ui::LabelAtlas>(hitsPanel(), "num");
    ASSERT_NE(biggest, nullptr);
    EXPECT_EQ(std::string(biggest->getStringValue()), "321");
    // The second hero's head is the one raised for the new turn.
    EXPECT_EQ(heads[1]->getZOrder(), before + 1);

    battle->setState(BATTLE_STATE_ENEMY_READY);
    EXPECT_EQ(movementOf(BattleScene::kTagBanner), "enemyround");

    // With HP set to 1, a heal of 10 must play the HUD's "hp" timeline.
    battle->m_nHP = 1;
    battle->onRecoverCorpsHP(10);
    EXPECT_TRUE(plays(hud(), "hp"));
}

}  // namespace
