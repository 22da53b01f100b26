#include <gtest/gtest.h>

#include "Classes/UI/Babel/BabelShowSim.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/engine_ex/CCQvValueBar.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "tests/Classes/UI/babel/BabelTestSupport.h"

namespace {

using namespace babeltest;

// The floor's show on stepped time, on floor 2 with the whole team standing.
class TowerShowTest : public TowerFixture {
protected:
    UI_BabelBattle* fight()
    {
        towerState(2, {1, 2, 3, 4});
        UI_BabelBattle* screen = shown();
        if (screen != nullptr) {
            screen->buttonStartBattle(screen->getWidgetByName("Button_fight"),
                                      engine::ui::TOUCH_EVENT_ENDED);
        }
        return screen;
    }

    // The report of floor 2 that the show played apart must end on: what each of the heroes 1 to
    // 4 keeps, the enemies' fractions, the floor and whether it was won.
    static ByteVector report(const BabelShowSim& show)
    {
        Bytes body;
        body.i32(4);
        const std::vector<float> kept = show.heroResultFractions();
        for (int serial = 1; serial <= 4; ++serial) {
            body.u8(1).zeros(3).i32(serial).f32(kept[serial - 1]);
        }
        body.i32(4);
        for (float fraction : show.enemyFractions()) {
            body.f32(fraction);
        }
        body.i32(2).i32(show.won() ? 1 : 0);
        return body.data;
    }

    static engine::CCNode* node(UI_BabelBattle* screen, int tag)
    {
        return screen->getShowLayer()->getNodeByTag(tag);
    }
};

TEST_F(TowerShowTest, TheStepsComeAtTheirTimesAndMarkTheNaturesThatRestrain)
{
    UI_BabelBattle* screen = fight();
    ASSERT_NE(screen, nullptr);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(node(screen, 20 + i), nullptr) << "tower token " << i;
        EXPECT_NE(node(screen, 30 + i), nullptr) << "enemy token " << i;
    }
    step(0.45);
    EXPECT_EQ(node(screen, 65), nullptr);
    step(0.1);
    EXPECT_NE(node(screen, 65), nullptr) << "the opening at 0.5 s";
    step(1.0);
    EXPECT_EQ(node(screen, 65), nullptr);
    auto* restrains = dynamic_cast<engine::extension::CCArmature*>(node(screen, 40));
    auto* restrained = dynamic_cast<engine::extension::CCArmature*>(node(screen, 41));
    ASSERT_NE(restrains, nullptr) << "fire restrains earth";
    ASSERT_NE(restrained, nullptr) << "water is restrained by earth";
    EXPECT_EQ(restrains->getName(), "eff_vs_kz_b");
    EXPECT_EQ(restrained->getName(), "eff_vs_bkz_b");
    EXPECT_EQ(node(screen, 42), nullptr) << "light and water: no mark";
    EXPECT_EQ(node(screen, 43), nullptr);
    auto* firstToken = dynamic_cast<BabelHeroBall*>(node(screen, 20));
    ASSERT_NE(firstToken, nullptr);
    EXPECT_NE(firstToken->getChildByTag(BabelHeroBall::kTagGroup)
                  ->getChildByTag(BabelHeroBall::kTagRestrict),
              nullptr);
    // Each step starts on the first frame after its delay: a frame late at most.
    step(3.05);
    EXPECT_NE(node(screen, 66), nullptr) << "the first battle's title at 4.5 s";
    EXPECT_EQ(node(screen, 40), nullptr);
    step(0.8);
    EXPECT_EQ(node(screen, 66), nullptr);
    EXPECT_NE(node(screen, 45), nullptr) << "the duels from 5.3 s";
    testing_support::OffscreenGL::shared()->saveFrame("babel_show");
}

TEST_F(TowerShowTest, TheBarsFollowTheTicksAndTheWinIsReported)
{
    UI_BabelBattle* screen = fight();
    ASSERT_NE(screen, nullptr);
    // The same floor played apart, for what the show must end on.
    const BabelShowSim* show = screen->getShow();
    ASSERT_NE(show, nullptr);
    BabelShowSim expected = *show;
    expected.runToEnd();
    ASSERT_TRUE(expected.won());

    step(5.35);
    auto* enemy = dynamic_cast<BabelHeroBall*>(node(screen, 30));
    ASSERT_NE(enemy, nullptr);
    const float before = enemy->getHPPercent();
    step(0.3);
    EXPECT_LT(enemy->getHPPercent(), before) << "the ticks wear the enemy down";
    EXPECT_FLOAT_EQ(enemy->getBar()->getValue(),
                    enemy->getHPPercent() * static_cast<float>(enemy->getBattleScore()));
    step(10.0);
    const std::vector<testing_support::SentFrame> frames = requests().frames();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(sent(CSBabelCalc::PACKET_ID), std::vector<ByteVector>{report(expected)});
    EXPECT_NE(screen->getShowLayer()->getChildByTag(UI_BabelBattle::kTagResult), nullptr)
        << "the victory picture";
    // The tower heroes stand with the result, waiting for the gift.
    auto* shown = dynamic_cast<engine::ui::Widget*>(
        screen->getShowLayer()->getChildByTag(UI_BabelBattle::kTagResultHeroes));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(FindWidget<engine::ui::Widget>(shown, "hp"), nullptr);
}

// Heroes 3 and 4 come in nearly spent and fall in their duels while 1 and 2 win theirs: two
// against two meet again in a second battle, whose figures stand for the survivors of each side
// and whose end decides the report.
TEST_F(TowerShowTest, SurvivorsOfBothSidesMeetInASecondBattle)
{
    towerState(2, {1, 2, 3, 4}, {{3, 0.05f}, {4, 0.05f}});
    UI_BabelBattle* screen = shown();
    ASSERT_NE(screen, nullptr);
    screen->buttonStartBattle(screen->getWidgetByName("Button_fight"),
                              engine::ui::TOUCH_EVENT_ENDED);
    ASSERT_NE(screen->getShow(), nullptr);
    BabelShowSim expected = *screen->getShow();
    expected.runToEnd();
    ASSERT_EQ(expected.heroSurvivors().size(), 2u);
    ASSERT_EQ(expected.enemySurvivors().size(), 2u);

    double waited = 0;
    while (node(screen, 50) == nullptr && waited < 20) {
        step(0.05);
        waited += 0.05;
    }
    ASSERT_NE(node(screen, 50), nullptr) << "the second battle's first tower figure";
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(node(screen, 50 + k) != nullptr, k < 2) << "tower figure " << k;
        EXPECT_EQ(node(screen, 55 + k) != nullptr, k < 2) << "enemy figure " << k;
        EXPECT_EQ(node(screen, 20 + k), nullptr) << "the first battle's tokens are gone";
    }
    // The figures stand in their places before they charge.
    step(0.05);
    testing_support::OffscreenGL::shared()->saveFrame("babel_second_battle");

    step(15.0);
    EXPECT_EQ(sent(CSBabelCalc::PACKET_ID), std::vector<ByteVector>{report(expected)});
}

TEST_F(TowerShowTest, LeavingTheScreenStopsTheShowAndSendsNothing)
{
    UI_BabelBattle* screen = fight();
    ASSERT_NE(screen, nullptr);
    step(6.0);
    screen->removeFromParent();
    step(15.0);
    EXPECT_TRUE(sent(CSBabelCalc::PACKET_ID).empty());
}

}  // namespace
