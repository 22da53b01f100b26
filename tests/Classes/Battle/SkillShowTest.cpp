/*
 * Times the super-skill show on a battle of five heroes: the link's blows and its end, the intro
 * layer, and the heroes' ready looks. Customise writes the battle's state file, a hero sheet and
 * three super-skill rows, and Prepare fills five slots with hero 1001. Each test starts the
 * battle, waits for the operate state, then drives it frame by frame and reads battle members and
 * children by tag. SuperSkillIntroTest swaps in five different heroes, each with its own picture,
 * to check which ones the intro shows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "tests/Classes/Battle/BattleHarness.h"
#include "tests/support/content/ContentKit.h"

namespace {

using battletest::BattleHarness;

// Super-skill rows: a link of three blows, a link of one and a half, and an all-launch.
constexpr int kLinkOfThree = 201;
constexpr int kLinkOfOneAndAHalf = 202;
constexpr int kAllLaunch = 301;
// The link's band between the highest and the lowest hero.
constexpr int kTagLinkBand = 59;
constexpr int kTagIntro = 56;

class SkillShowTest : public BattleHarness {
protected:
    void Customise(tablefixture::TableTree& tree) override
    {
        contentkit::ContentFolder content{folder.Path()};
        ASSERT_TRUE(contentkit::WriteState(content, "battle"));
        ASSERT_TRUE(contentkit::WriteHeroSheet(content, "h_1001.png"));
        tree.Table(TABLE_SUPERSKILL)
            .Row({{0, std::to_string(kLinkOfThree)}, {2, "link"}, {3, "1"}, {8, "3"}})
            .Row({{0, std::to_string(kLinkOfOneAndAHalf)}, {2, "link"}, {3, "1"}, {8, "1.5"}})
            .Row({{0, std::to_string(kAllLaunch)}, {2, "all"}, {3, "0"}, {8, "1"}});
    }

    void Prepare(battletest::TestBattle& fight) override
    {
        fight.heroSlots = {{0, 1001}, {1, 1001}, {2, 1001}, {3, 1001}, {4, 1001}};
    }

    // Starts the linking state with the skill and returns the times, from its start, at which
    // the band went (each blow removes it) and the time the state ended.
    std::vector<double> linkBlows(int skill, double* endedAt)
    {
        // The gauge is filled so the test can check that the link spends it all.
        battle->m_nAnger = 1000;
        battle->m_nSuperSkillId = skill;
        battle->m_bSuperConnectAll = true;
        battle->setState(BATTLE_STATE_CONNECT_ALL_CORPS);
        std::vector<double> blows;
        bool banded = false;
        *endedAt = -1;
        // At most 8 × 60 frames, stopping on the frame the state changes; a blow is recorded on
        // the frame the band vanishes after being present.
        for (int i = 1; i <= 8 * 60 && *endedAt < 0; ++i) {
            frame(kFrame);
            const bool now = battle->getChildByTag(kTagLinkBand) != nullptr;
            if (banded && !now) {
                // Times count from the frame after the state was set, so the first frame is one
                // kFrame in.
                blows.push_back(i * kFrame);
            }
            banded = now;
            if (battle->getNowBattleState() != BATTLE_STATE_CONNECT_ALL_CORPS) {
                *endedAt = i * kFrame;
            }
        }
        return blows;
    }
};

TEST_F(SkillShowTest, ALinkOfThreeBlowsStrikesAtTwoFourPointOneAndSixPointTwoSeconds)
{
    ASSERT_NE(startBattle(), nullptr);
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE, 600);
    double ended = 0;
    const std::vector<double> blows = linkBlows(kLinkOfThree, &ended);
    // The first blow lands 2.0 s in, each next one 2.1 s later, and the state ends 0.1 s after the
    // last.
    const std::vector<double> expected = {2.0, 4.1, 6.2};
    ASSERT_EQ(blows.size(), expected.size());
    for (size_t i = 0; i < blows.size(); ++i) {
        EXPECT_NEAR(blows[i], expected[i], 2.5 * kFrame) << "blow " << i + 1;
    }
    EXPECT_NEAR(ended, 6.3, 2.5 * kFrame);
    EXPECT_EQ(battle->m_nAnger, 0) << "the skill spends the gauge";
    EXPECT_EQ(battle->m_nSuperSkillId, -1);
    EXPECT_FALSE(battle->m_bSuperConnectAll);
}

TEST_F(SkillShowTest, ALinkOfOneAndAHalfStrikesOnceAndEndsAfterThreePointOneFiveSeconds)
{
    ASSERT_NE(startBattle(), nullptr);
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE, 600);
    double ended = 0;
    const std::vector<double> blows = linkBlows(kLinkOfOneAndAHalf, &ended);
    ASSERT_EQ(blows.size(), 1u);
    // The row's value of 1.5 gives one blow at 2.0 s and an end at 3.15 s.
    EXPECT_NEAR(blows[0], 2.0, 2.5 * kFrame);
    EXPECT_NEAR(ended, 3.15, 2.5 * kFrame);
}

TEST_F(SkillShowTest, ALinkWithoutItsRowEndsAtOnceAndStillSpendsTheGauge)
{
    ASSERT_NE(startBattle(), nullptr);
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE, 600);
    double ended = 0;
    // Row 999 does not exist: no band is ever removed, yet the gauge and flag are still reset.
    EXPECT_TRUE(linkBlows(999, &ended).empty());
    EXPECT_EQ(battle->m_nAnger, 0);
    EXPECT_FALSE(battle->m_bSuperConnectAll);
}

TEST_F(SkillShowTest, StartingASuperSkillSetsItsKindAndTheIntroPlaysOverTheBattleThenLaunches)
{
    ASSERT_NE(startBattle(), nullptr);
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE, 600);
    battle->m_nAnger = 1000;
    battle->onBeginSuperSkill(kAllLaunch);
    EXPECT_TRUE(battle->m_bSuperAllLaunch);
    EXPECT_EQ(battle->m_nSuperSkillId, kAllLaunch);
    // Starting a link skill sets the connect-all flag; it is cleared again so the playing state
    // below runs the intro rather than the link.
    battle->onBeginSuperSkill(kLinkOfThree);
    EXPECT_TRUE(battle->m_bSuperConnectAll);
    battle->m_bSuperConnectAll = false;

    battle->setState(BATTLE_STATE_SUPER_SKILL_PLAYING);
    run(1.0);
    auto* group = dynamic_cast<engine::ui::TouchGroup*>(scene->getChildByTag(kTagIntro));
    ASSERT_NE(group, nullptr);
    // The intro alone, without the battle beneath it.
    battle->setVisible(false);
    frame(kFrame);
    testing_support::OffscreenGL* gl = testing_support::OffscreenGL::shared();
    const std::vector<testing_support::Pixel> shown = gl->readFrame();
    gl->saveFrame("battle_super_skill_intro");
    group->setVisible(false);
    frame(kFrame);
    const std::vector<testing_support::Pixel> without = gl->readFrame();
    bool differs = false;
    for (size_t i = 0; i < shown.size() && !differs; ++i) {
        // Only red and green are compared between the two frames; the single-colour check below
        // uses all three channels.
        differs = shown[i].r != without[i].r || shown[i].g != without[i].g;
    }
    EXPECT_TRUE(differs) << "the intro is drawn";
    const bool oneColour = std::all_of(shown.begin(), shown.end(), [&](const auto& p) {
        return p.r == shown[0].r && p.g == shown[0].g && p.b == shown[0].b;
    });
    EXPECT_FALSE(oneColour) << "the intro's pictures stand on its background";
    battle->setVisible(true);
    // 2.6 s after the state was set, the intro has been removed and the battle has launched.
    run(1.6);
    EXPECT_EQ(scene->getChildByTag(kTagIntro), nullptr);
    EXPECT_EQ(battle->getNowBattleState(), BATTLE_STATE_CORPS_BATTLING);
}

TEST_F(SkillShowTest, WithAllFiveHeroesReadyFiveReadyLooksFollowElevenHundredthsApart)
{
    ASSERT_NE(startBattle(), nullptr);
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE, 600);
    // A large count makes all five heroes ready at once.
    battle->onAllCorpsDelActiveNum(99);
    ASSERT_EQ(battle->m_lActiveReadyTags, (std::list<int>{0, 1, 2, 3, 4}));
    // Each ready look takes its slot off the front of the list.
    constexpr float kStep = 0.005f;
    std::vector<float> turns;
    size_t waiting = battle->m_lActiveReadyTags.size();
    // Steps of 0.005 s over one second, recording the time each ready look takes a slot off the
    // list.
    for (int i = 1; i <= 200; ++i) {
        frame(kStep);
        if (battle->m_lActiveReadyTags.size() < waiting) {
            waiting = battle->m_lActiveReadyTags.size();
            turns.push_back(i * kStep);
        }
    }
    ASSERT_EQ(turns.size(), 5u);
    for (size_t i = 1; i < turns.size(); ++i) {
        // Consecutive looks are 0.11 s apart, give or take one step.
        EXPECT_NEAR(turns[i] - turns[i - 1], 0.11f, kStep + 1e-4f) << "look " << i + 1;
    }
}

// Five heroes on the field, each with a picture of its own.
class SuperSkillIntroTest : public SkillShowTest {
protected:
    // Each slot gets its own file name, so a picture identifies the hero that shows it.
    static std::string pictureOf(int slot) { return "pics/hero_" + std::to_string(slot) + ".png"; }

    void Customise(tablefixture::TableTree& tree) override
    {
        // The base Customise runs first, so the state file, hero sheet and super-skill rows are
        // still written.
        SkillShowTest::Customise(tree);
        contentkit::ContentFolder content{folder.Path()};
        for (int slot = 0; slot < 5; ++slot) {
            tree.Table(TABLE_HERO)
                .Row({{0, std::to_string(2000 + slot)},
                      {1, "hero"},
                      {3, pictureOf(slot)},
                      {11, "3"},
                      {18, "60"},
                      {27, "10"},
                      {28, "0.5"},
                      {31, "2"},
                      {101, "2"}});
            ASSERT_TRUE(contentkit::WritePicture(content, pictureOf(slot), 16, 16));
        }
    }

    void Prepare(battletest::TestBattle& fight) override
    {
        // The base fixture's five slots are cleared and replaced by heroes 2000 to 2004.
        fight.heroSlots.clear();
        for (int slot = 0; slot < 5; ++slot) {
            fight.heroSlots[slot] = 2000 + slot;
        }
    }
};

TEST_F(SuperSkillIntroTest, TheIntroShowsTheFirstFourHeroesInTheirSlotsAndNotTheFifth)
{
    ASSERT_NE(startBattle(), nullptr);
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE, 600);
    ASSERT_NE(battle->getChildByTag(24), nullptr) << "a fifth hero on the field";
    battle->onBeginSuperSkill(kAllLaunch);
    battle->setState(BATTLE_STATE_SUPER_SKILL_PLAYING);
    frame(kFrame);
    auto* group = dynamic_cast<engine::ui::TouchGroup*>(scene->getChildByTag(kTagIntro));
    ASSERT_NE(group, nullptr);
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        // Widgets hero_1 to hero_4 hold the pictures of slots 0 to 3.
        const std::string name = "hero_" + std::to_string(slot + 1);
        auto* picture = dynamic_cast<engine::ui::ImageView*>(group->getWidgetByName(name.c_str()));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getTextureFile(), pictureOf(slot));
    }
    const std::string fifth = pictureOf(4);
    // Walks the intro's whole widget tree, depth first, looking for any image showing the fifth
    // hero's picture.
    std::function<bool(engine::ui::Widget*)> shows = [&](engine::ui::Widget* widget) {
        auto* image = dynamic_cast<engine::ui::ImageView*>(widget);
        if (image != nullptr && image->getTextureFile() == fifth) {
            return true;
        }
        engine::CCArray* children = widget->getChildren();
        for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
            auto* child = dynamic_cast<engine::ui::Widget*>(children->objectAtIndex(i));
            if (child != nullptr && shows(child)) {
                return true;
            }
        }
        return false;
    };
    EXPECT_FALSE(shows(group->getRootWidget()));
}

}  // namespace
