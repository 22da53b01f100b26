// The shop against the stand-in: gold buying, the timed shop and the gift code.
#include "tests/Classes/gamestate/StandInRoad.h"

#include "Classes/UI/hero/UI_HeroPartCard.h"

using namespace startup_road;

// The shop tab leads to gold buying, where a batch of the two purchases of the same price goes to
// the stand-in, which takes its gems and pays its gold; the results show one after the other.
// The timed shop's goods reached the player at the home entry: a good is paid for and delivered,
// a row the tab does not hold is refused, a renewal brings other goods for its gems, and the demo's
// gift code is taken once. One test, since each reaches home on freshly written demo content.
TEST_F(StandInStageTest, TheStandInSellsGoldTimedShopGoodsAndTheGiftCode)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    ReachHomeWithTheTown();
    const testpeer::GameAccount before = standIn.Account();
    run(1.0, 1.0 / 60);
    Press(engine::ui::UIHelper::seekWidgetByName(hub()->getHubRoot(), "Button_shop"));
    ASSERT_TRUE(RunUntil([this] { return FindInTree<UI_Shop>(hub()) != nullptr; }));
    run(1.0, 1.0 / 60);
    auto* shop = FindInTree<UI_Shop>(hub());
    Press(engine::ui::UIHelper::seekWidgetByName(shop, "Button_gezi_Copy0"));
    ASSERT_TRUE(RunUntil([this] { return hubStack() == std::vector<int>{PANEL_HAND_OF_MIDAS}; }));
    run(1.0, 1.0 / 60);
    auto* midas = FindInTree<UI_HandOfMidas>(hub());
    ASSERT_NE(midas, nullptr);
    ASSERT_EQ(midas->getBatchSize(), 2);
    Press(engine::ui::UIHelper::seekWidgetByName(midas, "Button_x"));
    run(0.5, 1.0 / 60);
    auto* box = FindInTree<UIMsgBox>(midas);
    ASSERT_NE(box, nullptr);
    Press(engine::ui::UIHelper::seekWidgetByName(box, "Button_yes"));

    // Both replies arrive while no time passes: the first shows, the second waits its turn.
    engine::ui::Layout* results =
        dynamic_cast<engine::ui::ScrollView*>(
            engine::ui::UIHelper::seekWidgetByName(midas, "ScrollView_text"))
            ->getInnerContainer();
    ASSERT_TRUE(RunUntil([&] {
        frame(0);
        return results->getChildrenCount() == 1 && midas->queuedResults() == 1;
    }));
    double shownAfter = 0;
    while (results->getChildrenCount() < 2 && shownAfter < 2) {
        frame(1.0 / 60);
        shownAfter += 1.0 / 60;
    }
    EXPECT_NEAR(shownAfter, UI_HandOfMidas::kResultInterval, 1.5 / 60);

    const int level = before.player.m_nLevel;
    const int gold = gGetHandOfMidas(level, 1) + gGetHandOfMidas(level, 2);
    const int gems = demoshop::kLadder[0] + demoshop::kLadder[1];
    const testpeer::GameAccount after = standIn.Account();
    EXPECT_EQ(after.base.m_SimpleInfo.m_nGold, before.base.m_SimpleInfo.m_nGold + gold);
    EXPECT_EQ(after.base.m_SimpleInfo.m_nGems, before.base.m_SimpleInfo.m_nGems - gems);
    EXPECT_EQ(base()->getPersonalBaseData()->m_SimpleInfo.m_nGold, after.base.m_SimpleInfo.m_nGold)
        << "the hub holds what the stand-in holds";
    EXPECT_EQ(midas->getUsedCount(), 2) << "the day's count came back with the purchases";

    // The timed shop and the gift code, asked for as their screens ask.
    ASSERT_TRUE(RunUntil([this] {
        return base()->getTimerShopItemData().m_aCells[0][0].m_nGoodsId == demoshop::kFirstGood;
    }));
    const testpeer::GameAccount beforeShop = standIn.Account();
    const demoshop::Good& energy = demoshop::kGoods[0][0];
    NetWorkManager* network = game->GetNetworkManager();
    auto tipsAfter = [this](const std::function<void()>& ask, const char* key) {
        events.events.clear();
        ask();
        const std::string tip = WordDictory::sharedWordDictory()->GetWordDictoryByKey(key);
        return RunUntil([this, tip] {
            for (const EventDefine& event : events.events) {
                if (event.index == EVENT_SYSTEM_TIP && event.strParam == tip) {
                    return true;
                }
            }
            return false;
        });
    };
    ASSERT_TRUE(tipsAfter(
        [&] { network->askBuyItemInTimerShop(kTimerShopTabNormal, demoshop::kFirstGood); },
        "IDS_20141229_buy_ok"));
    const testpeer::GameAccount bought = standIn.Account();
    EXPECT_EQ(bought.base.m_SimpleInfo.m_nGold,
              beforeShop.base.m_SimpleInfo.m_nGold - energy.price);
    EXPECT_EQ(bought.player.m_nEnergy, beforeShop.player.m_nEnergy + energy.amount);
    EXPECT_EQ(base()->getTimerShopItemData().m_aCells[0][0].m_nStock, demoshop::kStock - 1);

    EXPECT_TRUE(tipsAfter(
        [&] { network->askBuyItemInTimerShop(kTimerShopTabAdvanced, demoshop::kFirstGood); },
        "IDS_20141229_id_error"))
        << "a row the tab does not hold is refused, never swapped for another";
    const TimerShopItemData beforeRenewal = base()->getTimerShopItemData();
    EXPECT_TRUE(tipsAfter(
        [&] {
            network->askBuyItemInTimerShop(kTimerShopTabNormal,
                                           CSAskBuyItemInTimerShop::RENEW_GOODS);
        },
        "IDS_20141229_ok_fresh"));
    EXPECT_EQ(standIn.Account().base.m_SimpleInfo.m_nGems,
              beforeShop.base.m_SimpleInfo.m_nGems - demoshop::kRenewalGems);
    // Paid-for goods the player can tell from the old: no place keeps its good, all restocked.
    const TimerShopItemData& renewed = base()->getTimerShopItemData();
    for (int cell = 0; cell < demoshop::kGoodsPerTab; ++cell) {
        SCOPED_TRACE(cell);
        EXPECT_NE(renewed.m_aCells[0][cell].m_nGoodsId, beforeRenewal.m_aCells[0][cell].m_nGoodsId);
        EXPECT_EQ(renewed.m_aCells[0][cell].m_nStock, demoshop::kStock);
    }

    events.events.clear();
    network->askPayCDKey(demoshop::kGiftCode);
    ASSERT_TRUE(RunUntil([] { return UI_CDKEY::result != nullptr; }));
    EXPECT_EQ(UI_CDKEY::result->GetText(), demoshop::kGiftName);
    ASSERT_TRUE(RunUntil([this, &beforeShop] {
        return base()->getPersonalBaseData()->m_SimpleInfo.m_nGems ==
               beforeShop.base.m_SimpleInfo.m_nGems - demoshop::kRenewalGems + demoshop::kGiftGems;
    }));
    // The gift's hero part is the player's, and its box shows it as a hero part's card.
    const int partsAfter =
        beforeShop.base.m_mapHeroParts.at(demoshop::kGiftPart) + demoshop::kGiftPartCount;
    EXPECT_TRUE(RunUntil([this, partsAfter] {
        const auto& parts = base()->getPersonalBaseData()->m_mapHeroParts;
        return parts.count(demoshop::kGiftPart) != 0 && parts.at(demoshop::kGiftPart) == partsAfter;
    })) << "the gift's hero part did not reach the player";
    EXPECT_EQ(standIn.Account().base.m_mapHeroParts.at(demoshop::kGiftPart), partsAfter);
    EXPECT_TRUE(RunUntil([this] {
        auto* box = FindInTree<UIMsgBox>(hub());
        return box != nullptr && FindInTree<UI_HeroPartCard>(box) != nullptr;
    })) << "the gift's box shows no hero part";
    if (auto* box = FindInTree<UIMsgBox>(hub())) {
        box->removeFromParent();
    }
    const std::string taken =
        WordDictory::sharedWordDictory()->GetWordDictoryByKey("IDS_20150311_cdkey_4");
    network->askPayCDKey(demoshop::kGiftCode);
    EXPECT_TRUE(RunUntil([this, taken] {
        for (const EventDefine& event : events.events) {
            if (event.index == EVENT_SHOW_MSGBOX && event.strParam == taken) {
                return true;
            }
        }
        return false;
    })) << "the code is taken once";
    delete UI_CDKEY::result;
    UI_CDKEY::result = nullptr;
}

// The hub's purchases for gems, each from its buy box as a player makes it: energy, a hero place
// and a played stage's entries of the day are paid for and delivered, and the player is told so;
// a purchase the stand-in refuses (a stage never played has no entries to give back) tells the
// player why rather than doing nothing.
TEST_F(StandInStageTest, TheHubsPurchasesForGemsAreMadeOrRefusedWithAReason)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    ReachHomeWithTheTown();
    run(1.0, 1.0 / 60);
    // The elite stage, entered as often as a day allows.
    const int playedStage = demoworld::kEliteStage.id;
    Battle_Log played;
    played.m_nLastTime = static_cast<int32_t>(std::time(nullptr));
    played.m_ucEntriesToday = 3;
    played.m_ucStars = 3;
    played.m_ucPassed = 1;
    standIn.SetStageLog(playedStage, played);

    // The buy box of the kind, answered yes.
    auto buyThroughTheBox = [this](int kind, int value) {
        events.events.clear();
        game->TransformEvent(EVENT_SHOW_BUY_DIALOG, kind, value, 0);
        run(0.5, 1.0 / 60);
        UIMsgBox* box = FindInTree<UIMsgBox>(hub());
        if (box == nullptr) {
            return false;
        }
        Press(engine::ui::UIHelper::seekWidgetByName(box, "Button_yes"));
        return true;
    };
    auto tipShown = [this](const std::string& tip) {
        return RunUntil([this, tip] {
            for (const EventDefine& event : events.events) {
                if (event.index == EVENT_SYSTEM_TIP && event.strParam == tip) {
                    return true;
                }
            }
            return false;
        });
    };
    struct Purchase {
        const char* name;
        int kind;
        int value;
        std::function<bool(const testpeer::GameAccount&, const testpeer::GameAccount&)> delivered;
        int gems;
    };
    const std::vector<Purchase> purchases = {
        {"energy", 0, 0,
         [](const testpeer::GameAccount& before, const testpeer::GameAccount& after) {
             return after.player.m_nEnergy ==
                        before.player.m_nEnergy + demoshop::kEnergyPerPurchase &&
                    after.player.m_nEnergyPurchases == 1;
         },
         demoshop::kEnergyGems},
        {"a hero place", 1, 0,
         [](const testpeer::GameAccount& before, const testpeer::GameAccount& after) {
             return after.player.m_sHeroBagPlaces == before.player.m_sHeroBagPlaces + 1;
         },
         demoshop::kHeroPlaceGems},
        {"a stage's entries", 2, playedStage,
         [playedStage](const testpeer::GameAccount&, const testpeer::GameAccount& after) {
             return after.base.m_mapStageLogs.at(playedStage).m_ucEntriesToday == 0 &&
                    after.player.m_nStageResets == 1;
         },
         demoshop::kStageResetGems},
    };
    for (const Purchase& purchase : purchases) {
        SCOPED_TRACE(purchase.name);
        const testpeer::GameAccount before = standIn.Account();
        ASSERT_TRUE(buyThroughTheBox(purchase.kind, purchase.value));
        ASSERT_TRUE(tipShown("购买成功!"));
        const testpeer::GameAccount after = standIn.Account();
        EXPECT_TRUE(purchase.delivered(before, after));
        EXPECT_EQ(after.base.m_SimpleInfo.m_nGems,
                  before.base.m_SimpleInfo.m_nGems - purchase.gems);
        EXPECT_TRUE(RunUntil([this, &after] {
            return base()->getPersonalBaseData()->m_SimpleInfo.m_nGems ==
                   after.base.m_SimpleInfo.m_nGems;
        })) << "the hub holds what the stand-in holds";
    }

    const testpeer::GameAccount beforeRefusal = standIn.Account();
    events.events.clear();
    game->GetNetworkManager()->askBuyShopItem(3, demoworld::kFirstChapterStages[2].id);
    EXPECT_TRUE(RunUntil([this] {
        for (const EventDefine& event : events.events) {
            if (event.index == EVENT_SYSTEM_TIP && !event.strParam.empty()) {
                return true;
            }
        }
        return false;
    })) << "a refused purchase tells the player why";
    EXPECT_EQ(standIn.Account().base.m_SimpleInfo.m_nGems, beforeRefusal.base.m_SimpleInfo.m_nGems);
}
