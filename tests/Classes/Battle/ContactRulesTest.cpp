#include <gtest/gtest.h>

#include <climits>

#include "Classes/Battle/AdditionalBall.h"
#include "Classes/Battle/CollisionListener.h"
#include "Classes/Battle/DecelerationBall.h"
#include "Classes/Battle/SkillBall.h"
#include "Classes/Battle/SkillLogic.h"
#include "Classes/Battle/SpecialWall.h"
#include "tests/Classes/Battle/RealBattle.h"

using namespace battletest;

class ContactRulesTest : public RealBattleTest {
protected:
    void CustomiseMore(tablefixture::TableTree& tree) override
    {
        tree.Config().Set("physics", "speedmoment1", "0.05").Set("physics", "restitution", "0.8");
        // A pickup healing a tenth of the hero's hit points and taking a turn off its countdown.
        tree.Table(TABLE_ADDITIONAITEM).Row({{0, "710"}, {7, "0.1"}, {8, "1"}});
        // Friend skills firing one projectile straight up: a scatter and a ray.
        for (const auto& [id, code] : {std::pair{"511", "ssd"}, std::pair{"512", "sxd"}}) {
            tree.Table(TABLE_SKILLDATA)
                .Row(
                    {{0, id}, {17, code}, {19, "0"}, {20, "16"}, {22, "1"}, {30, "50"}, {32, "1"}});
        }
    }

    // The first hero launched straight up from the given point, in the battle phase.
    CorpsBall* launchedUpFrom(const engine::CCPoint& at)
    {
        if (startBattle() == nullptr) {
            return nullptr;
        }
        runUntil(BATTLE_STATE_CORPS_CAN_OPERATE);
        director->setProjection(engine::kCCDirectorProjection2D);
        CorpsBall* ball = hero(0);
        ball->setPosition(at);
        down(320, 600);
        up(320, 500);
        return battle->getNowBattleState() == BATTLE_STATE_CORPS_BATTLING ? ball : nullptr;
    }

    int damageEventsOn(int tag) const
    {
        int count = 0;
        for (const EventDefine& event : recorder.events) {
            count += event.index == EVENT_BATTLE_DAMAGE && event.nParam1 == tag ? 1 : 0;
        }
        return count;
    }
};

TEST_F(ContactRulesTest, ALaunchedHeroHitsAnEnemyOnceBouncesOffAndPausesThePhysics)
{
    team = {2002, 2001, 2003};  // a hero that bounces goes first
    CorpsBall* ball = launchedUpFrom(engine::CCPoint(450, 520));
    ASSERT_NE(ball, nullptr);
    bool paused = false;
    for (int i = 0; i < 30 && enemy(1)->gethp() == 500; ++i) {
        frame(kFrame);
    }
    paused = battle->isPhysicsPaused();
    EXPECT_LT(enemy(1)->gethp(), 500);
    EXPECT_TRUE(paused);
    run(0.3);
    EXPECT_LT(ball->getBody()->GetLinearVelocity().y, 0);  // resolved physically: it bounced
    EXPECT_EQ(damageEventsOn(31), 1);
    EXPECT_EQ(battle->m_nEnemyHitCount, 1);
}

TEST_F(ContactRulesTest, APiercingHeroPassesThroughTheEnemyItHits)
{
    CorpsBall* ball = launchedUpFrom(engine::CCPoint(450, 520));
    ASSERT_NE(ball, nullptr);
    ASSERT_EQ(ball->getCommonSkillType(), 1);  // hero 2001 pierces
    run(0.4);
    EXPECT_LT(enemy(1)->gethp(), 500);
    EXPECT_GT(ball->getPositionY(), 700);  // beyond the enemy
    EXPECT_EQ(damageEventsOn(31), 1);
}

TEST_F(ContactRulesTest, ADeadEnemyIsPassedThroughWithoutDamage)
{
    team = {2002, 2001, 2003};  // a hero that bounces goes first
    CorpsBall* ball = launchedUpFrom(engine::CCPoint(450, 520));
    ASSERT_NE(ball, nullptr);
    ASSERT_EQ(ball->getCommonSkillType(), 0);
    enemy(1)->sethp(0);
    run(0.25);
    EXPECT_GT(ball->getPositionY(), 700);
    EXPECT_EQ(damageEventsOn(31), 0);
}

TEST_F(ContactRulesTest, OutsideTheBattlePhaseHeroesAndEnemiesOnlyCollide)
{
    ASSERT_NE(startBattle(), nullptr);
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE);
    CorpsBall* ball = hero(1);
    ball->setPosition(engine::CCPoint(200, 560));
    ball->getBody()->SetLinearVelocity(b2Vec2(0, 20));
    run(0.3);
    EXPECT_EQ(enemy(0)->gethp(), 500);
    EXPECT_LT(ball->getBody()->GetLinearVelocity().y, 0.01f);
}

TEST_F(ContactRulesTest, AMovingHeroPushesARestingOneWithinBounds)
{
    ASSERT_NE(startBattle(), nullptr);
    frame(kFrame);
    struct Case {
        const char* name;
        float speed;
        float push;
    };
    const std::vector<Case> cases = {
        {"kept", 40, 12}, {"cut to 30", 150, 30}, {"raised to 10", 10, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero(0)->getBody()->SetLinearVelocity(b2Vec2(0, c.speed));
        const b2Vec2 push = CollisionListener::shovePush(hero(0), hero(1));
        EXPECT_NEAR(push.Length(), c.push, 1e-3);
        EXPECT_NEAR(push.x, 0, 1e-4);
    }
    // With its active skill the mover pushes at the touched hero's own speed, 30 degrees on.
    hero(0)->onActiveSkillAffact();
    hero(0)->getBody()->SetLinearVelocity(b2Vec2(10, 0));
    const b2Vec2 push = CollisionListener::shovePush(hero(0), hero(1));
    const float speed =
        hero(1)->getInitSpeed() + hero(1)->getSpeedBonus() + hero(1)->getenhancedSpeed();
    EXPECT_NEAR(push.Length(), speed, 1e-3);
    EXPECT_NEAR(std::atan2(push.y, push.x), 0.5235988f, 1e-4);
}

TEST_F(ContactRulesTest, ALaunchedHeroTouchingAnotherWakesItsFriendSkillsOnceATurn)
{
    CorpsBall* ball = launchedUpFrom(engine::CCPoint(380, 300));
    ASSERT_NE(ball, nullptr);
    hero(1)->setPosition(engine::CCPoint(380, 450));
    hero(2)->setPosition(engine::CCPoint(600, 300));
    frame(kFrame);
    run(0.2);
    // Hero 21 was pushed and started its friend skill 501.
    EXPECT_GT(hero(1)->getBody()->GetLinearVelocity().Length(), 0.1f);
    ASSERT_EQ(hero(1)->getSkillLogics().size(), 1u);
    EXPECT_EQ(hero(1)->getSkillLogics().begin()->second->getSkillId(), 501);
    EXPECT_EQ(battle->onCheckTriggerFriendSkill(21), 0);  // already noted this turn
}

TEST_F(ContactRulesTest, PickupsZonesAndWallsActOnTheHeroesCrossingThem)
{
    CorpsBall* ball = launchedUpFrom(engine::CCPoint(560, 300));
    ASSERT_NE(ball, nullptr);
    battle->m_nHP = 100;
    const int countdown = ball->getActiveSkillCountDown();
    AdditionalBall* pickup = battle->createAdditionalBall(710);
    ASSERT_NE(pickup, nullptr);
    pickup->setPosition(engine::CCPoint(560, 400));
    SpecialWall* wall = battle->createSpecialWall(1, engine::CCPoint(300, 600), -1);
    ASSERT_NE(wall, nullptr);
    run(0.3);
    EXPECT_EQ(battle->getAdditionalBallSize(), 0);
    EXPECT_EQ(ball->getActiveSkillCountDown(), countdown - 1);
    // Heal trunc(0.1 x (1000 + 5)), then the wall's 25.
    EXPECT_EQ(battle->m_nHP, 100 + 100 - 25);
    EXPECT_EQ(damageEventsOn(20), 1);
}

// A hero's HP bonus is the server's and may lie anywhere in 32 bits, and the pool it fills may
// stand at the top of the range: a pickup's heal and the pool stop at the nearer end.
TEST_F(ContactRulesTest, APickupHealsFromABonusAtTheEndsOfItsRangeWithoutWrapping)
{
    struct Case {
        const char* name;
        int bonus;
        int poolBefore;
        int poolAfter;
    };
    const std::vector<Case> cases = {
        // trunc(0.1 x (1000 + the lowest)) heals nothing.
        {"the lowest bonus", INT_MIN, 100, 100},
        {"the highest bonus on a nearly full pool", INT_MAX, INT_MAX - 10, INT_MAX},
    };
    ASSERT_NE(startBattle(), nullptr);
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero(0)->setenhancedHP(c.bonus);
        battle->m_nMaxHP = INT_MAX;
        battle->m_nHP = c.poolBefore;
        AdditionalBall* pickup = battle->createAdditionalBall(710);
        ASSERT_NE(pickup, nullptr);
        SkillTrigger::AdditionalBallTrigger(hero(0), pickup);
        EXPECT_EQ(battle->m_nHP, c.poolAfter);
    }
}

TEST_F(ContactRulesTest, ASlowingZoneSlowsTheHeroesThatAreNotImmune)
{
    CorpsBall* ball = launchedUpFrom(engine::CCPoint(60, 700));
    ASSERT_NE(ball, nullptr);
    CorpsBall* immune = hero(1);
    immune->setPosition(engine::CCPoint(60, 800));
    // Both start inside the zone of the enemy at (200, 700), radius 135; 25 m/s lies outside
    // the damping bands.
    for (CorpsBall* each : {ball, immune}) {
        each->getBody()->SetLinearVelocity(b2Vec2(25, 0));
        each->getBody()->SetLinearDamping(0);
    }
    run(0.1);
    EXPECT_NEAR(ball->getBody()->GetLinearVelocity().x, 12.5f, 0.5f);
    EXPECT_NEAR(immune->getBody()->GetLinearVelocity().x, 25, 0.5f);
}

TEST_F(ContactRulesTest, AHeroWithConsecutiveHitsReboundsIntoTheEnemyAndStopsAfterTheLast)
{
    team = {2002, 2001, 2003};
    CorpsBall* ball = launchedUpFrom(engine::CCPoint(450, 520));
    ASSERT_NE(ball, nullptr);
    ball->onActiveSkillAffact();  // skill 601: three hits in a row
    ASSERT_EQ(ball->getContinueStrikeCount(), 3);
    for (int i = 0; i < 240 && !ball->isContinueStrikeUsedUp(); ++i) {
        frame(kFrame);
    }
    EXPECT_TRUE(ball->isContinueStrikeUsedUp());
    EXPECT_EQ(ball->getContinueStrikeCount(), 0);
    frame(kFrame);
    EXPECT_FLOAT_EQ(ball->getBody()->GetLinearVelocity().Length(), 0);  // stopped at the enemy
    run(0.3);  // and stays stopped: the last hit's rebound does not carry it off again
    EXPECT_FLOAT_EQ(ball->getBody()->GetLinearVelocity().Length(), 0);
    EXPECT_EQ(damageEventsOn(31), 3);
}

TEST_F(ContactRulesTest, AFriendSkillsProjectileHurtsTheEnemyItMeetsAndPassesItsOwnSide)
{
    ASSERT_NE(startBattle(), nullptr);
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE);
    // The caster below the enemy, another hero between them.
    hero(1)->setPosition(engine::CCPoint(450, 420));
    hero(2)->setPosition(engine::CCPoint(450, 540));
    frame(kFrame);
    struct Case {
        const char* name;
        int skillId;
        bool passesThrough;
    };
    const std::vector<Case> cases = {{"scatter ball", 511, false}, {"ray", 512, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.events.clear();
        const int enemyHP = enemy(1)->gethp();
        const int heroesHP = battle->m_nHP;
        hero(1)->SendFriendSkill(c.skillId, 1);
        int projectile = -1;
        for (int i = 0; i < 60 && damageEventsOn(31) == 0; ++i) {
            frame(kFrame);
            for (int tag = 100; tag < 110 && projectile < 0; ++tag) {
                projectile = dynamic_cast<SkillBall*>(battle->getChildByTag(tag)) ? tag : -1;
            }
        }
        ASSERT_GE(projectile, 0);
        EXPECT_EQ(damageEventsOn(31), 1);
        EXPECT_LT(enemy(1)->gethp(), enemyHP);
        EXPECT_EQ(damageEventsOn(22), 0);  // no friendly fire on the hero in its way
        EXPECT_EQ(battle->m_nHP, heroesHP);
        frame(kFrame);
        EXPECT_EQ(battle->getChildByTag(projectile) != nullptr, c.passesThrough);
    }
}
