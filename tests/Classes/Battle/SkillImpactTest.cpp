/*
 * Exercises skill impacts and the skill balls they fire, on a real battle built by the harness.
 * Customise rebuilds the skill table from kSkills and writes the armature file every row names,
 * and Prepare puts one hero and one enemy on the field. Each test calls SetUpBattle first so the
 * hero stands mid-field on the player's turn. begin hands a new impact to the battle and starts
 * it; balls and ballAngles then read back what it fired by scanning the battle's children. Tests
 * advance time with run and frame, then check counts, velocities, removals and whether the impact
 * has ended.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Classes/Battle/BattleRandom.h"
#include "Classes/Battle/SkillBall.h"
#include "Classes/Battle/SkillImpact.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "tests/Classes/Battle/BattleHarness.h"
#include "tests/support/content/Armature.h"
#include "tests/support/content/ContentFolder.h"

namespace {

using battletest::BattleHarness;

// Skill rows of each impact kind: id, code, angles, volleys, seconds between volleys, the
// revolve or wave step and the bomb's distance and seconds.
struct SkillSpec {
    int id;
    const char* code;
    const char* angles;
    int volleys;
    float seconds;
    // Zero defaults let rows that need no step or bomb leave these out; they are still written
    // into their columns as zero.
    float step = 0;
    float bombDistance = 0;
    float bombSeconds = 0;
};

// Each row is picked by id in one test: 701 to 704 and 707 are the volley counts, 705 the bomb
// list, 706 and 709 homing, 708 the random ray base. Codes repeat: 701 and 707 are both ssd and
// both expected to be scatter.
const SkillSpec kSkills[] = {
    {701, "ssd", "0,45,-45", 2, 0.5f},
    {702, "xzd", "0", 3, 0.5f, 30},
    {703, "cjb", "0,0,0,0", 2, 0.5f, 90},
    {704, "sxd", "-2,20", 2, 0.5f},
    {705, "bzd", "0,90,180", 1, 0.5f, 0, 100, 0.2f},
    {706, "zzd", "0", 1, 0.5f},
    {707, "ssd", "0", 1, 0.5f},
    {708, "sxd", "-1,0", 1, 0.5f},
    {709, "zzd", "0", 2, 0.5f},
};

class SkillImpactTest : public BattleHarness {
protected:
    void Customise(tablefixture::TableTree& tree) override
    {
        // The skill table is replaced by a file with the same path and column count, and the rows
        // below are then written into it.
        tree.SetTable(
            TABLE_SKILLDATA,
            tablefixture::TableFile(tree.Table(TABLE_SKILLDATA).Path(),
                                    tablefixture::Columns{tree.Table(TABLE_SKILLDATA).ColumnCount(),
                                                          {1, 2, 3, 12, 13, 17, 19},
                                                          {14, 15, 23, 25, 26, 27, 28, 30, 31, 32}}
                                        .Words()));
        // One row per spec; every row points at the same armature file, written below, and shares
        // the fixed values in columns 27 and 28.
        for (const SkillSpec& skill : kSkills) {
            tree.Table(TABLE_SKILLDATA)
                .Row({{0, std::to_string(skill.id)},
                      {12, "effects/skill_arm.ExportJson"},
                      {14, std::to_string(skill.bombDistance)},
                      {15, std::to_string(skill.bombSeconds)},
                      {17, skill.code},
                      {19, skill.angles},
                      {20, "16"},
                      {22, std::to_string(skill.volleys)},
                      {23, std::to_string(skill.seconds)},
                      {26, std::to_string(skill.step)},
                      {27, "0.2"},
                      {28, "2"}});
        }
        // ASSERT_TRUE in a void method only returns from Customise, so a failed write leaves the
        // test failing before it starts.
        contentkit::ContentFolder content{folder.Path()};
        ASSERT_TRUE(contentkit::ArmatureFile::Sample("effects/skill_arm.ExportJson", "skill_arm")
                        .WriteTo(content));
    }

    void Prepare(battletest::TestBattle& fight) override
    {
        // hero(0) must exist: SetUpBattle moves it and begin fires from its position.
        fight.heroSlots = {{0, 1001}};
        fight.enemyHp = {{1, {100}}};
    }

    // The battle on the player's turn, the hero in the middle of the field, so that balls
    // stay in the window for a second, and the enemy at (100, 700).
    void SetUpBattle()
    {
        ASSERT_NE(startBattle(), nullptr);
        runUntil(BATTLE_STATE_CORPS_CAN_OPERATE, 600);
        ASSERT_NE(battle->hero(0), nullptr);
        battle->hero(0)->setPosition(engine::CCPoint(320, 480));
        frame(kFrame);
    }

    // The impact of a skill row, handed to the battle and begun.
    SkillImpact* begin(int skillId)
    {
        // Sender tag 20 and serial 77 are the same values the ball test reads back through
        // getskillsendertag and getskillserialid.
        SkillImpact* impact =
            SkillImpact::create(skillId, 20, 77, battle, battle->hero(0)->getPosition());
        // A null impact is returned as is, without being added or begun.
        if (impact != nullptr) {
            // The battle holds the impact from here, which is why tests that call isEnd later
            // retain the pointer themselves.
            battle->addSkillImpact(impact);
            impact->begin();
        }
        return impact;
    }

    std::vector<SkillBall*> balls()
    {
        std::vector<SkillBall*> found;
        // Tags are scanned in ascending order, which gives the order of making that ballAngles
        // relies on; children that are not SkillBalls are skipped by the cast.
        for (int tag = 100; tag < 10000; ++tag) {
            if (auto* ball = dynamic_cast<SkillBall*>(battle->getChildByTag(tag))) {
                found.push_back(ball);
            }
        }
        return found;
    }

    // The angles in degrees the live balls were given, in order of making.
    std::vector<float> ballAngles()
    {
        std::vector<float> found;
        for (SkillBall* ball : balls()) {
            const b2Vec2 v = ball->getBody()->GetLinearVelocity();
            // atan2 gives radians counter-clockwise from +x; times 57.29578 gives degrees, and 90
            // minus that is degrees clockwise from straight up. A velocity of (0, 15) gives 0;
            // (15, 0) gives 90. Rounding to whole degrees lets float noise pass exact vector
            // comparisons.
            found.push_back(std::round(90 - std::atan2(v.y, v.x) * 57.29578f));
        }
        return found;
    }
};

TEST_F(SkillImpactTest, ASkillBallIsASensorCircleOfItsRadiusInMetres)
{
    SetUpBattle();
    SkillBall* ball =
        battle->createSkillBall(engine::CCPoint(320, 480), "", b2Vec3(1, 2, 0), 16, 20, 77);
    ASSERT_NE(ball, nullptr);
    const b2Fixture* fixture = ball->getBody()->GetFixtureList();
    ASSERT_NE(fixture, nullptr);
    // A radius of 16 points becomes 0.5 in the body, the same 32 points per metre the ray test
    // uses to turn body y back into points.
    EXPECT_FLOAT_EQ(fixture->GetShape()->m_radius, 0.5f);
    EXPECT_TRUE(fixture->IsSensor());
    EXPECT_EQ(fixture->GetFilterData().categoryBits, 0x0100);
    EXPECT_EQ(ball->getType(), BALL_TYPE_SKILL);
    EXPECT_EQ(ball->getskillsendertag(), 20);
    EXPECT_EQ(ball->getskillserialid(), 77);
    EXPECT_EQ(ball->getZOrder(), 12);
    EXPECT_EQ(ball->getBody()->GetLinearVelocity(), b2Vec2(1, 2));
}

TEST_F(SkillImpactTest, ABallJustPastTheWindowsMarginIsRemovedAndOneOnItStays)
{
    SetUpBattle();
    struct Case {
        const char* name;
        float x;
        bool stays;
    };
    // The margin is inclusive: x = -20 stays, and the next case, a hundredth further out, is
    // removed.
    const Case cases[] = {{"on the margin", -20.0f, true}, {"past it", -20.01f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkillBall* ball =
            battle->createSkillBall(engine::CCPoint(c.x, 480), "", b2Vec3(0, 0, 0), 16, 20, 77);
        ASSERT_NE(ball, nullptr);
        const int tag = ball->getTag();
        ball->setVisible(false);  // the node keeps the exact place it was given
        // update(0) runs the window check without moving the ball.
        ball->update(0);
        EXPECT_EQ(battle->getChildByTag(tag) != nullptr, c.stays);
    }
}

TEST_F(SkillImpactTest, ARaysPictureStaysAndIsNeverRemovedByLeavingTheWindow)
{
    SetUpBattle();
    SkillBall* ball =
        battle->createSkillBall(engine::CCPoint(320, 480), "", b2Vec3(0, 300, 0), 16, 20, 77);
    ASSERT_NE(ball, nullptr);
    // With the sprite detached, the node stays at 480 while the body flies on at 300 per second.
    ball->setSpriteMoveWithBody(false);
    const int tag = ball->getTag();
    run(1.0);
    ASSERT_EQ(battle->getChildByTag(tag), ball);
    EXPECT_FLOAT_EQ(ball->getPositionY(), 480.0f);
    // Body y times 32 is in points; past 980, beyond the same 20-point margin, proves the removal
    // check ignores the body once the picture stands still.
    EXPECT_GT(ball->getBody()->GetPosition().y * 32, 960.0f + 20) << "the body flew on";
}

TEST_F(SkillImpactTest, AnArmatureFileNamedWithFoldersPlaysTheArmatureOfItsBaseName)
{
    SetUpBattle();
    SkillBall* ball = battle->createSkillBall(
        engine::CCPoint(320, 480), "effects/skill_arm.ExportJson", b2Vec3(0, 0, 30), 16, 20, 77);
    ASSERT_NE(ball, nullptr);
    engine::extension::CCArmature* look = nullptr;
    // The last armature child found is kept; the folder and extension in the file name must not
    // reach the armature's name.
    for (unsigned i = 0; i < ball->getChildrenCount(); ++i) {
        if (auto* armature = dynamic_cast<engine::extension::CCArmature*>(
                ball->getChildren()->objectAtIndex(i))) {
            look = armature;
        }
    }
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->getName(), "skill_arm");
    // The third component of the velocity vector shows up as the armature's rotation.
    EXPECT_FLOAT_EQ(look->getRotation(), 30.0f);
}

TEST_F(SkillImpactTest, EachKindFiresItsVolleysAndEndsOnTheTickAfterTheLast)
{
    SetUpBattle();
    struct Case {
        const char* name;
        int skillId;
        int kind;
        // Balls alive after the first volley and after the second.
        size_t afterFirst;
        size_t afterSecond;
        // Seconds from the start until the impact has ended.
        double endsBy;
    };
    const Case cases[] = {
        {"scatter", 701, SKILL_IMPACT_SCATTER, 3, 6, 1.5},
        {"revolve", 702, SKILL_IMPACT_REVOLVE, 1, 2, 0.4},
        {"wave", 703, SKILL_IMPACT_WAVE, 4, 8, 1.5},
        {"ray", 704, SKILL_IMPACT_RAY, 2, 4, 1.5},
        {"scatter of one volley", 707, SKILL_IMPACT_SCATTER, 1, 1, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Balls left by the previous case are removed so each case counts from zero.
        for (SkillBall* ball : balls()) {
            ball->destoryself();
        }
        SkillImpact* impact = begin(c.skillId);
        ASSERT_NE(impact, nullptr);
        // Retained so isEnd can still be read after the battle lets go of the finished impact;
        // released at the end of the case.
        impact->retain();
        EXPECT_EQ(impact->getType(), c.kind);
        // Revolve is checked at 0.1 s per volley, the rest at 0.5 s; the extra 0.02 puts the first
        // check just past a volley's tick.
        const double volley = c.kind == SKILL_IMPACT_REVOLVE ? 0.1 : 0.5;
        run(volley + 0.02);
        EXPECT_EQ(balls().size(), c.afterFirst);
        run(volley);
        EXPECT_EQ(balls().size(), c.afterSecond);
        // The three runs add up to endsBy: scatter checks at 0.52 + 0.5 + 0.5 = 1.52 s, revolve at
        // 0.12 + 0.1 + 0.2 = 0.42 s, and the one-volley scatter at 0.52 + 0.5 + 0 = 1.02 s.
        run(c.endsBy - 2 * volley);
        EXPECT_TRUE(impact->isEnd());
        impact->release();
    }
}

TEST_F(SkillImpactTest, ScatterFliesAlongItsAnglesAndRevolveTurnsItsFanEachVolley)
{
    SetUpBattle();
    begin(701);
    run(0.52);
    // Row 701's angles, 0, 45 and -45, come out in the order listed.
    EXPECT_EQ(ballAngles(), (std::vector<float>{0, 45, -45}));
    const b2Vec2 up = balls().front()->getBody()->GetLinearVelocity();
    EXPECT_NEAR(up.y, 15.0f, 1e-4);
    EXPECT_NEAR(up.x, 0.0f, 1e-4);
    for (SkillBall* ball : balls()) {
        ball->destoryself();
    }
    begin(702);
    // By 0.32 s the revolve row, with one angle of 0 and a step of 30, has fired three balls, each
    // turned 30 degrees further than the last.
    run(0.32);
    EXPECT_EQ(ballAngles(), (std::vector<float>{0, 30, 60}));
}

TEST_F(SkillImpactTest, RaysFollowTheLaunchAimTenTimesFasterAndARandomBaseHoldsForTheImpact)
{
    SetUpBattle();
    battle->setActiveAngle(0);  // aimed to the right: 90 degrees clockwise from up
    begin(704);
    run(0.52);
    // The aim of 90 degrees is added to each angle: -2 becomes 88 and 20 becomes 110.
    EXPECT_EQ(ballAngles(), (std::vector<float>{88, 110}));
    EXPECT_NEAR(balls().front()->getBody()->GetLinearVelocity().Length(), 100.0f, 1e-3);
    run(1.0);  // the second volley and the end
    for (SkillBall* ball : balls()) {
        ball->destoryself();
    }
    // Seeding with 3 and drawing once gives the base the impact will draw; reseeding with 3 makes
    // the impact's first draw that same number.
    gBattleSrand(3);
    const float base = static_cast<float>(gBattleRand() % 360);
    gBattleSrand(3);
    begin(708);
    run(0.52);
    const std::vector<float> fired = ballAngles();
    ASSERT_EQ(fired.size(), 2u);
    // Adding 720 keeps fmod's argument positive, so a base of 0 gives fired[0] = -1, wrapped to
    // 359, matching wrap(base - 1).
    auto wrap = [](float degrees) { return std::fmod(degrees + 720.0f, 360.0f); };
    EXPECT_EQ(wrap(fired[0]), wrap(base - 1));
    EXPECT_EQ(wrap(fired[1]), wrap(base));
}

TEST_F(SkillImpactTest, ABombListOfThreeExplodesEveryTickAndEndsOnTheFourth)
{
    SetUpBattle();
    SkillImpact* impact = begin(705);
    ASSERT_NE(impact, nullptr);
    impact->retain();
    // 0.62 s in, the three bombs have not finished; one more 0.2 s bomb interval and the impact
    // has ended.
    run(0.62);
    EXPECT_FALSE(impact->isEnd());
    run(0.2);
    EXPECT_TRUE(impact->isEnd());
    impact->release();
}

TEST_F(SkillImpactTest, HomingBallsLeaveAtAThirdOfATurnEitherSideAndEndTheImpactOnArrival)
{
    SetUpBattle();
    // The enemy straight above the hero: the direction is 90 degrees.
    battle->enemy(0)->setPosition(battle->hero(0)->getPosition() + engine::CCPoint(0, 350));
    // One short run lets the moved enemy settle before the impact aims at it.
    run(0.05);
    SkillImpact* impact = begin(706);
    ASSERT_NE(impact, nullptr);
    impact->retain();
    std::vector<TrackSkillBall*> homing;
    for (SkillBall* ball : balls()) {
        homing.push_back(dynamic_cast<TrackSkillBall*>(ball));
    }
    ASSERT_EQ(homing.size(), 2u);
    // Tag 30 is the enemy the balls home on, the same tag the damage event in the skill logic test
    // reports.
    EXPECT_EQ(homing[0]->getTargetTag(), 30);
    EXPECT_FALSE(impact->isEnd());
    run(0.45);
    // At 700 points per second the 350-point flight ends just after 0.5 s, between the 0.45 s and
    // 0.55 s checks.
    EXPECT_FALSE(impact->isEnd()) << "350 points take half a second";
    run(0.1);
    EXPECT_TRUE(balls().empty()) << "the balls go on arrival";
    EXPECT_TRUE(impact->isEnd());
    impact->release();
}

TEST_F(SkillImpactTest, HomingBallsStillFlyingWhenTheirImpactEndsGoWithIt)
{
    SetUpBattle();
    // At 420 points the flight takes 0.6 s, longer than the 0.5 s between volleys.
    battle->enemy(0)->setPosition(battle->hero(0)->getPosition() + engine::CCPoint(0, 420));
    run(0.05);
    // Two volleys half a second apart, each flying 0.6 s: the first volley's two arrivals end
    // the impact while the second volley is on its way.
    ASSERT_NE(begin(709), nullptr);
    run(0.55);
    ASSERT_EQ(balls().size(), 4u) << "the second volley left before the first arrived";
    run(0.1);
    EXPECT_TRUE(balls().empty()) << "none is left hanging where the impact ended";
}

TEST_F(SkillImpactTest, AHomingImpactWithoutATargetEndsAtOnce)
{
    SetUpBattle();
    // With the only enemy gone, the impact has no target when it begins.
    battle->enemy(0)->destoryself();
    SkillImpact* impact = begin(709);
    ASSERT_NE(impact, nullptr);
    EXPECT_TRUE(impact->isEnd());
    EXPECT_TRUE(balls().empty());
}

TEST_F(SkillImpactTest, ABattleTornDownMidImpactLeavesNoTimerOrArrivalBehind)
{
    SetUpBattle();
    begin(701);
    begin(709);
    run(0.1);
    // The battle and its children are torn down while both impacts are still running.
    battle->removeFromParentAndCleanup(true);
    battle = nullptr;
    // Two seconds is past the end of both impacts' timings, so any timer or homing arrival still
    // bound to them would fire here.
    run(2.0);  // the sanitizer build would stop here on a timer or arrival of a freed impact
    SUCCEED();
}

}  // namespace
