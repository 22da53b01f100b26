/*
 * Runs the real battle through RealBattleTest and checks how the scene reacts to combat events:
 * dying enemies adding their stage drops to the gains, the team pool's bounds and loss, boss
 * rounds, and hit effects leaving the field. The fixture's dropsOf replaces the stage data with
 * one whose drops are keyed by enemy serial, so each case chooses what enemies 30 and 31 leave
 * behind. HitEffectsTest also writes the battle state content, so the effects are real armatures,
 * and counts them by name on the battle layer and its HUD.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <utility>

#include "Classes/Battle/CorpsBall.h"
#include "Classes/data/CopySceneData.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "tests/Classes/Battle/RealBattle.h"
#include "tests/support/content/ContentKit.h"

using namespace battletest;

class CombatEventsTest : public RealBattleTest {
protected:
    // The stage's drops by enemy serial number: (kind, value).
    void dropsOf(const std::map<int, std::pair<int, int>>& drops)
    {
        // A fresh COPYSCENE_DATA holding only the stage id and the drops replaces the earlier one,
        // so drops from one case never carry into the next.
        COPYSCENE_DATA stage;
        stage.m_nStageId = kStage;
        for (const auto& drop : drops) {
            DROP_ITEM_DEFINE item;
            item.m_nKind = drop.second.first;
            item.m_nId = drop.second.second;
            stage.m_mapDrops[drop.first] = item;
        }
        game->GetDataCenter()->getCopysceneData()->setCopysceneData(stage);
    }
};

TEST_F(CombatEventsTest, DyingEnemiesAddTheirDropsToTheBattlesGains)
{
    struct Case {
        const char* name;
        std::map<int, std::pair<int, int>> drops;
        int gold, items, heroes, rareHeroes;
    };
    // Enemies 30 and 31 carry serials 12 and 57. Kind 3 adds gold, kinds 1 and 2 each count an
    // item, kind 0 with id 2001 counts a rare hero, and kind 9 counts nothing.
    const std::vector<Case> cases = {
        {"two gold drops", {{12, {3, 50}}, {57, {3, 70}}}, 120, 0, 0, 0},
        {"a treasure and a part", {{12, {1, 7}}, {57, {2, 9}}}, 0, 2, 0, 0},
        {"a rare hero and an unknown kind", {{12, {0, 2001}}, {57, {9, 1}}}, 0, 0, 0, 1},
        {"no drop for these enemies", {{99, {3, 50}}}, 0, 0, 0, 0},
        // A gold drop is the server's and may lie anywhere in 32 bits: the sum stops at the end.
        {"the lowest gold twice", {{12, {3, INT_MIN}}, {57, {3, INT_MIN}}}, INT_MIN, 0, 0, 0},
        {"the highest gold twice", {{12, {3, INT_MAX}}, {57, {3, INT_MAX}}}, INT_MAX, 0, 0, 0},
    };
    ASSERT_NE(startBattle(), nullptr);
    untilEnemiesStand();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dropsOf(c.drops);
        // The gains are zeroed for each case, so only this case's two deaths count.
        battle->m_nDropGold = battle->m_nDropItemCount = 0;
        battle->m_nDropHeroCount = battle->m_nDropRareHeroCount = 0;
        battle->onEnemyDead(30);
        battle->onEnemyDead(31);
        EXPECT_EQ(battle->m_nDropGold, c.gold);
        EXPECT_EQ(battle->m_nDropItemCount, c.items);
        EXPECT_EQ(battle->m_nDropHeroCount, c.heroes);
        EXPECT_EQ(battle->m_nDropRareHeroCount, c.rareHeroes);
    }
    battle->onEnemyDead(25);  // not an enemy: nothing
}

TEST_F(CombatEventsTest, ThePoolNeverLeavesItsBoundsAndAnEmptyPoolLosesAtTheNextCheck)
{
    ASSERT_NE(startBattle(), nullptr);
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE);
    const int full = battle->m_nMaxHP;
    // At a full pool, a recovery stays capped at m_nMaxHP.
    battle->onRecoverCorpsHP(50);
    EXPECT_EQ(battle->m_nHP, full);
    // Damage of the maximum plus 500 stops the pool at 0.
    game->TransformEvent(EVENT_BATTLE_DAMAGE, 21, full + 500, 0);
    frame(kFrame);
    EXPECT_EQ(battle->m_nHP, 0);
    battle->onRecoverCorpsHP(0);
    battle->onRecoverCorpsHP(-5);
    EXPECT_EQ(battle->m_nHP, 0);
    // With the pool at 0, the check moves to the result as a loss.
    battle->CheckStateWhenRemoveEnemy();
    EXPECT_EQ(battle->getNowBattleState(), BATTLE_STATE_CALC_RESULE);
    EXPECT_FALSE(battle->m_bWin);
}

TEST_F(CombatEventsTest, AnEliteDoesNotStartTheBossRoundsAndTheStageBossDoes)
{
    ASSERT_NE(startBattle(), nullptr);
    untilEnemiesStand();
    // -1 means no boss rounds are being counted yet.
    EXPECT_EQ(battle->getBossRound(), -1);
    EnemyBall* elite =
        EnemyBall::create(battle, 3001, 1, engine::CCPoint(320, 800), 1, "shapes/enemy.plist");
    battle->addChild(elite, 5, 35);
    // Flag 1 leaves the rounds unstarted, while the flag 2 boss below starts them at 0.
    elite->setBossFlag(1);
    battle->onBossEnter(elite);
    EXPECT_EQ(battle->getBossRound(), -1);
    EnemyBall* boss =
        EnemyBall::create(battle, 3001, 1, engine::CCPoint(320, 850), 1, "shapes/enemy.plist");
    battle->addChild(boss, 5, 36);
    boss->setBossFlag(2);
    battle->onBossEnter(boss);
    EXPECT_EQ(battle->getBossRound(), 0);
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE);
    // A drag from (320, 600) to (320, 700) launches the hero once.
    down(320, 600);
    up(320, 700);
    EXPECT_EQ(battle->getBossRound(), 1);  // one launch since the boss entered
}

namespace {

// The battle on the battle state's content, so that its effects are real armatures.
class HitEffectsTest : public CombatEventsTest {
protected:
    void CustomiseMore(tablefixture::TableTree& /*tree*/) override
    {
        contentkit::ContentFolder content{folder.Path()};
        ASSERT_TRUE(contentkit::WriteState(content, "battle"));
    }

    // Armatures of the name on the battle layer and in its display.
    int shown(const std::string& name)
    {
        int count = 0;
        // Searches the battle layer and, when present, the HUD child, and skips a missing parent
        // or one with no children.
        for (engine::CCNode* parent :
             {static_cast<engine::CCNode*>(battle), battle->getChildByTag(BattleScene::kTagHud)}) {
            if (parent == nullptr || parent->getChildren() == nullptr) {
                continue;
            }
            engine::CCArray* children = parent->getChildren();
            for (unsigned int i = 0; i < children->count(); ++i) {
                auto* armature =
                    dynamic_cast<engine::extension::CCArmature*>(children->objectAtIndex(i));
                // Only direct children are counted, so an armature nested deeper is not seen.
                count += armature != nullptr && armature->getName() == name ? 1 : 0;
            }
        }
        return count;
    }
};

}  // namespace

TEST_F(HitEffectsTest, HitFlashesWallHitsAndDropBurstsLeaveTheFieldWhenTheirMovementEnds)
{
    ASSERT_NE(startBattle(), nullptr);
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE, 900);
    auto* hero = dynamic_cast<CorpsBall*>(battle->getChildByTag(BattleScene::kTagFirstHero));
    ASSERT_NE(hero, nullptr);
    std::map<int, std::pair<int, int>> goldFromEveryone;
    // Gold is set for serials 0 to 199, so the first enemy drops something whatever its serial is.
    for (int serial = 0; serial < 200; ++serial) {
        goldFromEveryone[serial] = {3, 50};
    }
    dropsOf(goldFromEveryone);
    battle->onEnemyDead(BattleScene::kTagFirstEnemy);
    // The death plays exactly one drop burst.
    EXPECT_EQ(shown("anim_itemdrop"), 1);
    // Each of the three rounds plays a wall hit at a new height, a hero hit on an enemy, and a
    // once-playing keyhit armature.
    for (int i = 0; i < 3; ++i) {
        battle->onCorpsBallHitWall(hero, engine::CCPoint(30, 400 + 20 * i));
        battle->onPyciscCorpsHitEnemy(hero, b2Vec2(1, 2));
        battle->onAddArmatureOncePlay("effects/keyhit_bhit01.ExportJson", "keyhit_bhit01",
                                      b2Vec2(320, 500), "");
    }
    EXPECT_EQ(shown("anim_sill_hit_wall"), 3);
    // The hit flash's armature depends on the hero's common skill type: 1 picks the through flash,
    // and any other value picks the reflex one.
    const std::string flash =
        hero->getCommonSkillType() == 1 ? "skill_through_bhit01" : "skill_reflex_bhit01";
    EXPECT_EQ(shown(flash), 3);
    EXPECT_EQ(shown("keyhit_bhit01"), 3);
    // After two seconds, every effect must have finished its movement and left the field.
    run(2);
    EXPECT_EQ(shown("anim_sill_hit_wall"), 0);
    EXPECT_EQ(shown(flash), 0);
    EXPECT_EQ(shown("keyhit_bhit01"), 0);
    EXPECT_EQ(shown("anim_itemdrop"), 0);
}
