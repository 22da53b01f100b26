// The campaign's main road against the stand-in that ravlin-server runs: from the hub to the
// chapter map, the first chapter's list and its first stage, fought out automatically, to the
// victory screen with its boxes and the reveal of the hero the win brought, then the list and
// the hub again; and the sweep results of the stage won.
#include "tests/Classes/gamestate/StandInRoad.h"

#include "Classes/UI/UI_BattlePrize.h"
#include "Classes/UI/UI_CopySceneMap.h"
#include "Classes/layers/TipsLayer.h"
#include "tests/peer/DemoCampaign.h"
#include "tests/peer/DemoObtain.h"
#include "tests/support/ScreenBoxes.h"

using namespace startup_road;

namespace {

using engine::ui::UIHelper;
using engine::ui::Widget;

// Whether words show in the box of the 640 x 960 design: a white pixel, as the pixel font
// writes them on a picture.
bool ShowsWords(const engine::CCRect& box)
{
    const testing_support::OffscreenGL* gl = testing_support::OffscreenGL::shared();
    const float scale = gl->width() / 640.0f;
    for (float y = box.getMinY(); y < box.getMaxY(); y += 1) {
        for (float x = box.getMinX(); x < box.getMaxX(); x += 1) {
            const testing_support::Pixel pixel =
                gl->readPixel(static_cast<int>(x * scale), static_cast<int>(y * scale));
            if (pixel.r > 230 && pixel.g > 230 && pixel.b > 230) {
                return true;
            }
        }
    }
    return false;
}

// The map's title and switch buttons say what they are, and no cloud lies under a button.
void ExpectTheMapsTopReadable(UI_CopySceneMap* map)
{
    Widget* root = map->getRootWidget();
    for (const char* name : {"button_back", "pic_word_t", "Button_e", "Button_f"}) {
        SCOPED_TRACE(name);
        Widget* top = UIHelper::seekWidgetByName(root, name);
        ASSERT_NE(top, nullptr);
        const engine::CCRect box = testing_support::WidgetBoxOnScreen(top);
        EXPECT_TRUE(ShowsWords(box)) << "a bare box at " << testing_support::BoxText(box);
        for (int k = 1;; ++k) {
            Widget* cloud =
                UIHelper::seekWidgetByName(root, ("layer_yun" + std::to_string(k)).c_str());
            if (cloud == nullptr) {
                break;
            }
            const engine::CCRect drawn = testing_support::DrawnTreeBoxOnScreen(cloud);
            EXPECT_FALSE(testing_support::Overlap(drawn, box))
                << cloud->getName() << " at " << testing_support::BoxText(drawn);
        }
    }
}

// No card of a sweep's row lies over the row's headings.
void ExpectTheCardsUnderTheirHeadings(UI_SaoDangItem* row)
{
    for (int k = 0; k < static_cast<int>(row->getCards().size()); ++k) {
        Widget* card = row->getCard(k);
        if (card == nullptr) {
            continue;
        }
        const engine::CCRect drawn = testing_support::DrawnTreeBoxOnScreen(card);
        for (const char* name : {"Label_yl", "Label_dj"}) {
            Widget* heading = UIHelper::seekWidgetByName(row, name);
            ASSERT_NE(heading, nullptr);
            if (heading->isVisible()) {
                const engine::CCRect words = testing_support::DrawnBoxOnScreen(heading);
                EXPECT_FALSE(testing_support::Overlap(drawn, words))
                    << "card " << k << " at " << testing_support::BoxText(drawn) << " over " << name
                    << " at " << testing_support::BoxText(words);
            }
        }
    }
}

}  // namespace

TEST_F(StandInStageTest, TheMainRoadWinsAStageAndShowsWhatItBrought)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    KeepStandInLog();
    ReachHomeWithTheTown();
    BattleScene::setNextBattleSeed(1);
    run(1.0, 1.0 / 60);
    engine::ui::Widget* page = hub() != nullptr ? hub()->getCurrentPage() : nullptr;
    ASSERT_NE(page, nullptr);
    Press(engine::ui::UIHelper::seekWidgetByName(page, "buttenevent"));
    ASSERT_TRUE(RunUntil([this] { return hubStack() == std::vector<int>{PANEL_COPY_SCENE_MAP}; }));
    run(1.0, 1.0 / 60);
    testing_support::OffscreenGL::shared()->saveFrame("copyscene_map");
    auto* map = FindInTree<UI_CopySceneMap>(hub());
    ASSERT_NE(map, nullptr);
    ExpectTheMapsTopReadable(map);
    OpenTheFirstStage();
    if (HasFatalFailure()) {
        return;
    }
    run(1.0, 1.0 / 60);
    auto* choice = FindInTree<UI_HeroTeamChoice>(hub());
    ASSERT_NE(choice, nullptr);
    const int energyBefore = standIn.Account().player.m_nEnergy;
    const int levelBefore = standIn.Account().player.m_nLevel;
    Press(engine::ui::UIHelper::seekWidgetByName(choice->getRootWidget(), "Button_fight"));
    ASSERT_TRUE(RunUntil([this] { return states()->IsInState(kGameStateBattle); }));
    // Entering the stage took its energy, and the client was told before the battle began.
    const int energyAfter = energyBefore - demoworld::kFirstChapterStages[0].energy;
    EXPECT_EQ(standIn.Account().player.m_nEnergy, energyAfter);
    EXPECT_EQ(game->GetDataCenter()->getPlayerData()->m_playerInfo.m_nEnergy, energyAfter);
    BattleScene* battle = static_cast<GameStateBattle*>(current())->GetBattleScene();
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(battle->m_pAutoCheckBox, nullptr);
    battle->m_pAutoCheckBox->setSelectedState(true);
    ASSERT_TRUE(
        PlayUntil([this] { return states()->IsInState(kGameStateHomestead); }, kStageFrames))
        << "the battle never came back home; the stand-in said: "
        << ::testing::PrintToString(StandInLog());
    ASSERT_TRUE(RunUntil([this] { return hubStack() == std::vector<int>{PANEL_BATTLE_RESULT}; }));
    // The hub's top bar shows the energy left, with what the level the win reached grants.
    const int level = standIn.Account().player.m_nLevel;
    const int energyGranted =
        level == levelBefore
            ? 0
            : demoworld::kEnergyPerLevel + demoworld::LevelRewardAmount(level, eRes_Energy);
    auto* energyText = dynamic_cast<engine::ui::LabelAtlas*>(
        engine::ui::UIHelper::seekWidgetByName(hub()->getHubRoot(), "word_player_stamina"));
    ASSERT_NE(energyText, nullptr);
    const std::string shown = energyText->getStringValue();
    EXPECT_EQ(shown.substr(0, shown.find('/')), std::to_string(energyAfter + energyGranted));

    // The win paid three stars, an item, a part and the hero new to the handbook, and its boss's
    // part.
    const CopyScene_Result_By_Server& settled =
        game->GetDataCenter()->getCopysceneData()->getBattleResultData();
    EXPECT_EQ(settled.m_nStars, 3);
    auto* result = FindInTree<UI_BattleResult>(hub());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(ReachTheGoPhase(result), 1) << "the new hero is revealed once";
    const demoobtain::EnemyDrop boss =
        demoobtain::DropOf(demoworld::kFirstChapterStages[0].id,
                           std::size(demoworld::kFirstChapterStages[0].enemies) - 1);
    ASSERT_EQ(boss.item, demoobtain::kNoDrop) << "the first stage's boss drops a part only";
    ASSERT_EQ(boss.hero, demoobtain::kNoDrop);
    ASSERT_LT(boss.part, demoworld::kStageDropPart) << "the boxes come in the order of the ids";
    const std::vector<DropItemData> boxes = {
        {eRes_Treasure, demoworld::kStageDropItem, 1, 0},
        {eRes_Treasure, demoworld::kLuckyItem, 1, 1},
        {eRes_Hero, demoworld::kStageDropHero.id, demoworld::kStageDropHero.level, 0},
        {eRes_HeroPart, boss.part, 1, 0},
        {eRes_HeroPart, demoworld::kStageDropPart, 1, 0}};
    EXPECT_EQ(result->getDropList(), boxes);
    EXPECT_TRUE(game->firstTimeHeroes().empty());
    run(0.5, 1.0 / 60);
    testing_support::OffscreenGL::shared()->saveFrame("battle_result");

    // A touch leaves for the chapter list; the back button then leads to the hub.
    Press(engine::ui::UIHelper::seekWidgetByName(result->getRootWidget(), "layer_go"));
    ASSERT_TRUE(RunUntil(
        [this] { return hubStack() == std::vector<int>{PANEL_COPY_SCENE_CATEGORY_LIST}; }));
    run(1.0, 1.0 / 60);
    if (auto* levelUp = FindInTree<UI_LevelUpReward>(hub())) {
        run(4.0, 1.0 / 60);
        Press(levelUp->getRootWidget());
        ASSERT_TRUE(RunUntil([this] { return FindInTree<UI_LevelUpReward>(hub()) == nullptr; }));
    }
    auto* chapters = FindInTree<UI_CopySceneCategoryList>(hub());
    ASSERT_NE(chapters, nullptr);
    Press(engine::ui::UIHelper::seekWidgetByName(chapters->getRootWidget(), "button_back"));
    ASSERT_TRUE(RunUntil([this] { return hubStack().empty(); }));

    // The prize boxes of the same win, reached by their id: gold in the first, gems in the second
    // and the luck's item, each the player's.
    game->TransformEvent(EVENT_PUSH_PANEL, PANEL_BATTLE_PRIZE, 0, 0);
    ASSERT_TRUE(RunUntil([this] { return FindInTree<UI_BattlePrize>(hub()) != nullptr; }));
    auto* prize = FindInTree<UI_BattlePrize>(hub());
    // The luck panel comes with the go phase, after both boxes.
    ASSERT_TRUE(RunUntil([prize] {
        return UIHelper::seekWidgetByName(prize->getRootWidget(), "gift_1") != nullptr;
    }));
    run(1.0, 1.0 / 60);
    testing_support::OffscreenGL::shared()->saveFrame("battle_prize");
    const auto giftIn = [prize](const char* place) {
        Widget* box = UIHelper::seekWidgetByName(prize->getRootWidget(), place);
        auto* gift =
            box != nullptr
                ? dynamic_cast<engine::ui::ImageView*>(UIHelper::seekWidgetByName(box, "gift"))
                : nullptr;
        return gift != nullptr ? std::string(gift->getTextureFile()) : std::string();
    };
    EXPECT_EQ(giftIn("box_1"), UI_BattlePrize::getDropItemResImage(eRes_Gold, 0));
    EXPECT_EQ(giftIn("box_2"), UI_BattlePrize::getDropItemResImage(eRes_Gem, 0));
    auto* luck = dynamic_cast<engine::ui::ImageView*>(
        UIHelper::seekWidgetByName(prize->getRootWidget(), "gift_1"));
    ASSERT_NE(luck, nullptr) << "the luck panel shows";
    EXPECT_TRUE(luck->isVisible());
    EXPECT_EQ(std::string(luck->getTextureFile()),
              UI_BattlePrize::getDropItemResImage(eRes_Treasure, demoworld::kLuckyItem));
    EXPECT_EQ(settled.m_aPrizes[1].m_nValue, demoworld::kFirstPrizeGold);
    EXPECT_EQ(settled.m_aPrizes[3].m_nValue, demoworld::kSecondPrizeGems);
    EXPECT_EQ(base()->getPersonalBaseData()->m_SimpleInfo.m_nGems,
              standIn.Account().base.m_SimpleInfo.m_nGems)
        << "the prizes' gems reached the player";
    game->TransformEvent(EVENT_POP_PANEL, -1, 0, 0);
    ASSERT_TRUE(RunUntil([this] { return hubStack().empty(); }));

    // The stage won with three stars sweeps twice; the results show a row a run.
    ASSERT_TRUE(game->GetNetworkManager()->askSweepPVE(demoworld::kFirstChapterStages[0].id, 2));
    ASSERT_TRUE(RunUntil([this] { return FindInTree<UI_SaoDang>(hub()) != nullptr; }));
    // The top bar has the runs' gold when their results show, not at some later reply.
    EXPECT_EQ(base()->getPersonalBaseData()->m_SimpleInfo.m_nGold,
              standIn.Account().base.m_SimpleInfo.m_nGold);
    auto* sweep = FindInTree<UI_SaoDang>(hub());
    ASSERT_TRUE(RunUntil([sweep] { return sweep->getCompleteLayer()->isVisible(); }))
        << "the rows never all showed";
    EXPECT_EQ(sweep->getRows().size(), 2u);
    run(0.5, 1.0 / 60);
    testing_support::OffscreenGL::shared()->saveFrame("saodang");
    for (UI_SaoDangItem* row : sweep->getRows()) {
        ExpectTheCardsUnderTheirHeadings(row);
    }
    game->TransformEvent(EVENT_SHOW_POPUP_PANEL, -1, 0, 0);
    ASSERT_TRUE(RunUntil([this] { return FindInTree<UI_SaoDang>(hub()) == nullptr; }));

    // Past the tickets a run costs the configured gems.
    const testpeer::GameAccount before = standIn.Account();
    const int tickets = before.base.m_mapItems.at(UI_CopySceneInfo::kSweepTicket);
    UI_SaoDang::saoDangData.clear();
    ASSERT_TRUE(
        game->GetNetworkManager()->askSweepPVE(demoworld::kFirstChapterStages[0].id, tickets + 1));
    ASSERT_TRUE(RunUntil([this, tickets] {
        return static_cast<int>(UI_SaoDang::saoDangData.size()) == tickets + 1;
    }));
    const testpeer::GameAccount after = standIn.Account();
    EXPECT_EQ(after.base.m_mapItems.at(UI_CopySceneInfo::kSweepTicket), 0);
    EXPECT_EQ(after.base.m_SimpleInfo.m_nGems,
              before.base.m_SimpleInfo.m_nGems - demoworld::kSweepGems);
    ASSERT_TRUE(RunUntil([this, &after] {
        return base()->getPersonalBaseData()->m_SimpleInfo.m_nGems ==
               after.base.m_SimpleInfo.m_nGems;
    })) << "the gems paid reached the player";

    // A stage never won is refused with an answer, which ends the client's waiting.
    events.events.clear();
    ASSERT_TRUE(game->GetNetworkManager()->askSweepPVE(demoworld::kFirstChapterStages[2].id, 1));
    EXPECT_TRUE(RunUntil([this] {
        for (const EventDefine& event : events.events) {
            if (event.index == EVENT_WAITING && event.nParam1 == 0) {
                return true;
            }
        }
        return false;
    }));
    UI_SaoDang::saoDangData.clear();
}

// The servers gone while the player is at the hub: the fight of the team choice asks for the stage
// over a connection that is down. The tip says so within the connect deadline, counted in frames
// of stepped time, and the road leads back to the login.
TEST_F(StandInStageTest, AStageStartedWithTheServersGoneShowsTheTipAndLeadsBackToTheLogin)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    const float connectDeadline = 2.0f;
    game->GetNetworkManager()->SetConnectTimeout(connectDeadline);
    ReachHomeWithTheTown();
    run(1.0, 1.0 / 60);
    standIn.StopGameServers();
    engine::ui::Widget* page = hub() != nullptr ? hub()->getCurrentPage() : nullptr;
    ASSERT_NE(page, nullptr);
    Press(engine::ui::UIHelper::seekWidgetByName(page, "buttenevent"));
    ASSERT_TRUE(RunUntil([this] { return hubStack() == std::vector<int>{PANEL_COPY_SCENE_MAP}; }));
    run(1.0, 1.0 / 60);
    OpenTheFirstStage();
    if (HasFatalFailure()) {
        return;
    }
    run(1.0, 1.0 / 60);
    auto* choice = FindInTree<UI_HeroTeamChoice>(hub());
    ASSERT_NE(choice, nullptr);
    events.events.clear();
    Press(engine::ui::UIHelper::seekWidgetByName(choice->getRootWidget(), "Button_fight"));

    const std::string tip = "tip " + TipText("IDS_20140812_NETWORK_DISCONNECT");
    Log seen;
    const int connectFrames = static_cast<int>(connectDeadline * 60) + 10;
    EXPECT_TRUE(PlayUntil(
        [this, &seen, &tip] {
            const Log now = Seen();
            seen.insert(seen.end(), now.begin(), now.end());
            return std::find(seen.begin(), seen.end(), tip) != seen.end();
        },
        connectFrames))
        << ::testing::PrintToString(seen);
    // The tip stays long enough to be read before the way back begins.
    run(0.5, 1.0 / 60);
    ASSERT_TRUE(states()->IsInState(kGameStateHomestead));
    EXPECT_NE(FindInTree<TipsLayer>(current()->GetScene()), nullptr);
    testing_support::OffscreenGL::shared()->saveFrame("stage_server_gone_tip");
    EXPECT_TRUE(RunUntil([this] { return states()->IsInState(kGameStateLogin); }));
}
