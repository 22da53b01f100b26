/*
 * Exercises a hero ball on the field: active skill bonuses that last one turn, skill slots and the
 * active countdown, running sums of a turn's hits, damping chosen by speed, a rebound's timing
 * under a slow rate, invincibility, repositioning when enemies enter, adding speed along travel,
 * and the strip of friend skill icons. The fixture adds skill 502 with a flat 20 by 20 icon, so
 * the strip holds images of known width. firstHero starts a battle and runs one frame, so the team
 * is on the field before any hero is touched.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/Classes/Battle/RealBattle.h"

using namespace battletest;

class HeroBallTest : public RealBattleTest {
protected:
    void CustomiseMore(tablefixture::TableTree& tree) override
    {
        tree.Table(TABLE_SKILLDATA).Row({{0, "502"}, {3, "skill_icon.png"}, {21, "2"}});
        tree.SetFile("skill_icon.png",
                     contentkit::Canvas::Flat(20, 20, contentkit::Colour{200, 200, 0, 255}).Png());
    }

    // The battle with its team on the field, no enemies yet.
    CorpsBall* firstHero()
    {
        if (startBattle() == nullptr) {
            return nullptr;
        }
        frame(kFrame);
        return hero(0);
    }

    // Keeps only the hit events, in the order they were recorded, so tests can index them turn by
    // turn.
    std::vector<EventDefine> behitEvents() const
    {
        std::vector<EventDefine> found;
        for (const EventDefine& event : recorder.events) {
            if (event.index == EVENT_BATTLE_BEHIT) {
                found.push_back(event);
            }
        }
        return found;
    }
};

TEST_F(HeroBallTest, TheActiveSkillGrantsItsValuesAtTheSkillsLevelForOneTurn)
{
    CorpsBall* ball = firstHero();
    ASSERT_NE(ball, nullptr);
    ball->onActiveSkillAffact();
    // Skill 601 at level 2: trunc(20 + 2 x 2.5); skill 602 at level 1 adds trunc(10 + 0).
    EXPECT_FLOAT_EQ(ball->getAttackBonus(), 25 + 10);
    EXPECT_EQ(ball->getHealOnTouch(), 8);        // trunc(5 + 2 x 1.5)
    EXPECT_FLOAT_EQ(ball->getSpeedBonus(), 11);  // trunc(10 + 2 x 0.5)
    EXPECT_TRUE(ball->getPushWithOwnSpeed());
    EXPECT_EQ(ball->getActiveTriggerSkillAftMove(), 7);
    EXPECT_EQ(ball->getContinueStrikeCount(), 3);
    EXPECT_EQ(ball->getActiveTriggerSkillNoMove(), 8);
    EXPECT_EQ(ball->getActiveTriggerWallSkill(), 9);
    EXPECT_EQ(ball->getActiveTriggerFriendInvincibleStep(), 2);
    EXPECT_EQ(ball->getActiveTriggerTargetHaloStep(), 4);

    // Ending the operation clears every bonus; -1 marks a trigger with no skill behind it.
    ball->onOperateEnd();
    EXPECT_FLOAT_EQ(ball->getAttackBonus(), 0);
    EXPECT_EQ(ball->getHealOnTouch(), 0);
    EXPECT_FLOAT_EQ(ball->getSpeedBonus(), 0);
    EXPECT_FALSE(ball->getPushWithOwnSpeed());
    EXPECT_EQ(ball->getActiveTriggerSkillAftMove(), -1);
    EXPECT_EQ(ball->getActiveTriggerTargetHaloStep(), -1);
}

TEST_F(HeroBallTest, SkillsComeFromTheirSlotsAndTheCountdownRefillsOnlyAfterUse)
{
    CorpsBall* ball = firstHero();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->getFriendSkillInfo(0).nSkillId, 501);
    EXPECT_EQ(ball->getActiveSkillInfo(1).nSkillId, 602);
    EXPECT_EQ(ball->getActiveSkillInfo(1).nSkillLevel, 1);
    // A slot without a skill still reports id -1 with level 1 rather than failing.
    EXPECT_EQ(ball->getFriendSkillInfo(5).nSkillId, -1);
    EXPECT_EQ(ball->getFriendSkillInfo(5).nSkillLevel, 1);
    EXPECT_EQ(ball->getActiveSkillInfo(2).nSkillId, -1);
    EXPECT_EQ(ball->getCommonSkillType(), 1);
    EXPECT_FALSE(ball->isSlowingImmune());
    EXPECT_TRUE(hero(1)->isSlowingImmune());

    // Column 12 of skill 601 gives 3 turns.
    std::vector<int> seen;
    for (int turn = 0; turn < 4; ++turn) {
        seen.push_back(ball->getActiveSkillCountDown());
        ball->OnBattleStateEnd(false);
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1, 0}));
    ball->OnBattleStateEnd(false);
    EXPECT_EQ(ball->getActiveSkillCountDown(), 0);  // ready and not used: it stays ready
    // Selecting the skill and then ending the turn is what refills the countdown to 3 and clears
    // the selection.
    ball->onSelectActiveSkill();
    ball->OnBattleStateEnd(false);
    EXPECT_EQ(ball->getActiveSkillCountDown(), 3);
    EXPECT_FALSE(ball->isActiveSkillSelected());
    // Taking 5 from 3 stops at 0 instead of going negative.
    ball->onSubActiveSkillCountDown(5);
    EXPECT_EQ(ball->getActiveSkillCountDown(), 0);
}

TEST_F(HeroBallTest, TheHitsOfATurnShowAsARunningSumAndTheNextTurnStartsFromNothing)
{
    CorpsBall* ball = firstHero();
    ASSERT_NE(ball, nullptr);
    ball->onBeHit(0, 30, ball->getPosition());
    // The wall's 25 joins the same turn's running sum, so the second event shows 30 + 25 = 55.
    ball->onStrikeSpecialWall(1, 25, ball->getPosition());
    frame(kFrame);
    // The turn end restarts the sum, so the next hit reports 7 on its own.
    ball->OnBattleStateEnd(false);
    ball->onBeHit(0, 7, ball->getPosition());
    frame(kFrame);
    const std::vector<EventDefine> events = behitEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].nParam1, 20);
    EXPECT_EQ(events[0].nParam2, 30);
    EXPECT_EQ(events[0].nParam3, 0);
    EXPECT_EQ(events[1].nParam2, 55);
    EXPECT_EQ(events[1].nParam3, 1);  // a wall's hit
    EXPECT_EQ(events[2].nParam2, 7);
    EXPECT_FLOAT_EQ(events[2].fParam1, ball->getPositionX());
    EXPECT_EQ(battle->m_nHP, battle->m_nMaxHP);  // a hero's own hit points never change
    EXPECT_FALSE(ball->isDead());
}

TEST_F(HeroBallTest, DampingFollowsTheSpeedBands)
{
    CorpsBall* ball = firstHero();
    ASSERT_NE(ball, nullptr);
    struct Case {
        const char* name;
        float speed;
        float damping;
    };
    const std::vector<Case> cases = {
        {"fast", 30, 1.2f},   {"upper band", 21.5f, 3.0f}, {"between bands", 15, 1.2f},
        {"slow", 10, 4.5f},   {"crawling", 2, 4.5f},       {"band edge", 22, 1.2f},
        {"at rest", 0, 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        b2Body* body = ball->getBody();
        // Damping is reset to 1.2 before each case, so a speed outside every band shows as the
        // unchanged 1.2.
        body->SetLinearDamping(1.2f);
        body->SetLinearVelocity(b2Vec2(0, c.speed));
        // From the cases: 21.5 falls in the upper band but 22 does not, so that band ends below
        // 22; 10 and 2 fall in the slow band; 15, 30 and rest keep the damping as set.
        ball->update(0);
        EXPECT_FLOAT_EQ(body->GetLinearDamping(), c.damping);
    }
}

TEST_F(HeroBallTest, AReboundTurnsTheHeroBackAndASlowRateShortensTheSecondTurn)
{
    struct Case {
        const char* name;
        float slow;
        int framesBeforeSecondTurn;
    };
    // 0.05 s, or 0.05 / 2 s with a pending slow rate of 2, at 60 frames a second; a timer's
    // time starts counting in the frame after the one that set it.
    const std::vector<Case> cases = {
        {"no slow", CorpsBall::kNoSlow, 4}, {"slow rate 2", 2, 3}, {"slow rate 0", 0, 4}};
    CorpsBall* ball = firstHero();
    ASSERT_NE(ball, nullptr);
    b2Body* body = ball->getBody();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Room to fly back: the left wall is half a second away at 60 metres a second.
        ball->setPosition(engine::CCPoint(580, 600));
        body->SetLinearVelocity(b2Vec2(5, 0));
        // Slow rate 0 behaves like no slow rate and keeps the full turn time.
        ball->onTriggerDecelerationBall(c.slow);
        ball->setContinueStrike(b2Vec2(5, 0));
        ball->update(0);
        EXPECT_LT(body->GetLinearVelocity().x, -50);  // speed 60 the other way
        EXPECT_NEAR(body->GetLinearVelocity().y, 0, 1e-3);
        int frames = 0;
        // Traced at 1/60 s a frame: counting starts in the second frame, so 0.05 s is reached at
        // frame 4, and 0.025 s, counted as 0.0167 then 0.033, is reached at frame 3.
        while (frames < 10 && body->GetLinearVelocity().x < 0) {
            frame(kFrame);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesBeforeSecondTurn);
        EXPECT_GT(body->GetLinearVelocity().x, 0);
    }
}

TEST_F(HeroBallTest, InvincibilityOnlyGrowsAndWearsOffOneTurnAtATime)
{
    CorpsBall* ball = firstHero();
    ASSERT_NE(ball, nullptr);
    ball->onBeginInvincible(3);
    // The shorter grant does not cut the three turns already given, so three turn ends pass before
    // the flag drops.
    ball->onBeginInvincible(2);
    std::vector<bool> flags;
    for (int turn = 0; turn < 4; ++turn) {
        flags.push_back(ball->getInvincibleFlag());
        ball->OnBattleStateEnd(false);
    }
    EXPECT_EQ(flags, (std::vector<bool>{true, true, true, false}));
}

TEST_F(HeroBallTest, HeroesOutsideTheFieldOrOnAnEnemyAreMovedWhenTheEnemiesEnter)
{
    ASSERT_NE(startBattle(), nullptr);
    untilEnemiesStand();
    CorpsBall* outside = hero(0);
    outside->setPosition(engine::CCPoint(10, 500));
    // A hero beyond the field is placed in [100, 500) by [350, 750).
    outside->checkPhycicsWhenEnemyEnter();
    EXPECT_GE(outside->getPositionX(), 100);
    EXPECT_LT(outside->getPositionX(), 500);
    EXPECT_GE(outside->getPositionY(), 350);
    EXPECT_LT(outside->getPositionY(), 750);

    // Radius 40: an ordinary enemy keeps a hero 80 points away, along the line between them.
    CorpsBall* crowding = hero(1);
    const engine::CCPoint enemyAt = enemy(1)->getPosition();
    // The offset (30, 40) is 50 points long; it is pushed out to 80 along the same direction,
    // which ends at (48, 64).
    crowding->setPosition(enemyAt + engine::CCPoint(30, 40));
    crowding->checkPhycicsWhenEnemyEnter();
    const engine::CCPoint moved = crowding->getPosition() - enemyAt;
    EXPECT_NEAR(engine::ccpLength(moved), 80, 1e-3);
    EXPECT_NEAR(moved.x / moved.y, 30.0 / 40.0, 1e-4);
}

TEST_F(HeroBallTest, ThePushOfTheSpeedNowAddsAlongTheDirectionOfTravel)
{
    CorpsBall* ball = firstHero();
    ASSERT_NE(ball, nullptr);
    ball->getBody()->SetLinearVelocity(b2Vec2(3, 4));
    // Speed 5 along (3, 4) plus 5 gives 10 in the same direction, which is (6, 8).
    ball->onAddSpeedNow(5);
    EXPECT_NEAR(ball->getBody()->GetLinearVelocity().x, 6, 1e-4);
    EXPECT_NEAR(ball->getBody()->GetLinearVelocity().y, 8, 1e-4);
}

TEST_F(HeroBallTest, FriendSkillIconsLineUpInAHiddenStripAndAHeroWithoutThemHasAnEmptyOne)
{
    CorpsBall* ball = firstHero();
    ASSERT_NE(ball, nullptr);
    HeroDynamicData record = heroRecord(2001, 2, 0);
    for (int slot = 0; slot < 3; ++slot) {
        record.m_anSkillId[slot] = 502;
        record.m_aucSkillLevel[slot] = 1;
    }
    // Three copies of skill 502 fill the strip with three 20-point icons.
    ball->initSkillData(record);
    engine::CCNode* strip = ball->getChildByTag(CorpsBall::kTagSkillStrip);
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->isVisible());
    ASSERT_EQ(strip->getChildrenCount(), 3u);
    // Without its armature the display is 100 points wide; each icon is 20 points wide.
    const float expected[3] = {30, 20, 40};
    for (unsigned int i = 0; i < 3; ++i) {
        auto* icon = static_cast<engine::CCNode*>(strip->getChildren()->objectAtIndex(i));
        EXPECT_FLOAT_EQ(icon->getPositionX(), expected[i]);
    }
    // The strip stays hidden until the skills are shown explicitly.
    ball->showAndHideSkill(true);
    EXPECT_TRUE(strip->isVisible());

    for (int slot = 0; slot < 3; ++slot) {
        record.m_anSkillId[slot] = -1;
    }
    ball->initSkillData(record);
    // Looked up by tag again after the skill data is rebuilt, rather than reusing the earlier
    // pointer.
    strip = ball->getChildByTag(CorpsBall::kTagSkillStrip);
    EXPECT_EQ(strip->getChildrenCount(), 0u);
    EXPECT_FALSE(strip->isVisible());
}
