/*
 * Checks the objects a battle places on its field: special walls with their extent, orientation,
 * sensor body, spark children, lifetime in steps and cycling tags; pickups with their placement,
 * transformation after steps, shared tags and removal; and slowing zones with their picture and
 * radius. Each test starts a battle and runs one frame before creating objects. Removals done
 * through destoryself, setDestory or clearAllSpecialWall take effect on the next frame, which is
 * why a frame follows them before the checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Classes/Battle/AdditionalBall.h"
#include "Classes/Battle/BattleRandom.h"
#include "Classes/Battle/DecelerationBall.h"
#include "Classes/Battle/SpecialWall.h"
#include "tests/Classes/Battle/RealBattle.h"

using namespace battletest;

class FieldObjectsTest : public RealBattleTest {};

TEST_F(FieldObjectsTest, AWallRunsFromItsPointToTheEdgeItsRowChooses)
{
    ASSERT_NE(startBattle(), nullptr);
    frame(kFrame);
    struct Case {
        const char* name;
        int wall;
        engine::CCPoint point;
        bool horizontal;
        engine::CCPoint centre;
        float length;
        unsigned int sparks;  // one particle system every 50 points
    };
    // Worked from the first two cases: a wall from x 300 of length 316 has its centre at 300 + 158
    // = 458 and reaches 616, while length 276 gives centre 300 - 138 = 162 and reaches 24; sparks
    // are the length divided by 50 and rounded up, so 316 gives 7, 670 gives 14 and 10 gives 1.
    const std::vector<Case> cases = {
        {"inside, towards the right", 1, {300, 500}, true, {458, 500}, 316, 7},
        {"inside, towards the left", 2, {300, 500}, true, {162, 500}, 276, 6},
        {"left edge, down", 1, {20, 900}, false, {20, 565}, 670, 14},
        {"right edge, up", 2, {615, 400}, false, {615, 667.5f}, 535, 11},
        {"beyond the bottom: the shortest wall", 1, {20, 225}, false, {20, 227.5f}, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpecialWall* wall = battle->createSpecialWall(c.wall, c.point, -1);
        ASSERT_NE(wall, nullptr);
        EXPECT_EQ(wall->isHorizontal(), c.horizontal);
        EXPECT_NEAR(wall->getPositionX(), c.centre.x, 1e-3);
        EXPECT_NEAR(wall->getPositionY(), c.centre.y, 1e-3);
        EXPECT_NEAR(wall->getLength(), c.length, 1e-3);
        const b2Vec2 at = wall->getBody()->GetPosition();
        // The body's position in metres, multiplied by 32, must land on the node's centre in
        // points.
        EXPECT_NEAR(at.x * 32, c.centre.x, 1e-2);
        b2AABB box;
        // The bounding box is taken in the shape's own frame, so its upper bound is half the
        // wall's length along it and half its thickness across it.
        wall->getBody()->GetFixtureList()->GetShape()->ComputeAABB(
            &box, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
        const float along = c.horizontal ? box.upperBound.x : box.upperBound.y;
        const float across = c.horizontal ? box.upperBound.y : box.upperBound.x;
        EXPECT_NEAR(along * 32, c.length / 2, 0.5f);
        EXPECT_NEAR(across * 32, 10, 0.5f);  // 10 points thick, plus the polygon skin
        EXPECT_TRUE(wall->getBody()->GetFixtureList()->IsSensor());
        EXPECT_EQ(wall->getChildrenCount(), c.sparks);
        // Each wall is removed at the end of its case so the next case starts from the same tags.
        wall->destoryself();
    }
}

TEST_F(FieldObjectsTest, AWallLastsItsStepsAndTheNextTagComesRoundAfterTheFifth)
{
    ASSERT_NE(startBattle(), nullptr);
    frame(kFrame);
    SpecialWall* shortLived = battle->createSpecialWall(1, engine::CCPoint(300, 500), -1);
    SpecialWall* longLived = battle->createSpecialWall(2, engine::CCPoint(300, 600), -1);
    ASSERT_NE(shortLived, nullptr);
    EXPECT_EQ(shortLived->getTag(), 10026);
    EXPECT_EQ(longLived->getTag(), 10027);
    EXPECT_EQ(shortLived->getDamage(), 25);
    // One battle step ends wall 1's life and leaves wall 2 with two steps; the frame after it
    // carries out the removal.
    battle->onOneBattleStep();
    frame(kFrame);
    EXPECT_EQ(battle->getChildByTag(10026), nullptr);
    EXPECT_EQ(battle->getChildByTag(10027), longLived);
    EXPECT_EQ(longLived->getStepsLeft(), 2);
    for (int i = 0; i < 3; ++i) {
        // These three take tags 10028 to 10030, so the next wall comes round to 10026, free again
        // since wall 1 has gone.
        battle->createSpecialWall(2, engine::CCPoint(300, 300 + 50 * i), -1);
    }
    EXPECT_EQ(battle->createSpecialWall(2, engine::CCPoint(300, 700), -1)->getTag(), 10026);
    battle->clearAllSpecialWall();
    frame(kFrame);
    for (int tag = 10026; tag <= 10030; ++tag) {
        EXPECT_EQ(battle->getChildByTag(tag), nullptr);
    }
}

TEST_F(FieldObjectsTest, PickupsLieOnTheSideEdgesAwayFromTheHeroesWhereFiveDrawsAllow)
{
    ASSERT_NE(startBattle(), nullptr);
    frame(kFrame);
    // Every draw lands on one of the two side edges, x 24 or 616, with y in [240, 910).
    for (int i = 0; i < 30; ++i) {
        const engine::CCPoint at = AdditionalBall::getRandomAdditionalBallPos();
        EXPECT_TRUE(at.x == 24 || at.x == 616);
        EXPECT_GE(at.y, 240);
        EXPECT_LT(at.y, 910);
    }
    // Heroes along both edges: every draw is near one, and the pickup is still placed.
    for (int slot = 0; slot < 3; ++slot) {
        hero(slot)->setPosition(engine::CCPoint(slot == 1 ? 616 : 24, 575));
    }
    hero(0)->setPosition(engine::CCPoint(24, 400));
    hero(2)->setPosition(engine::CCPoint(24, 750));
    // Seeding the battle's random numbers makes the five draws the same on every run, so the
    // fallback placement is tested each time.
    gBattleSrand(7);
    AdditionalBall* pickup = battle->createAdditionalBall(701);
    ASSERT_NE(pickup, nullptr);
    EXPECT_TRUE(pickup->getPositionX() == 24 || pickup->getPositionX() == 616);
    EXPECT_TRUE(pickup->getBody()->GetFixtureList()->IsSensor());
    EXPECT_EQ(pickup->getBody()->GetFixtureList()->GetType(), b2Shape::e_circle);
}

TEST_F(FieldObjectsTest, APickupTurnsIntoAnotherAfterItsStepsAndOneWithoutSuccessorNever)
{
    ASSERT_NE(startBattle(), nullptr);
    frame(kFrame);
    AdditionalBall* lasting = battle->createAdditionalBall(701);
    AdditionalBall* turning = battle->createAdditionalBall(702);
    ASSERT_NE(lasting, nullptr);
    ASSERT_NE(turning, nullptr);
    std::vector<int> ids;
    for (int step = 0; step < 3; ++step) {
        battle->onOneBattleStep();
        ids.push_back(turning->getAdditionalId());
        EXPECT_EQ(lasting->getAdditionalId(), 701);
    }
    // 702 becomes 703 at the second step, and 703 has no successor, so it stays; 701 never
    // changes.
    EXPECT_EQ(ids, (std::vector<int>{702, 703, 703}));
    battle->m_bEnemyTurn = true;  // the enemies' steps do not count
    battle->onOneBattleStep();
    // Taking the changed pickup leaves only the lasting one, which shows that the enemies' step
    // removed neither.
    turning->setDestory();
    frame(kFrame);
    EXPECT_EQ(battle->getAdditionalBallSize(), 1);
}

TEST_F(FieldObjectsTest, AnEleventhPickupSharesTheFirstOnesTagYetGoesWhenTakenOrAtTheStepsEnd)
{
    ASSERT_NE(startBattle(), nullptr);
    frame(kFrame);
    for (bool taken : {true, false}) {
        SCOPED_TRACE(taken ? "taken" : "left at the step's end");
        std::vector<AdditionalBall*> pickups;
        for (int i = 0; i < 11; ++i) {
            pickups.push_back(battle->createAdditionalBall(701));
            ASSERT_NE(pickups.back(), nullptr);
        }
        AdditionalBall* eleventh = pickups.back();
        // Pickup tags run from kTagFirstPickup to kTagLastPickup, and the eleventh comes round to
        // the first one's tag.
        EXPECT_EQ(eleventh->getTag(), pickups.front()->getTag());
        // The retain keeps the object alive after the battle releases it, so its parent and body
        // can still be read; the release below undoes it.
        eleventh->retain();  // to look at it once the battle has let it go
        if (taken) {
            eleventh->setDestory();
        } else {
            // Closing the map border is the step's end, which removes every pickup, hence the
            // count of 0.
            battle->setState(BATTLE_STATE_CLOSE_MAP_BORDER);
        }
        frame(kFrame);
        EXPECT_EQ(eleventh->getParent(), nullptr);
        EXPECT_EQ(eleventh->getBody(), nullptr);
        EXPECT_EQ(battle->getAdditionalBallSize(), taken ? 10 : 0);
        eleventh->release();
        // Remaining pickups are removed so the second pass starts from an empty field.
        for (int tag = BattleScene::kTagFirstPickup; tag <= BattleScene::kTagLastPickup; ++tag) {
            if (auto* pickup = dynamic_cast<b2Sprite*>(battle->getChildByTag(tag))) {
                pickup->destoryself();
            }
        }
    }
}

TEST_F(FieldObjectsTest, AZoneShowsItsPictureScaledToItsRadius)
{
    ASSERT_NE(startBattle(), nullptr);
    frame(kFrame);
    DecelerationBall* zone = DecelerationBall::create(battle, 100, engine::CCPoint(300, 600));
    ASSERT_NE(zone, nullptr);
    ASSERT_EQ(zone->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(static_cast<engine::CCNode*>(zone->getChildren()->objectAtIndex(0))->getScale(),
                    0.5f);
    EXPECT_NEAR(zone->getBody()->GetFixtureList()->GetShape()->m_radius * 32, 135, 1e-3);
    // A zone id without a table row makes create return null instead of an object.
    EXPECT_EQ(DecelerationBall::create(battle, 999, engine::CCPoint(0, 0)), nullptr);
}
