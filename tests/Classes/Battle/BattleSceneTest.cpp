/*
 * Drives a battle through the BattleHarness fixture and checks the scene's physics and bookkeeping
 * one rule at a time: the wall edges, the fixed physics step, hit pauses, how nodes follow their
 * Box2D bodies, hit-point and anger bounds, pushes, queued friend skills, damage and hit-number
 * events, and tag lookups. Each scene test starts the battle with startBattle, advances it with
 * frame or run, and reads state back through accessors or public members. Two closing suites use
 * no scene: one compares BattleRandom with the C library's srand and rand, and the other checks
 * that battlephysics holds back a body's destruction asked for inside a world step until the step
 * ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "Classes/Battle/BattleRandom.h"
#include "Classes/Battle/PhysicsAdapter.h"
#include "Classes/Battle/SkillLogic.h"
#include "Classes/Battle/UI/UI_BehitNum.h"
#include "tests/Classes/Battle/BattleHarness.h"
#include "tests/support/content/ContentKit.h"

using namespace battletest;

namespace {

// The body of the battle's walls: the one static body without a sprite.
b2Body* wallBody(b2World* world)
{
    // Walks the world's whole body list and returns the first static body whose sprite lookup
    // gives null; it returns null when there is none, which the test then turns into a failure.
    for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext()) {
        if (battlephysics::spriteOf(body) == nullptr && body->GetType() == b2_staticBody) {
            return body;
        }
    }
    return nullptr;
}

}  // namespace

class BattleSceneTest : public BattleHarness {
protected:
    // Writes the hit-number layout into the content folder, because the damage and hit-number
    // tests build a UI_BehitNum from it; the assertion stops the fixture if the write fails.
    void Customise(tablefixture::TableTree& /*tree*/) override
    {
        contentkit::ContentFolder content{folder.Path()};
        ASSERT_TRUE(contentkit::WriteLayout(content, "effect_zhandou_num.ExportJson"));
    }
};

TEST_F(BattleSceneTest, TheFourWallsStandWhereTheArenaEndsAndOnlyTheRightOneTakesTheSetFriction)
{
    ASSERT_NE(startBattle(), nullptr);
    b2Body* walls = wallBody(battle->getWorld());
    ASSERT_NE(walls, nullptr);
    struct Edge {
        const char* name;
        float x1, y1, x2, y2, friction;
    };
    // Fixtures are listed newest first.
    const std::vector<Edge> expected = {
        {"right", 616, 230, 616, 950, 0.35f},
        {"left", 24, 230, 24, 950, 0.2f},
        {"top", 24, 935, 616, 935, 0.2f},
        {"bottom", 24, 230, 616, 230, 0.2f},
    };
    // The world runs at 32 points per metre, so each vertex is scaled by 32 before it is compared
    // in points; the right edge at 616 points, for example, sits at 19.25 metres.
    b2Fixture* fixture = walls->GetFixtureList();
    for (const Edge& edge : expected) {
        SCOPED_TRACE(edge.name);
        ASSERT_NE(fixture, nullptr);
        const b2EdgeShape* shape = dynamic_cast<const b2EdgeShape*>(fixture->GetShape());
        ASSERT_NE(shape, nullptr);
        EXPECT_NEAR(shape->m_vertex1.x * 32, edge.x1, 1e-3);
        EXPECT_NEAR(shape->m_vertex1.y * 32, edge.y1, 1e-3);
        EXPECT_NEAR(shape->m_vertex2.x * 32, edge.x2, 1e-3);
        EXPECT_NEAR(shape->m_vertex2.y * 32, edge.y2, 1e-3);
        // Only the right edge differs, at 0.35 against 0.2 on the other three, and no edge may
        // bounce.
        EXPECT_FLOAT_EQ(fixture->GetFriction(), edge.friction);
        EXPECT_FLOAT_EQ(fixture->GetRestitution(), 0.0f);
        fixture = fixture->GetNext();
    }
    // The list must end after the four expected edges, so an extra fixture fails here.
    EXPECT_EQ(fixture, nullptr);
    // The world is built without gravity.
    EXPECT_FLOAT_EQ(battle->getWorld()->GetGravity().Length(), 0.0f);
}

class FixedStepTest : public BattleHarness,
                      public ::testing::WithParamInterface<std::pair<const char*, float>> {
protected:
    void Customise(tablefixture::TableTree& tree) override
    {
        // Writes the parameter as the config's physics step; std::to_string gives six decimals, so
        // 0.02 becomes "0.020000".
        tree.Config().Set("physics", "pycicsupdate", std::to_string(GetParam().second));
    }
};

TEST_P(FixedStepTest, OneFrameStepsTheWorldByTheFixedStepOrByTheFrameTimeWhenNoneIsSet)
{
    ASSERT_NE(startBattle(), nullptr);
    frame(kFrame);  // the map opens and the hero is placed
    StubHero* hero = battle->hero(0);
    ASSERT_NE(hero, nullptr);
    // Without damping, a body at 3 m/s moves exactly its speed times the step, so the distance
    // shows which step was used.
    hero->getBody()->SetLinearDamping(0);
    hero->getBody()->SetLinearVelocity(b2Vec2(3, 0));
    const float before = hero->getBody()->GetPosition().x;
    const double frameTime = 0.05;
    frame(frameTime);
    const float setStep = GetParam().second;
    // Only a step above 0.0001 counts as set. For "fixed" the hero moves 3 × 0.02 = 0.06 m, while
    // "zero" and "tiny" fall back to the 0.05 s frame and move 0.15 m.
    const double expected = setStep > 0.0001f ? setStep : frameTime;
    EXPECT_NEAR(hero->getBody()->GetPosition().x - before, 3 * expected, 1e-4);
}

// The tiny case sits exactly on the threshold, to check that it is treated the same as no step.
INSTANTIATE_TEST_SUITE_P(Steps, FixedStepTest,
                         ::testing::Values(std::make_pair("fixed", 0.02f),
                                           std::make_pair("zero", 0.0f),
                                           std::make_pair("tiny", 0.0001f)),
                         [](const auto& info) { return std::string(info.param.first); });

TEST_F(BattleSceneTest, AHitPauseStopsOnlyThePhysicsForItsTimeAndASecondOneRestartsIt)
{
    ASSERT_NE(startBattle(), nullptr);
    frame(kFrame);
    StubHero* hero = battle->hero(0);
    ASSERT_NE(hero, nullptr);
    hero->getBody()->SetLinearDamping(0);
    hero->getBody()->SetLinearVelocity(b2Vec2(1, 0));
    // Trace: the pause starts at t = 0 and would end at 0.1 s. Restarting it at t = 0.05 moves the
    // end to 0.15 s, so at 0.13 s the body has not moved, and at 0.18 s the pause is over.
    battle->setPyciscPauseTime(0.1f);
    const float start = hero->getBody()->GetPosition().x;
    run(0.05);
    battle->setPyciscPauseTime(0.1f);  // restarts: 0.1 s from now
    run(0.08);
    EXPECT_TRUE(battle->isPhysicsPaused());
    EXPECT_FLOAT_EQ(hero->getBody()->GetPosition().x, start);
    run(0.05);
    EXPECT_FALSE(battle->isPhysicsPaused());
    frame(kFrame);
    EXPECT_GT(hero->getBody()->GetPosition().x, start);

    // While m_bSuperAllLaunch is set, a new pause is refused and the physics keeps running.
    battle->m_bSuperAllLaunch = true;
    battle->setPyciscPauseTime(0.5f);
    EXPECT_FALSE(battle->isPhysicsPaused());
}

TEST_F(BattleSceneTest, NodesFollowTheirBodiesAtThirtyTwoPointsPerMetreTurningTheOtherWay)
{
    ASSERT_NE(startBattle(), nullptr);
    frame(kFrame);
    StubHero* hero = battle->hero(0);
    StubEnemy* enemy = battle->enemy(0);
    ASSERT_NE(hero, nullptr);
    // Worked numbers: at 32 points per metre, (5, 10) m gives (160, 320) points, and 0.5 rad is
    // 28.6479°, which becomes -28.6479 because the node turns the other way from the body's angle.
    hero->getBody()->SetTransform(b2Vec2(5, 10), 0.5f);
    // Calls b2Sprite's own update by its qualified name, bypassing the hero's override, so the
    // rotation is copied here as well as the position.
    hero->b2Sprite::update(0);
    EXPECT_FLOAT_EQ(hero->getPositionX(), 160.0f);
    EXPECT_FLOAT_EQ(hero->getPositionY(), 320.0f);
    EXPECT_NEAR(hero->getRotation(), -28.647890f, 1e-3);
    // A ball keeps its drawn orientation.
    hero->setRotation(0);
    // (6, 11) m puts the node at 6 × 32 = 192 points, while the rotation that was set to 0 stays.
    hero->getBody()->SetTransform(b2Vec2(6, 11), 1.0f);
    hero->update(0);
    EXPECT_FLOAT_EQ(hero->getPositionX(), 192.0f);
    EXPECT_FLOAT_EQ(hero->getRotation(), 0.0f);
    // A hidden node stays where it was.
    hero->setVisible(false);
    hero->getBody()->SetTransform(b2Vec2(7, 12), 0);
    hero->update(0);
    EXPECT_FLOAT_EQ(hero->getPositionX(), 192.0f);
    // setPosition moves the body along.
    (void)enemy;
    // 64 and 96 points divided by 32 give the body's 2 and 3 metres.
    hero->setPosition(engine::CCPoint(64, 96));
    EXPECT_FLOAT_EQ(hero->getBody()->GetPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(hero->getBody()->GetPosition().y, 3.0f);
}

TEST_F(BattleSceneTest, HitPointsStayBetweenZeroAndTheMaximumAndZeroKills)
{
    ASSERT_NE(startBattle(), nullptr);
    frame(kFrame);
    run(5.2);  // the enemies enter
    StubEnemy* enemy = battle->enemy(0);
    ASSERT_NE(enemy, nullptr);
    struct Case {
        const char* name;
        int set;
        int hp;
        bool dead;
    };
    // The cases trace the clamp: -5 and 0 both store 0 and kill the enemy, 150 stores the enemy's
    // maximum of 100, and values in between are kept as given.
    const std::vector<Case> cases = {
        {"negative", -5, 0, true}, {"zero", 0, 0, true},
        {"one", 1, 1, false},      {"above the maximum", 150, 100, false},
        {"inside", 42, 42, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enemy->sethp(c.set);
        EXPECT_EQ(enemy->gethp(), c.hp);
        EXPECT_EQ(enemy->isDead(), c.dead);
    }
}

TEST_F(BattleSceneTest, OnlyTheLastPushBeforeAFrameIsApplied)
{
    ASSERT_NE(startBattle(), nullptr);
    frame(kFrame);
    StubHero* hero = battle->hero(0);
    ASSERT_NE(hero, nullptr);
    // Two pushes arrive in one frame. The second replaces the first instead of adding to it, so
    // the velocity becomes (0, -2), not (4, -2).
    hero->onPycicsPushForward(b2Vec2(4, 0));
    hero->onPycicsPushForward(b2Vec2(0, -2));
    // The push is applied in update, not at the moment it is asked for.
    hero->update(0);
    EXPECT_FLOAT_EQ(hero->getBody()->GetLinearVelocity().x, 0.0f);
    EXPECT_FLOAT_EQ(hero->getBody()->GetLinearVelocity().y, -2.0f);
    EXPECT_NEAR(hero->getInitSpeed(), 2 + 10 + 0.5f * 1, 1e-5);
}

class FriendSkillTest : public BattleHarness {
protected:
    void Customise(tablefixture::TableTree& tree) override
    {
        // Only these three ids get skill-table rows, so 0 and 777 are unknown skills.
        for (const char* id : {"501", "502", "503"}) {
            tree.Table(TABLE_SKILLDATA).Row({{0, id}, {1, "skill"}});
        }
    }
};

TEST_F(FriendSkillTest, QueuedFriendSkillsStartInOrderEachWithItsOwnSerialAndBadOnesAreDropped)
{
    ASSERT_NE(startBattle(), nullptr);
    frame(kFrame);
    StubHero* hero = battle->hero(0);
    ASSERT_NE(hero, nullptr);
    // Five requests go in. 0 and 777 have no rows and are left out, and the other three keep their
    // queue order 502, 501, 503 with levels 3, 2, 1.
    hero->addPendingFriendSkill(502, 3);
    hero->addPendingFriendSkill(0, 1);
    hero->addPendingFriendSkill(777, 1);
    hero->addPendingFriendSkill(501, 2);
    hero->addPendingFriendSkill(503, 1);
    hero->update(0);
    EXPECT_TRUE(hero->getFriendSkillsStarted());
    std::vector<int> skills;
    std::vector<int> levels;
    int lastSerial = -1;
    // The logics are read in key order, and each key is a serial that must be greater than the
    // last one and at least 10.
    for (const auto& entry : hero->getSkillLogics()) {
        skills.push_back(entry.second->getSkillId());
        levels.push_back(entry.second->getSkillLevel());
        EXPECT_GT(entry.first, lastSerial);
        EXPECT_GE(entry.first, 10);
        EXPECT_EQ(entry.second->getParent(), hero);
        EXPECT_TRUE(entry.second->hasBegun());
        lastSerial = entry.first;
    }
    EXPECT_EQ(skills, (std::vector<int>{502, 501, 503}));
    EXPECT_EQ(levels, (std::vector<int>{3, 2, 1}));
    frame(kFrame);
    // Only 777 raises a system tip, so id 0 is dropped without one.
    ASSERT_EQ(recorder.count(EVENT_SYSTEM_TIP), 1);
    for (const EventDefine& event : recorder.events) {
        if (event.index == EVENT_SYSTEM_TIP) {
            EXPECT_EQ(event.strParam, "Error!!  FriendshipSkill1 777 is not exist");
        }
    }
    // The turn's end ends the logics.
    hero->OnBattleStateEnd(false);
    // Ending the turn also removes every logic from the hero's children.
    EXPECT_TRUE(hero->getSkillLogics().empty());
    EXPECT_EQ(hero->getChildrenCount(), 0u);
}

TEST_F(BattleSceneTest, DamageEventsDrainTheTeamPoolNeverBelowZeroAndCountHitsOnEnemies)
{
    ASSERT_NE(startBattle(), nullptr);
    run(5.3);
    // This is the team pool once the enemies have entered.
    ASSERT_EQ(battle->m_nHP, 500);
    struct Case {
        const char* name;
        int target;
        int damage;
        int hp;
        int hits;
    };
    // Trace: hero tags 20 to 24 drain the pool (500 - 120 = 380, then 300). Tags 30 to 38 count
    // enemy hits without touching the pool, 25 and 39 do neither, and 1000 damage against 300
    // stops at 0.
    const std::vector<Case> cases = {
        {"hero", 20, 120, 380, 0},
        {"last hero tag", 24, 80, 300, 0},
        {"tag 25 is nobody", 25, 50, 300, 0},
        {"enemy", 30, 70, 300, 1},
        {"last enemy tag", 38, 10, 300, 2},
        {"tag 39 is nobody", 39, 10, 300, 2},
        {"overkill", 21, 1000, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each effect is read only after a frame has run.
        game->TransformEvent(EVENT_BATTLE_DAMAGE, c.target, c.damage, 0);
        frame(kFrame);
        EXPECT_EQ(battle->m_nHP, c.hp);
        EXPECT_EQ(battle->m_nEnemyHitCount, c.hits);
    }
}

TEST_F(BattleSceneTest, AngerGrowsOnlyWithSuperSkillsAndStopsAtItsCap)
{
    ASSERT_NE(startBattle(), nullptr);
    // Without super skills, anger is not added.
    battle->setHasSuperSkills(false);
    battle->onAddAngerValue(500);
    EXPECT_EQ(battle->m_nAnger, 0);
    battle->setHasSuperSkills(true);
    battle->onAddAngerValue(1050);
    // A negative amount leaves anger unchanged, as the 1050 that follows shows.
    battle->onAddAngerValue(-10);
    EXPECT_EQ(battle->m_nAnger, 1050);
    battle->onAddAngerValue(100);
    // 1050 + 100 passes the cap and stops at kMaxAnger.
    EXPECT_EQ(battle->m_nAnger, BattleScene::kMaxAnger);
}

TEST_F(BattleSceneTest, HitNumbersAreClampedIntoTheFieldReusedPerBallAndLeaveWithADeadEnemy)
{
    ASSERT_NE(startBattle(), nullptr);
    run(5.3);
    StubEnemy* enemy = battle->enemy(0);
    ASSERT_NE(enemy, nullptr);
    // A hit on enemy tag 30 for 40 damage, placed at (10, 2000), far outside the field.
    game->TransformEvent(EVENT_BATTLE_BEHIT, 30, 40, 0, 10.0f, 2000.0f);
    frame(kFrame);
    UI_BehitNum* number = dynamic_cast<UI_BehitNum*>(battle->getChildByTag(21031));
    ASSERT_NE(number, nullptr);
    // The clamp raises x from 10 to 45 and lowers y from 2000 to 880.
    EXPECT_FLOAT_EQ(number->getPositionX(), 45.0f);
    EXPECT_FLOAT_EQ(number->getPositionY(), 880.0f);
    EXPECT_EQ(number->getZOrder(), 16);
    EXPECT_EQ(number->getShownNum(), 20);  // a fresh number starts at half
    run(1.0);
    EXPECT_EQ(number->getShownNum(), 40);

    // A second hit after the enemy's hp reaches 0 reuses the same node under tag 21031, which now
    // shows the new 90 and follows its target.
    enemy->sethp(0);
    game->TransformEvent(EVENT_BATTLE_BEHIT, 30, 90, 1, 300.0f, 500.0f);
    frame(kFrame);
    EXPECT_EQ(battle->getChildByTag(21031), number);
    EXPECT_EQ(number->getBehitNum(), 90);
    EXPECT_TRUE(number->isFollowing());
    // The number is still there 1.9 s after the dead enemy's hit and is gone by 2.1 s.
    run(1.9);
    EXPECT_NE(battle->getChildByTag(21031), nullptr);
    run(0.2);
    EXPECT_EQ(battle->getChildByTag(21031), nullptr);
}

TEST_F(BattleSceneTest, BallsAreFoundOnlyByTheirOwnTags)
{
    ASSERT_NE(startBattle(), nullptr);
    frame(kFrame);
    // Tag 20 finds a ball, while 19 and 40 lie just outside the tags the balls use, and 10010 is
    // not a ball.
    EXPECT_NE(battle->getBallByTag(20), nullptr);
    EXPECT_EQ(battle->getBallByTag(19), nullptr);
    EXPECT_EQ(battle->getBallByTag(40), nullptr);
    EXPECT_EQ(battle->getBallByTag(10010), nullptr);
}

TEST_F(BattleSceneTest, ASkillBallThatRemovedItselfIsForgottenInTheNextFrame)
{
    ASSERT_NE(startBattle(), nullptr);
    // Tags 100 and 101 have no node, so the next frame forgets both.
    battle->addSkillBallTag(100);
    battle->addSkillBallTag(101);
    EXPECT_EQ(battle->getSkillBallTagCount(), 2u);
    frame(kFrame);
    EXPECT_EQ(battle->getSkillBallTagCount(), 0u);
}

TEST(BattleRandomTest, ASeedReplaysTheSameNumbersInTheSystemRandomRange)
{
    // For each seed, the first 1000 numbers must equal the C library's rand after srand with the
    // same seed, and none may be negative.
    for (unsigned seed : {1u, 7u, 20240601u}) {
        SCOPED_TRACE(seed);
        BattleRandom source(seed);
        ::srand(seed);
        for (int i = 0; i < 1000; ++i) {
            const int32_t value = source.next();
            ASSERT_EQ(value, ::rand());
            ASSERT_GE(value, 0);
        }
    }
    // seed_ restarts the sequence: after one draw and seed_(5), a gives the same next number as a
    // fresh b.
    BattleRandom a(5);
    BattleRandom b(5);
    a.next();
    a.seed_(5);
    EXPECT_EQ(a.next(), b.next());
}

TEST(PhysicsAdapterTest, ChangesAskedForDuringAStepWaitForItsEnd)
{
    // Two circles of radius 1 whose centres are 1.5 m apart overlap, so the first step begins a
    // contact.
    b2World world(b2Vec2(0, 0));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* a = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 1;
    a->CreateFixture(&circle, 1);
    def.position.Set(1.5f, 0);
    b2Body* b = world.CreateBody(&def);
    b->CreateFixture(&circle, 1);

    // Destroys the other body from inside the step, as a contact rule might.
    struct Listener : b2ContactListener {
        b2World* world = nullptr;
        b2Body* victim = nullptr;
        size_t queued = 0;
        void BeginContact(b2Contact*) override
        {
            if (victim != nullptr) {
                // Inside the step the destruction is only queued, and deferredCount shows it
                // waiting.
                battlephysics::destroyBody(world, victim);
                queued = battlephysics::deferredCount(world);
                victim = nullptr;
            }
        }
    } listener;
    listener.world = &world;
    listener.victim = b;
    world.SetContactListener(&listener);
    // After the step the queue is empty and only body a remains.
    battlephysics::step(&world, 1.0f / 60, 10, 10);
    EXPECT_EQ(listener.queued, 1u);
    EXPECT_EQ(battlephysics::deferredCount(&world), 0u);
    EXPECT_EQ(world.GetBodyCount(), 1);
    // The listener is destroyed before the world, in reverse order of declaration, so it is
    // detached first.
    world.SetContactListener(nullptr);
    battlephysics::forgetWorld(&world);
}
