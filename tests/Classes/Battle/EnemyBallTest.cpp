/*
 * Tests enemy balls in a battle built from table fixtures: skill countdowns across turn ends,
 * halos that pause them, anger, per-turn damage totals, attack offsets, the body made from a shape
 * file, hit points scaled by level, push bounds, and weak points placed on the outline. Each test
 * first starts a battle, usually through standing(), which waits until the enemies have entered
 * before handing one back, so the skills and bodies read below exist. SlantedEnemyTest reuses the
 * helpers with a leaning shape, and BossStepsTest runs a long stage to see how the boss leaves
 * depending on the step it falls in.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "Classes/Battle/SkillLogic.h"
#include "tests/Classes/Battle/RealBattle.h"
#include "tests/support/content/Shapes.h"

using namespace battletest;

class EnemyBallTest : public RealBattleTest {
protected:
    // An enemy whose hit points grow by 50.5 a level from 100.
    void CustomiseMore(tablefixture::TableTree& tree) override
    {
        tree.Table(TABLE_HERO)
            .Row({{0, "4101"},
                  {1, "grower"},
                  {7, "100"},
                  {19, "1"},
                  {21, "40"},
                  {23, "100"},
                  {24, "50.5"}});
    }

    // Returns null when the battle fails to start, so callers must ASSERT on the result before
    // using it; enemies are only read once they stand.
    EnemyBall* standing(int index)
    {
        if (startBattle() == nullptr) {
            return nullptr;
        }
        untilEnemiesStand();
        return enemy(index);
    }

    // at() throws when the enemy lacks the skill, so a wrong id fails the test instead of reading
    // a default entry.
    static int countdownOf(EnemyBall* ball, int skill)
    {
        return ball->getSkills().at(skill).nCountdown;
    }

    // getCanUseSkills fills a caller's list, so this wraps it into a value whose size the tests
    // can record turn by turn.
    static std::list<int> ready(EnemyBall* ball)
    {
        std::list<int> skills;
        ball->getCanUseSkills(skills);
        return skills;
    }
};

TEST_F(EnemyBallTest, ASkillCountsDownFiresAtZeroAndIsRefilledAtTheNextTurnEnd)
{
    EnemyBall* ball = standing(0);
    ASSERT_NE(ball, nullptr);
    ASSERT_EQ(ball->getSkills().size(), 1u);
    EXPECT_EQ(ball->getSkills().at(501).nWidgetTag, 200);
    std::vector<int> seen;
    std::vector<size_t> readyCounts;
    // Values are read before each turn end: the countdown starts at 2, drops by one per end, is
    // listed as ready only at 0, and the end after that refills it to 2.
    for (int turn = 0; turn < 4; ++turn) {
        seen.push_back(countdownOf(ball, 501));
        readyCounts.push_back(ready(ball).size());
        ball->OnBattleStateEnd(false);
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 1, 0, 2}));
    EXPECT_EQ(readyCounts, (std::vector<size_t>{0, 0, 1, 0}));
}

TEST_F(EnemyBallTest, TheEnemiesPhaseHoldsRunningCountdownsAndAHaloStopsThemForItsTurns)
{
    EnemyBall* ball = standing(0);
    ASSERT_NE(ball, nullptr);
    // Passing true marks the end of the enemies' phase.
    ball->OnBattleStateEnd(true);
    EXPECT_EQ(countdownOf(ball, 501), 2);  // held
    ball->OnBattleStateEnd(false);
    ball->OnBattleStateEnd(false);
    EXPECT_EQ(countdownOf(ball, 501), 0);
    ball->OnBattleStateEnd(true);
    EXPECT_EQ(countdownOf(ball, 501), 2);  // a spent skill refills even in the enemies' phase

    // The halo lasts two turn ends, during which the countdown stays at 2; the third end is the
    // first to count it down again, to 1.
    ball->onBeginHalo(2);
    ball->onBeginHalo(1);  // a shorter halo changes nothing
    ball->OnBattleStateEnd(false);
    ball->OnBattleStateEnd(false);
    EXPECT_EQ(countdownOf(ball, 501), 2);
    EXPECT_EQ(ball->getHaloSteps(), 0);
    ball->OnBattleStateEnd(false);
    EXPECT_EQ(countdownOf(ball, 501), 1);
}

TEST_F(EnemyBallTest, AngerComesWithTheHeroRowsChance)
{
    ASSERT_NE(standing(0), nullptr);
    // Fifty hits give a zero chance fifty tries, so any anger at all would fail the check below.
    for (int hit = 0; hit < 50; ++hit) {
        enemy(0)->onBeHit(0, 1, enemy(0)->getPosition());
    }
    EXPECT_FALSE(enemy(0)->getAngry());  // column 22 is 0
    enemy(1)->onBeHit(0, 1, enemy(1)->getPosition());
    EXPECT_TRUE(enemy(1)->getAngry());  // column 22 is 100
    // Firing the active skill is what clears the anger set by the hit.
    enemy(1)->SendEnemyActiveSkill(501);
    EXPECT_FALSE(enemy(1)->getAngry());
}

// A turn's hits are counted up for the hit number; two blows from heroes at the end of int's
// range stop at that end rather than wrapping to a negative number.
TEST_F(EnemyBallTest, ATurnsDamageStopsAtTheEndOfIntsRange)
{
    ASSERT_NE(standing(0), nullptr);
    ASSERT_NE(hero(0), nullptr);
    for (int blow = 0; blow < 2; ++blow) {
        // A single INT_MAX blow already sits at the top, so the second one is the blow that would
        // overflow a plain sum.
        enemy(0)->onBeHit(0, INT_MAX, enemy(0)->getPosition());
        hero(0)->onBeHit(0, INT_MAX, hero(0)->getPosition());
    }
    EXPECT_EQ(enemy(0)->getDamageThisTurn(), INT_MAX);
    EXPECT_EQ(hero(0)->getDamageThisTurn(), INT_MAX);
}

TEST_F(EnemyBallTest, AnEnemysSkillStartsFromItsAttackOffsetOnTheNextFrame)
{
    EnemyBall* ball = standing(0);
    ASSERT_NE(ball, nullptr);
    // Skill 501's offset is (+10, -20) from the enemy's position; an id the enemy lacks, such as
    // 999, gives no offset.
    const engine::CCPoint at = ball->getAttackPostion(501);
    EXPECT_FLOAT_EQ(at.x, ball->getPositionX() + 10);
    EXPECT_FLOAT_EQ(at.y, ball->getPositionY() - 20);
    EXPECT_FLOAT_EQ(ball->getAttackPostion(999).x, ball->getPositionX());
    // The skill logic appears only after a frame runs, not on the send call itself.
    ball->SendEnemyActiveSkill(501);
    frame(kFrame);
    ASSERT_EQ(ball->getSkillLogics().size(), 1u);
    EXPECT_EQ(ball->getSkillLogics().begin()->second->getSkillId(), 501);
    EXPECT_FLOAT_EQ(ball->getSkillLogics().begin()->second->getBeginPoint().x, at.x);
}

TEST_F(EnemyBallTest, TheShapeFilesOutlineBecomesTheBodyAndTheHitPointsFollowTheLevel)
{
    EnemyBall* ball = standing(0);
    ASSERT_NE(ball, nullptr);
    b2Fixture* fixture = ball->getBody()->GetFixtureList();
    ASSERT_NE(fixture, nullptr);
    EXPECT_EQ(fixture->GetType(), b2Shape::e_polygon);
    // The body is static, so hits and pushes never move the enemy through physics.
    EXPECT_EQ(ball->getBody()->GetType(), b2_staticBody);
    // The square of half side 40, moved by the shape's anchor (0.5, 0.5) less the figure's,
    // which is (0, 0) without the figure's armature.
    ASSERT_EQ(ball->getOutline().size(), 4u);
    for (const b2Vec2& vertex : ball->getOutline()) {
        EXPECT_NEAR(std::abs(vertex.x - 0.5f), 40, 1e-3);
        EXPECT_NEAR(std::abs(vertex.y - 0.5f), 40, 1e-3);
    }
    EXPECT_EQ(ball->getBodyRadius(), 45);  // trunc(trunc(1 x 100 x 0.5) x 0.9)
    EXPECT_EQ(ball->getmaxhp(), 500);
}

// The level is the server's: hit points past int's range read as the nearer end.
TEST_F(EnemyBallTest, HitPointsAtLevelsPastIntsRangeReadAsTheNearerEnd)
{
    ASSERT_NE(startBattle(), nullptr);
    struct Case {
        const char* name;
        int level;
        int hp;
    };
    const std::vector<Case> cases = {
        {"level 300000000", 300000000, INT_MAX},
        {"the top level of the range", INT_MAX, INT_MAX},
        {"the bottom level of the range", INT_MIN, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // At 50.5 a level, level 300000000 asks for about 1.5e10 hit points, far above INT_MAX
        // (about 2.1e9), so it reads as INT_MAX; INT_MIN drives the product below int's bottom and
        // reads as INT_MIN.
        EnemyBall* ball = EnemyBall::create(battle, 4101, c.level, engine::CCPoint(320, 600), 1,
                                            "shapes/enemy.plist");
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->getmaxhp(), c.hp);
        EXPECT_EQ(ball->gethp(), c.hp);
    }
}

TEST_F(EnemyBallTest, APushIsKeptWithinTheBoundsOfTheEnemysFigure)
{
    struct Case {
        const char* name;
        int unit;
        float length;
        float expected;
    };
    // The cases trace the bounds: an ordinary figure keeps a push between 10 and 30, so 50 becomes
    // 30, 4 becomes 10 and 20 is kept; figure 90000005 keeps it between 5 and 10; 90000003 gets
    // the ordinary bounds.
    const std::vector<Case> cases = {
        {"long push, ordinary", 3001, 50, 30},   {"short push, ordinary", 3001, 4, 10},
        {"middle push, ordinary", 3001, 20, 20}, {"long push, large", 90000005, 50, 10},
        {"short push, large", 90000005, 4, 5},   {"90000003 as ordinary", 90000003, 50, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(EnemyBall::pushLength(c.unit, c.length), c.expected);
    }
}

TEST_F(EnemyBallTest, TheWeakPointLiesOnTheOutlineAndRewardsOnlyANearHit)
{
    EnemyBall* ball = standing(0);
    ASSERT_NE(ball, nullptr);
    for (int draw = 0; draw < 30; ++draw) {
        // placeOnOutline answers in body coordinates that include the anchor, so subtracting (0.5,
        // 0.5) recentres the point on the square.
        const b2Vec2 at = ball->placeOnOutline() - b2Vec2(0.5f, 0.5f);
        // On the square of half side 40 (see the outline above).
        const bool onEdge =
            std::abs(std::abs(at.x) - 40) < 1e-3 || std::abs(std::abs(at.y) - 40) < 1e-3;
        EXPECT_TRUE(onEdge) << at.x << ", " << at.y;
        EXPECT_LE(std::abs(at.x), 40.001f);
        EXPECT_LE(std::abs(at.y), 40.001f);
    }
    // A hit only counts as a key hit when a weak point is shown, and none has been here.
    EXPECT_FALSE(ball->checkKeyHarm(hero(0)));  // no weak point shown
}

// Overrides rather than extends the parent's CustomiseMore, so the grower row 4101 is not added in
// these tests.
class SlantedEnemyTest : public EnemyBallTest {
protected:
    void CustomiseMore(tablefixture::TableTree& tree) override
    {
        // One side leans by five thousandths of a point: too little for a hundredth step.
        contentkit::ShapeFixture leaning;
        leaning.polygons = {{{-40, -40}, {40, -40}, {40.005f, 40}, {-40, 40}}};
        tree.SetFile(
            "shapes/enemy.plist",
            contentkit::ShapeFile{"", 32, {{"img", {0.5f, 0.5f}, {leaning}}}}.Description());
    }
};

TEST_F(SlantedEnemyTest, AWeakPointOnASideTooSteepForAStepStillLiesOnTheOutline)
{
    EnemyBall* ball = standing(0);
    ASSERT_NE(ball, nullptr);
    ASSERT_EQ(ball->getOutline().size(), 4u);
    for (int draw = 0; draw < 40; ++draw) {
        const b2Vec2 at = ball->placeOnOutline() - b2Vec2(0.5f, 0.5f);
        // The bound is loosened to 40.01 to allow for the leaning side's extra 0.005.
        EXPECT_LE(std::abs(at.x), 40.01f);
        EXPECT_LE(std::abs(at.y), 40.01f);
    }
}

// Gtest's ASSERTs inside this void helper end only the helper, so a failed assertion stops the
// remaining checks without ending the calling test.
class BossStepsTest : public RealBattleTest {
protected:
    // Kills the stage boss in the given step; whether it left by flight.
    void killBossInStep(int step, bool flees)
    {
        ASSERT_NE(startBattle(kLongStage), nullptr);
        untilEnemiesStand();
        EnemyBall* boss = enemy(0);
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->getBossFlag(), 2);
        // The tagged child must exist before the kill so that its disappearance below can be read
        // as the death taking it along.
        ASSERT_NE(battle->getChildByTag(10021), nullptr);
        battle->m_nNowStep = step;
        boss->sethp(0);
        // 1.1 s lies past the one second a death takes to leave, so only a fleeing boss is still
        // present.
        run(1.1);
        // A flight shakes first; a death leaves after a second and takes its zone along.
        EXPECT_EQ(enemy(0) != nullptr, flees);
        EXPECT_EQ(battle->getChildByTag(10021) != nullptr, flees);
        // After three more seconds a fleeing boss has gone as well.
        run(3.0);
        EXPECT_EQ(enemy(0), nullptr);
    }
};

TEST_F(BossStepsTest, TheStageBossKilledInTheFirstOfThreeStepsFlees)
{
    killBossInStep(1, true);
}

TEST_F(BossStepsTest, TheStageBossKilledInTheLastStepDies)
{
    killBossInStep(3, false);
}
