// The lottery against the stand-in: the lottery tab from home, the day's free gold draw with its
// new hero revealed, the result left by a touch, and a draw of ten paid in gold.
#include "tests/Classes/gamestate/StandInRoad.h"

#include "Classes/UI/lottery/UI_Lottery.h"
#include "Classes/UI/lottery/UI_LotteryDraw.h"
#include "Classes/UI/lottery/UI_LotteryResult.h"
#include "tests/peer/DemoLottery.h"

using namespace startup_road;

namespace {

// The label of the ten gold draws' price.
const int kGold10PriceTag = 26140;

bool ownsHero(const PersonalBaseInfo& base, int heroId)
{
    for (const auto& [guid, hero] : base.m_mapHeroes) {
        if (hero.m_nHeroId == heroId) {
            return true;
        }
    }
    return false;
}

}  // namespace

class StandInLotteryTest : public StandInStageTest {
protected:
    UI_Lottery* OpenTheLotteryTab()
    {
        Press(engine::ui::UIHelper::seekWidgetByName(hub()->getHubRoot(), "Button_roll"));
        UI_Lottery* lottery = nullptr;
        RunUntil([&] {
            lottery = FindInTree<UI_Lottery>(hub());
            return lottery != nullptr;
        });
        run(1.0, 1.0 / 60);
        return lottery;
    }

    // The tab's page made anew once the result has gone, as a player sees it come back.
    UI_Lottery* BackOnTheLotteryTab()
    {
        UI_Lottery* lottery = nullptr;
        RunUntil([&] {
            lottery = FindInTree<UI_Lottery>(hub());
            return lottery != nullptr && lottery->getRootWidget()->isVisible();
        });
        run(1.0, 1.0 / 60);
        return lottery;
    }

    // From a draw button to the result's go phase, each reveal closed by a tap once it takes one,
    // and back to the tab by a touch. Returns the reveals seen.
    int DrawAndLookAtTheResult(UI_Lottery* lottery, const char* button, const char* snapshot)
    {
        Press(lottery->getWidgetByName(button));
        UI_LotteryResult* result = nullptr;
        EXPECT_TRUE(RunUntil([&] {
            result = FindInTree<UI_LotteryResult>(hub());
            return result != nullptr;
        })) << ::testing::PrintToString(StandInLog());
        if (result == nullptr) {
            return -1;
        }
        EXPECT_EQ(hubStack(), std::vector<int>{PANEL_LOTTERY_RESULT});
        int reveals = 0;
        RunUntil([&] {
            UI_HeroReveal* reveal = Reveal();
            if (reveal != nullptr && reveal->canClose()) {
                ++reveals;
                reveal->retain();
                Press(reveal->getRootWidget());
                RunUntil([reveal] { return reveal->getParent() == nullptr; });
                reveal->release();
            }
            // The last box may hold a new hero: the go phase starts under his reveal.
            return result->leavable() && Reveal() == nullptr;
        });
        run(0.5, 1.0 / 60);
        testing_support::OffscreenGL::shared()->saveFrame(snapshot);
        Press(result->getRootWidget());
        EXPECT_TRUE(RunUntil([this] { return hubStack().empty(); }));
        return reveals;
    }
};

// The demo player has never drawn: the first gold draw of the day is free and brings a hero he
// never had, revealed over his box; the ten after it cost gold and bring a second new hero, the
// first one again (no second reveal) and a third.
TEST_F(StandInLotteryTest, AFreeGoldDrawAndATenDrawFromTheLotteryTab)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    KeepStandInLog();
    ReachHomeWithTheTown();
    run(1.0, 1.0 / 60);
    const testpeer::GameAccount before = standIn.Account();
    ASSERT_FALSE(ownsHero(before.base, demolottery::kPool[0].id));

    UI_Lottery* lottery = OpenTheLotteryTab();
    ASSERT_NE(lottery, nullptr);
    ASSERT_TRUE(lottery->goldFree());
    testing_support::OffscreenGL::shared()->saveFrame("demo_lottery");
    EXPECT_EQ(DrawAndLookAtTheResult(lottery, "button_silver_one", "demo_lottery_result"), 1);
    testpeer::GameAccount after = standIn.Account();
    EXPECT_TRUE(ownsHero(after.base, demolottery::kPool[0].id));
    EXPECT_EQ(after.base.m_SimpleInfo.m_nGold, before.base.m_SimpleInfo.m_nGold)
        << "the free draw costs nothing";
    EXPECT_EQ(after.player.m_nFreeFriendLotteryCount, 1);
    EXPECT_TRUE(ownsHero(*base()->getPersonalBaseData(), demolottery::kPool[0].id));

    // Back on the tab the result left for, the ten-draw's first tap draws and costs the price
    // the tab shows, which is the price the stand-in charges: no prize of the draw pays gold back.
    lottery = BackOnTheLotteryTab();
    ASSERT_NE(lottery, nullptr);
    EXPECT_FALSE(lottery->goldFree()) << "the next free draw waits for its cooldown";
    const std::string shownPrice =
        dynamic_cast<engine::ui::Label*>(
            engine::ui::UIHelper::seekWidgetByTag(lottery->getRootWidget(), kGold10PriceTag))
            ->getStringValue();
    EXPECT_EQ(DrawAndLookAtTheResult(lottery, "button_silver_ten", "demo_lottery_ten"), 2);
    after = standIn.Account();
    const int goldLost = before.base.m_SimpleInfo.m_nGold - after.base.m_SimpleInfo.m_nGold;
    EXPECT_EQ(goldLost, demolottery::kGoldTen) << "the price the stand-in charges";
    EXPECT_EQ(std::to_string(goldLost), shownPrice) << "the price the tab shows";
    EXPECT_EQ(base()->getPersonalBaseData()->m_SimpleInfo.m_nGold, after.base.m_SimpleInfo.m_nGold);
    for (const demolottery::Hero& hero : {demolottery::kHeroes[2], demolottery::kHeroes[3]}) {
        EXPECT_TRUE(ownsHero(after.base, hero.id)) << hero.id;
    }
    EXPECT_NE(FindInTree<UI_Lottery>(hub()), nullptr) << "back on the lottery tab";
}
