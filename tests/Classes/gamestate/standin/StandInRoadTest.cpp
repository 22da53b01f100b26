// The road the demo takes, against the stand-in that ravlin-server runs: from start-up into
// home with the demo player, a login the login server did not key turned away, a stage of the
// first chapter played out and settled, and a hero placed in the active team.
#include "tests/Classes/gamestate/StartUpRoad.h"

#include "Classes/Battle/CorpsBall.h"
#include "Classes/Battle/EnemyBall.h"
#include "Classes/UI/RotationStage.h"
#include "Classes/UI/UIMsgBox.h"
#include "Classes/UI/UI_CopySceneCategoryList.h"
#include "Classes/UI/UI_CopySceneInfo.h"
#include "Classes/UI/UI_CopySceneList.h"
#include "Classes/UI/UI_LevelUpReward.h"
#include "Classes/UI/UI_ScreenStandIn.h"
#include "Classes/UI/UI_Shop.h"
#include "Classes/UI/UI_Town.h"
#include "Classes/UI/cdkey/UI_CDKEY.h"
#include "Classes/UI/dailyquests/UI_DailyQuests.h"
#include "Classes/UI/dailyquests/UI_QuestItems.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/UI/hero/UIHeroTeamCard.h"
#include "Classes/UI/hero/UI_HeroList.h"
#include "Classes/UI/hero/UI_HeroTeamMgr.h"
#include "Classes/UI/midas/UI_HandOfMidas.h"
#include "Classes/UI/saodang/UI_SaoDang.h"
#include "Classes/table/WordDictory.h"
#include "Public/PublicFunc.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "tests/peer/DemoQuests.h"
#include "tests/peer/DemoShop.h"
#include "tests/support/content/DemoArt.h"

using namespace startup_road;

namespace {

// ---- The demo's stand-in servers

// The road the demo takes: the same game against the stand-in that ravlin-server runs, which
// answers whatever it is asked in whatever order, as often as asked.
class StandInRoadTest : public StartUpRoadTest {
protected:
    std::string ClientIni() override { return standIn.ClientIni(); }

    // Keeps what the stand-in's servers log from now on.
    void KeepStandInLog()
    {
        standIn.SetLog([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(logLock);
            standInLog.push_back(line);
        });
    }
    Log StandInLog()
    {
        std::lock_guard<std::mutex> lock(logLock);
        return standInLog;
    }

    // Made before the stand-in, so that they outlive its threads.
    std::mutex logLock;
    Log standInLog;
    testpeer::StandIn standIn{0};
};

TEST_F(StandInRoadTest, TheStandInTakesTheGameFromStartUpIntoHomeWithTheDemoPlayer)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    ReachLogin();
    ReceiveServerList();
    ASSERT_EQ(ShownZone(), 1);
    EXPECT_EQ(ZoneTitle(*login()->GetShownServer()), std::string("1区 ") + demoworld::kZoneName)
        << "the list names the zone in GBK, as the real server does";
    game->TransformEvent(EVENT_BEGIN_LOGIN, 0, 0, 0);
    ASSERT_TRUE(RunUntil([this] { return playerState() == PLAYER_STATE_PLAYER_ARRIVED; }));

    const testpeer::GameAccount& demo = standIn.Account();
    PlayerData* player = game->GetDataCenter()->getPlayerData();
    EXPECT_EQ(player->m_playerInfo.m_nGuid, demo.guid);
    EXPECT_EQ(player->GetNickName(), demo.player.GetNickName());
    ASSERT_TRUE(RunUntil([this] { return states()->IsInState(kGameStateHomestead); }));

    PersonalBaseData* base = game->GetDataCenter()->getPersonalBaseData();
    ASSERT_TRUE(RunUntil([&] { return !base->getHeroesRef().empty(); }))
        << "the base record of the home entry never came";
    EXPECT_EQ(base->getHeroesRef().size(), demo.base.m_mapHeroes.size());
    std::map<int, HeroDynamicData> team;
    base->getHeroTeam(team);
    std::vector<int> teamHeroes;
    for (const auto& [position, hero] : team) {
        teamHeroes.push_back(hero.m_nHeroId);
    }
    std::vector<int> demoTeam;
    for (const auto& [slot, guid] : demo.base.m_mapTeamSlots) {
        demoTeam.push_back(demo.base.m_mapHeroes.at(guid).m_nHeroId);
    }
    EXPECT_EQ(teamHeroes, demoTeam);
    BuildingObjManager* town = game->GetBuildingObjManager();
    ASSERT_TRUE(RunUntil([&] { return town->getBuildingObjById(demo.buildings[0].m_nObjectId); }))
        << "the town never came";
    for (const Building& building : demo.buildings) {
        EXPECT_NE(town->getBuildingObjById(building.m_nObjectId), nullptr) << building.m_nObjectId;
    }
}

TEST_F(StandInRoadTest, ALoginWithAKeyTheLoginServerDidNotGiveIsTurnedAway)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    ReachLogin();
    NetWorkManager* network = game->GetNetworkManager();
    ASSERT_TRUE(network->Connect("127.0.0.1", standIn.GamePort()));
    network->AskLoginGameServer(standIn.Account().guid, "not-the-key");
    EXPECT_TRUE(RunUntil([network] { return !network->IsConnected(); }));
    EXPECT_NE(playerState(), PLAYER_STATE_PLAYER_ARRIVED);
}

// The demo's stage: the demo content and tables, a stage of the first chapter chosen from the
// hub with a finger, played out by the battle's automatic fight on stepped time and
// settled with the stand-in.
class StandInStageTest : public StandInRoadTest {
protected:
    // Frames of stepped time a stage may take before the test gives up on it.
    static constexpr int kStageFrames = 60 * 60 * 5;

    void SetUp() override
    {
        StandInRoadTest::SetUp();
        if (!HasFatalFailure()) {
            ASSERT_TRUE(attachView(640, 960));
        }
    }

    // A started stage asks the stage list to reopen on the next way home, class-wide.
    void TearDown() override
    {
        UI_CopySceneCategoryList::s_bAutoOpen = false;
        UI_CopySceneCategoryList::s_bActiveAutoOpen = false;
        UI_CopySceneCategoryList::s_nLatestEnteredCopysceneId = -1;
        StandInRoadTest::TearDown();
    }

    void Customise(tablefixture::TableTree& tree) override
    {
        contentkit::ContentFolder content(folder.Path());
        ASSERT_TRUE(contentkit::WriteDemoPack(content, standIn.ClientIni()));
        tree = contentkit::DemoTables();
        StandInRoadTest::Customise(tree);
    }

    void ReachHomeWithTheTown()
    {
        ReachLogin();
        ReceiveServerList();
        game->TransformEvent(EVENT_BEGIN_LOGIN, 0, 0, 0);
        ASSERT_TRUE(RunUntil([this] {
            return states()->IsInState(kGameStateHomestead) &&
                   game->GetBuildingObjManager()->getAllBuildings().size() ==
                       std::size(demoworld::kBuildings);
        }));
    }

    // A click in the middle of the widget, through the touch dispatcher as the window's go.
    void Press(engine::ui::Widget* widget)
    {
        ASSERT_NE(widget, nullptr);
        finger.tap(testing_support::Finger::centreOf(widget));
        frame();
    }

    // Frames of a sixtieth of a second until the condition holds, for at most the frames given.
    bool PlayUntil(const std::function<bool()>& done, int frames)
    {
        for (int i = 0; i < frames && !done(); ++i) {
            frame(1.0 / 60);
            std::this_thread::yield();
        }
        return done();
    }

    // From the campaign: the first chapter, then its first stage's row and the details' fight
    // button, which the entry checks let through to the team choice.
    void OpenTheFirstStage()
    {
        auto* campaign = FindInTree<UI_CampaignStandIn>(hub());
        ASSERT_NE(campaign, nullptr);
        ASSERT_EQ(campaign->getChapters(), std::vector<int>{demoworld::kFirstChapter});
        Press(campaign->getChapterButton(demoworld::kFirstChapter));
        // The chapter list opens on the chapter, with its one open stage, the first, on top.
        ASSERT_TRUE(RunUntil([this] {
            return hubStack() ==
                   std::vector<int>{PANEL_COPY_SCENE_MAP, PANEL_COPY_SCENE_CATEGORY_LIST};
        }));
        run(1.0, 1.0 / 60);
        auto* chapters = FindInTree<UI_CopySceneCategoryList>(hub());
        ASSERT_NE(chapters, nullptr);
        ASSERT_TRUE(chapters->isExpanded());
        EXPECT_EQ(chapters->getListView()->getItem(chapters->getExpandedIndex())->getTag(),
                  demoworld::kFirstChapter);
        auto* stages = FindInTree<UI_CopySceneList>(chapters);
        ASSERT_NE(stages, nullptr);
        ASSERT_EQ(stages->getListView()->getItems()->count(), 1u);
        EXPECT_EQ(stages->getListView()->getItem(0)->getTag(),
                  demoworld::kFirstChapterStages[0].id);
        // Its row opens the details, whose fight button passes the entry checks.
        Press(stages->getListView()->getItem(0));
        ASSERT_TRUE(RunUntil([stages] { return stages->detailsOpen() && !stages->isAnimating(); }));
        auto* details = FindInTree<UI_CopySceneInfo>(stages);
        ASSERT_NE(details, nullptr);
        Press(engine::ui::UIHelper::seekWidgetByName(details->getRootWidget(), "Button_fight"));
        // The stage waits on the team choice, whose fight button starts it with the active team.
        ASSERT_TRUE(RunUntil([this] {
            return hubStack() == std::vector<int>{PANEL_COPY_SCENE_MAP,
                                                  PANEL_COPY_SCENE_CATEGORY_LIST,
                                                  PANEL_HERO_TEAM_CHOICE};
        }));
    }

    testing_support::Finger finger;
};

TEST_F(StandInStageTest, AFirstChapterStageIsPlayedOutAndSettledWithTheStandIn)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    KeepStandInLog();
    ReachHomeWithTheTown();
    const testpeer::GameAccount before = standIn.Account();
    const demoworld::Stage& stage = demoworld::kFirstChapterStages[0];
    const int stageId = stage.id;

    // The same battle on every run, whichever tests ran before in this program.
    BattleScene::setNextBattleSeed(1);
    // The home page's quick start opens the campaign, where the first stage is pressed.
    run(1.0, 1.0 / 60);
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
    EXPECT_EQ(choice->getPageView()->getCurPageIndex(), before.base.m_nActiveTeam);
    EXPECT_EQ(states()->IsInState(kGameStateBattle), false);
    Press(engine::ui::UIHelper::seekWidgetByName(choice->getRootWidget(), "Button_fight"));
    ASSERT_TRUE(RunUntil([this] { return states()->IsInState(kGameStateBattle); }));
    const std::string battleKey =
        game->GetDataCenter()->getCopysceneData()->getCopysceneData().GetBattleKey();
    EXPECT_FALSE(battleKey.empty()) << "the stand-in gives each stage a battle key";
    BattleScene* battle = static_cast<GameStateBattle*>(current())->GetBattleScene();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->m_nCopySceneId, stageId);
    // The player ticks automatic battle, which every hero's turn reads.
    ASSERT_NE(battle->m_pAutoCheckBox, nullptr);
    battle->m_pAutoCheckBox->setSelectedState(true);
    // The stage is fought on its map, inside its border.
    ASSERT_TRUE(PlayUntil(
        [battle] { return battle->getNowBattleState() == BATTLE_STATE_CORPS_READY; }, 600));
    engine::CCNode* map = battle->getChildByTag(BattleScene::kTagMapBase);
    ASSERT_NE(map, nullptr);
    EXPECT_NE(map->getChildByTag(BattleScene::kTagMapBase), nullptr);
    EXPECT_NE(battle->getChildByTag(BattleScene::kTagBorder), nullptr);
    testing_support::OffscreenGL::shared()->saveFrame("demo_stage_battle");

    ASSERT_TRUE(
        PlayUntil([this] { return states()->IsInState(kGameStateHomestead); }, kStageFrames))
        << "the battle never came back home; the stand-in said: "
        << ::testing::PrintToString(StandInLog());
    ASSERT_TRUE(RunUntil([this] { return !hubStack().empty(); }));
    EXPECT_EQ(hubStack(), std::vector<int>{PANEL_BATTLE_RESULT});
    EXPECT_EQ(game->GetDataCenter()->getCopysceneData()->getBattleResultData().m_nGold, stage.gold);
    const testpeer::GameAccount after = standIn.Account();
    EXPECT_EQ(after.base.m_SimpleInfo.m_nGold, before.base.m_SimpleInfo.m_nGold + stage.gold);
    int level = before.player.m_nLevel, exp = before.player.m_nExp;
    demoworld::GainExperience(level, exp, stage.exp);
    EXPECT_EQ(after.player.m_nLevel, level);
    EXPECT_EQ(after.player.m_nExp, exp);
    // The hub reads the player's figures against the demo's level rows.
    const PlayerData* player = game->GetDataCenter()->getPlayerData();
    EXPECT_EQ(player->m_playerInfo.m_nLevel, level);
    EXPECT_EQ(player->m_playerInfo.m_nExp, exp) << "the settlement's experience reached the hub";
    EXPECT_EQ(player->getNextNeedExp(), demoworld::NextLevelExp(level));
    EXPECT_EQ(player->getMaxVit(), demoworld::MaxEnergy(level));
    ASSERT_EQ(after.base.m_mapStageLogs.count(stageId), 1u);
    EXPECT_EQ(after.base.m_mapStageLogs.at(stageId).m_ucPassed, 1);
    EXPECT_EQ(base()->getCopysceneStar(stageId), after.base.m_mapStageLogs.at(stageId).m_ucStars)
        << "the stage's log reached the player";
    EXPECT_EQ(base()->getCopysceneTodayEnterNum(stageId), 1);

    // The key settled once; echoing it again pays nothing.
    ASSERT_TRUE(
        game->GetNetworkManager()->AskCalcBattleResult(battleKey, {}, BATTLE_RESULT_WIN, 1, 0, -1));
    ASSERT_TRUE(RunUntil([this] {
        const Log log = StandInLog();
        return !log.empty() && log.back().find("turned away") != std::string::npos;
    }));
    EXPECT_EQ(standIn.Account().base.m_SimpleInfo.m_nGold, after.base.m_SimpleInfo.m_nGold);

    // Won with three stars, the stage is swept twice: a ticket and the stage's energy a run, two
    // more entries today, and a result a run for the sweep results.
    UI_SaoDang::saoDangData.clear();
    ASSERT_TRUE(game->GetNetworkManager()->askSweepPVE(stageId, 2));
    ASSERT_TRUE(RunUntil([this] { return UI_SaoDang::saoDangData.size() == 2; }));
    const testpeer::GameAccount swept = standIn.Account();
    EXPECT_EQ(swept.base.m_mapItems.at(UI_CopySceneInfo::kSweepTicket),
              demoworld::kSweepTickets - 2);
    EXPECT_EQ(base()->getTreasuresRef()[UI_CopySceneInfo::kSweepTicket],
              demoworld::kSweepTickets - 2);
    EXPECT_EQ(swept.player.m_nEnergy, after.player.m_nEnergy - 2 * stage.energy);
    EXPECT_EQ(swept.base.m_SimpleInfo.m_nGold, after.base.m_SimpleInfo.m_nGold + 2 * stage.gold);
    EXPECT_EQ(base()->getCopysceneTodayEnterNum(stageId), 3);
    EXPECT_EQ(UI_SaoDang::saoDangData.back().m_nGold, stage.gold);
    UI_SaoDang::saoDangData.clear();
}

// The player taps the hero in front on the home page, the last position of the active team,
// then the fifth hero: the stand-in seats it, the list closes, and the rebuilt team shows it.
TEST_F(StandInStageTest, TheFifthHeroTakesTheActiveTeamsLastPositionByFinger)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    KeepStandInLog();
    ReachHomeWithTheTown();
    run(1.0, 1.0 / 60);
    auto* home = dynamic_cast<UI_HomePage*>(hub() != nullptr ? hub()->getCurrentPage() : nullptr);
    ASSERT_NE(home, nullptr);
    RotationStage* carousel = home->getStage();
    ASSERT_NE(carousel, nullptr);
    engine::CCNode* front = carousel->getCell(carousel->getFrontCell());
    ASSERT_NE(front, nullptr);
    const engine::CCSize& size = front->getContentSize();
    finger.tap(front->getParent()->convertToWorldSpace(
        front->getPosition() + engine::CCPoint(0, size.height * front->getScaleY() / 2)));
    ASSERT_TRUE(RunUntil([this] { return hubStack() == std::vector<int>{PANEL_HERO_TEAM_MGR}; }));
    run(1.0, 1.0 / 60);
    auto* teams = FindInTree<UI_HeroTeamMgr>(hub());
    ASSERT_NE(teams, nullptr);
    const int active = standIn.Account().base.m_nActiveTeam;
    const int last = UI_HeroTeamMgr::kPositions - 1;
    UIHeroTeamCard* position = teams->getCard(active, last);
    ASSERT_NE(position, nullptr);
    Press(engine::ui::UIHelper::seekWidgetByName(position->getRootWidget(), "Button_role"));
    ASSERT_TRUE(RunUntil([this] {
        return hubStack() == std::vector<int>{PANEL_HERO_TEAM_MGR, PANEL_HERO_LIST};
    }));
    run(1.0, 1.0 / 60);
    auto* list = FindInTree<UI_HeroList>(hub());
    ASSERT_NE(list, nullptr);
    const HeroGuid fifth(0, 5);
    UIHeroListCard* card = list->getCard(fifth);
    ASSERT_NE(card, nullptr);
    Press(engine::ui::UIHelper::seekWidgetByName(card->getRootWidget(), "layer_head"));
    ASSERT_TRUE(RunUntil([this] { return hubStack() == std::vector<int>{PANEL_HERO_TEAM_MGR}; }))
        << ::testing::PrintToString(StandInLog());
    EXPECT_EQ(standIn.Account().base.m_mapTeamSlots.at(active * 4 + last), fifth);
    run(1.0, 1.0 / 60);
    auto* rebuilt = FindInTree<UI_HeroTeamMgr>(hub());
    ASSERT_NE(rebuilt, nullptr);
    UIHeroTeamCard* seated = rebuilt->getCard(active, last);
    ASSERT_NE(seated, nullptr);
    EXPECT_EQ(seated->getHeroData().m_Guid, fifth);
    EXPECT_EQ(seated->getHeroData().m_nHeroId, demoworld::kHeroes[4].id);
    // The demo's heroes bring their skills: the fifth its one active skill.
    auto* skill = dynamic_cast<engine::ui::ImageView*>(
        engine::ui::UIHelper::seekWidgetByName(seated->getRootWidget(), "skill_b_icon"));
    ASSERT_NE(skill, nullptr);
    EXPECT_TRUE(skill->isVisible());
    EXPECT_EQ(std::string(skill->getTextureFile()),
              "skill/skill_" + std::to_string(demoworld::kHeroSkills[4][3]) + ".png");
    testing_support::OffscreenGL::shared()->saveFrame("demo_hero_team_mgr");
}

// The shop tab leads to gold buying, where a batch of the two purchases of the same price goes to
// the stand-in, which takes its gems and pays its gold; the results show one after the other.
// The timed shop's goods reached the player at the home entry: a good is paid for and delivered,
// a row the tab does not hold is refused, a renewal restocks for its gems, and the demo's gift
// code is taken once. One test, since each reaches home on freshly written demo content.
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
    EXPECT_TRUE(tipsAfter(
        [&] {
            network->askBuyItemInTimerShop(kTimerShopTabNormal,
                                           CSAskBuyItemInTimerShop::RENEW_GOODS);
        },
        "IDS_20141229_ok_fresh"));
    EXPECT_EQ(standIn.Account().base.m_SimpleInfo.m_nGems,
              beforeShop.base.m_SimpleInfo.m_nGems - demoshop::kRenewalGems);
    EXPECT_EQ(base()->getTimerShopItemData().m_aCells[0][0].m_nStock, demoshop::kStock);

    events.events.clear();
    network->askPayCDKey(demoshop::kGiftCode);
    ASSERT_TRUE(RunUntil([] { return UI_CDKEY::result != nullptr; }));
    EXPECT_EQ(UI_CDKEY::result->GetText(), demoshop::kGiftName);
    ASSERT_TRUE(RunUntil([this, &beforeShop] {
        return base()->getPersonalBaseData()->m_SimpleInfo.m_nGems ==
               beforeShop.base.m_SimpleInfo.m_nGems - demoshop::kRenewalGems + demoshop::kGiftGems;
    }));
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

// ---- The play-through

// A player's road through the demo, one saved frame per step in "playthrough/", each checked
// for what the player must see there.
class PlayThroughTest : public StandInStageTest {
protected:
    using Pixel = testing_support::Pixel;

    // The login flow's screens, as the program registers them, so the road starts on what a
    // player sees.
    void SetUp() override
    {
        StandInStageTest::SetUp();
        UI_GameUpdate::registerScreen();
        UI_GameLogin::registerScreen();
        UI_GameServerList::registerScreen();
    }

    void TearDown() override
    {
        for (int screen : {SCREEN_GAME_UPDATE, SCREEN_GAME_LOGIN, SCREEN_GAME_SERVER_LIST}) {
            ScreenRegistry::Unregister(screen);
        }
        StandInStageTest::TearDown();
    }

    static bool Near(const Pixel& pixel, const contentkit::Colour& colour, int tolerance)
    {
        return std::abs(pixel.r - colour.r) <= tolerance &&
               std::abs(pixel.g - colour.g) <= tolerance &&
               std::abs(pixel.b - colour.b) <= tolerance;
    }

    // The frame's pixel at a point of the 640 x 960 design.
    static Pixel At(float x, float y)
    {
        const testing_support::OffscreenGL* gl = testing_support::OffscreenGL::shared();
        const float scale = gl->width() / 640.0f;
        return gl->readPixel(static_cast<int>(x * scale), static_cast<int>(y * scale));
    }

    // Whether any pixel in the box of the given half size around the point is of the colour.
    static bool Shows(const engine::CCPoint& centre, float halfWidth, float halfHeight,
                      const contentkit::Colour& colour, int tolerance = 24)
    {
        for (float y = centre.y - halfHeight; y <= centre.y + halfHeight; y += 2) {
            for (float x = centre.x - halfWidth; x <= centre.x + halfWidth; x += 2) {
                if (Near(At(x, y), colour, tolerance)) {
                    return true;
                }
            }
        }
        return false;
    }

    static void Step(const std::string& name)
    {
        EXPECT_FALSE(
            testing_support::OffscreenGL::shared()->saveFrame("playthrough/" + name).empty());
    }

    // The world boxes of the labels a player can see under the node.
    static void VisibleLabels(engine::CCNode* node,
                              std::vector<std::pair<std::string, engine::CCRect>>& out)
    {
        if (node == nullptr || !node->isVisible()) {
            return;
        }
        auto* widget = dynamic_cast<engine::ui::Widget*>(node);
        const bool label = dynamic_cast<engine::ui::Label*>(node) != nullptr ||
                           dynamic_cast<engine::ui::LabelAtlas*>(node) != nullptr;
        if (label && widget != nullptr && widget->getContentSize().width > 0) {
            const engine::CCSize size = widget->getContentSize();
            const engine::CCPoint low = widget->convertToWorldSpace(engine::CCPoint(0, 0));
            const engine::CCPoint high =
                widget->convertToWorldSpace(engine::CCPoint(size.width, size.height));
            out.push_back(
                {widget->getName(), engine::CCRect(low.x, low.y, high.x - low.x, high.y - low.y)});
        }
        if (engine::CCArray* children = node->getChildren()) {
            for (unsigned int i = 0; i < children->count(); ++i) {
                VisibleLabels(static_cast<engine::CCNode*>(children->objectAtIndex(i)), out);
            }
        }
    }

    static void ExpectNoLabelOverAnother(engine::CCNode* screen)
    {
        std::vector<std::pair<std::string, engine::CCRect>> labels;
        VisibleLabels(screen, labels);
        EXPECT_FALSE(labels.empty());
        for (size_t i = 0; i < labels.size(); ++i) {
            for (size_t j = i + 1; j < labels.size(); ++j) {
                const engine::CCRect& a = labels[i].second;
                const engine::CCRect& b = labels[j].second;
                const bool apart = a.getMaxX() <= b.getMinX() || b.getMaxX() <= a.getMinX() ||
                                   a.getMaxY() <= b.getMinY() || b.getMaxY() <= a.getMinY();
                EXPECT_TRUE(apart) << labels[i].first << " lies over " << labels[j].first;
            }
        }
    }

    // The aim arrow's colours (a common hit, a hit that passes through) above the hero.
    static bool ArrowAbove(const engine::CCPoint& hero)
    {
        const contentkit::Colour red = {236, 64, 48, 255}, blue = {64, 140, 240, 255};
        const engine::CCPoint above(hero.x, hero.y + 95);
        return Shows(above, 6, 30, red, 12) || Shows(above, 6, 30, blue, 12);
    }
};

TEST_F(PlayThroughTest, APlayerGoesFromLoginThroughAStageToItsResultAndBackToTheHub)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    BattleScene::setNextBattleSeed(1);
    ReachLogin();
    ReceiveServerList();
    run(0.5, 1.0 / 60);
    Step("1_login");
    auto* loginScreen = FindInTree<UI_GameLogin>(current()->GetScene());
    ASSERT_NE(loginScreen, nullptr);
    ExpectNoLabelOverAnother(loginScreen);
    engine::ui::Widget* begin = loginScreen->getWidgetByName("Button_begin");
    ASSERT_NE(begin, nullptr);
    const engine::CCPoint beginAt = testing_support::Finger::centreOf(begin);
    EXPECT_FALSE(Near(At(beginAt.x, beginAt.y), {0, 0, 0, 255}, 8))
        << "the login screen is not drawn";
    Press(begin);
    ASSERT_TRUE(RunUntil([this] {
        return states()->IsInState(kGameStateHomestead) &&
               game->GetBuildingObjManager()->getAllBuildings().size() ==
                   std::size(demoworld::kBuildings);
    }));
    run(1.0, 1.0 / 60);
    Step("2_hub");
    ExpectNoLabelOverAnother(hub());

    // The campaign from the home page's strip, by a tap on its cell.
    engine::ui::Widget* page = hub() != nullptr ? hub()->getCurrentPage() : nullptr;
    ASSERT_NE(page, nullptr);
    Press(engine::ui::UIHelper::seekWidgetByName(page, "Button_campaign"));
    ASSERT_TRUE(RunUntil([this] { return hubStack() == std::vector<int>{PANEL_COPY_SCENE_MAP}; }));
    run(1.0, 1.0 / 60);
    Step("3_campaign");
    OpenTheFirstStage();
    if (HasFatalFailure()) {
        return;
    }
    run(1.0, 1.0 / 60);
    Step("3b_team_choice");
    auto* choice = FindInTree<UI_HeroTeamChoice>(hub());
    ASSERT_NE(choice, nullptr);
    Press(engine::ui::UIHelper::seekWidgetByName(choice->getRootWidget(), "Button_fight"));
    ASSERT_TRUE(RunUntil([this] { return states()->IsInState(kGameStateBattle); }));
    BattleScene* battle = static_cast<GameStateBattle*>(current())->GetBattleScene();
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(battle->m_pAutoCheckBox, nullptr);
    battle->m_pAutoCheckBox->setSelectedState(false);
    ASSERT_TRUE(PlayUntil(
        [battle] { return battle->getNowBattleState() == BATTLE_STATE_CORPS_CAN_OPERATE; }, 1800));
    run(1.0, 1.0 / 60);

    // The field: its walls at the border, every enemy in its element's colour where it stands.
    Step("4_battle");
    for (float y : {400.0f, 600.0f, 800.0f}) {
        EXPECT_TRUE(Shows({16, y}, 4, 4, contentkit::kStageWallColour)) << "left wall at " << y;
        EXPECT_TRUE(Shows({624, y}, 4, 4, contentkit::kStageWallColour)) << "right wall at " << y;
    }
    int enemies = 0;
    for (int tag = BattleScene::kTagFirstEnemy; tag <= BattleScene::kTagLastEnemy; ++tag) {
        auto* enemy = dynamic_cast<EnemyBall*>(battle->getChildByTag(tag));
        if (enemy == nullptr) {
            continue;
        }
        ++enemies;
        const auto hero = std::find_if(
            std::begin(demoworld::kHeroes), std::end(demoworld::kHeroes),
            [enemy](const demoworld::Hero& h) { return h.id == enemy->getheroindex(); });
        ASSERT_NE(hero, std::end(demoworld::kHeroes));
        const contentkit::Colour colour =
            contentkit::Shade(contentkit::ElementColour(hero->nature), 0.8f);
        EXPECT_TRUE(Shows(battle->convertToWorldSpace(enemy->getPosition()), 30, 30, colour))
            << "enemy " << enemy->getheroindex() << " is not seen where it stands";
    }
    EXPECT_GT(enemies, 0);

    // Aiming: a drag from the current hero pulls the arrow out ahead of it.
    auto* hero = dynamic_cast<CorpsBall*>(battle->getChildByTag(battle->getNowOperateHeroTag()));
    ASSERT_NE(hero, nullptr);
    const engine::CCPoint at = battle->convertToWorldSpace(hero->getPosition());
    EXPECT_FALSE(ArrowAbove(at)) << "an arrow before any drag";
    finger.down(at);
    frame(1.0 / 60);
    finger.moveTo(engine::CCPoint(at.x, at.y - 60));
    frame(1.0 / 60);
    finger.moveTo(engine::CCPoint(at.x, at.y - 120));
    frame(1.0 / 60);
    Step("5_aim");
    EXPECT_TRUE(ArrowAbove(at)) << "no arrow while aiming";
    finger.up(engine::CCPoint(at.x, at.y - 120));
    frame(1.0 / 60);
    run(0.3, 1.0 / 60);
    Step("6_launch");
    EXPECT_NE(battle->getNowBattleState(), BATTLE_STATE_CORPS_CAN_OPERATE) << "not launched";

    // The automatic fight plays the rest to the victory.
    battle->m_pAutoCheckBox->setSelectedState(true);
    ASSERT_TRUE(
        PlayUntil([battle] { return battle->getNowBattleState() == BATTLE_STATE_CALC_RESULE; },
                  kStageFrames));
    run(1.0, 1.0 / 60);
    Step("7_victory");
    ASSERT_TRUE(
        PlayUntil([this] { return states()->IsInState(kGameStateHomestead); }, kStageFrames));
    ASSERT_TRUE(RunUntil([this] { return hubStack() == std::vector<int>{PANEL_BATTLE_RESULT}; }));
    run(1.0, 1.0 / 60);
    Step("8_result");
    auto* result = FindInTree<UI_ScreenStandIn>(hub());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getDetail().rfind("Victory", 0), 0u) << result->getDetail();

    // The win raised the player's level: its popup stands over the result until tapped.
    auto* levelUp = FindInTree<UI_LevelUpReward>(hub());
    ASSERT_NE(levelUp, nullptr);
    run(2.0, 1.0 / 60);
    Step("8b_level_up");
    Press(levelUp->getRootWidget());
    ASSERT_TRUE(RunUntil([this] { return FindInTree<UI_LevelUpReward>(hub()) == nullptr; }));

    // Home again through the bottom bar.
    Press(engine::ui::UIHelper::seekWidgetByName(hub()->getHubRoot(), "batton_main"));
    ASSERT_TRUE(RunUntil([this] { return hubStack().empty(); }));
    run(1.0, 1.0 / 60);
    Step("9_hub_again");
    ExpectNoLabelOverAnother(hub());
}

// The quests as the demo player reaches them: the home page's quest button, a finished growth
// quest claimed with a finger, the stand-in's answer, the reward box and the list without it;
// then a finished daily quest on the other tab.
TEST_F(StandInStageTest, AGrowthQuestIsClaimedFromTheQuestScreen)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    KeepStandInLog();
    ReachHomeWithTheTown();
    run(1.0, 1.0 / 60);
    engine::ui::Widget* page = hub() != nullptr ? hub()->getCurrentPage() : nullptr;
    ASSERT_NE(page, nullptr);
    Press(engine::ui::UIHelper::seekWidgetByName(page, "Button_mrrw"));
    ASSERT_TRUE(RunUntil([this] { return hubStack() == std::vector<int>{PANEL_DAILY_QUESTS}; }));
    run(1.0, 1.0 / 60);
    auto* quests = FindInTree<UI_DailyQuests>(hub());
    ASSERT_NE(quests, nullptr);
    testing_support::OffscreenGL::shared()->saveFrame("demo_quests_growth");
    // The first quest is won already, the second waits for it.
    auto* first = dynamic_cast<UI_GrowUpQuestsItem*>(quests->list()->getChildByTag(1));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isClaimable());
    EXPECT_EQ(quests->list()->getChildByTag(2), nullptr);
    const int goldBefore = standIn.Account().base.m_SimpleInfo.m_nGold;

    Press(first->getWidgetByName("pic_batton_yidu"));
    ASSERT_TRUE(RunUntil([this] { return FindInTree<UIMsgBox>(hub()) != nullptr; }))
        << ::testing::PrintToString(StandInLog());
    run(1.0, 1.0 / 60);
    testing_support::OffscreenGL::shared()->saveFrame("demo_quests_reward_box");
    EXPECT_EQ(standIn.Account().player.m_setCompletedQuests.count(1), 1u);
    EXPECT_EQ(standIn.Account().base.m_SimpleInfo.m_nGold,
              goldBefore + demoworld::kGrowthQuests[0].rewards[0].value);
    EXPECT_EQ(quests->list()->getChildByTag(1), nullptr) << "the taken quest left the list";
    EXPECT_NE(quests->list()->getChildByTag(2), nullptr) << "its follow-up joined it";

    auto* box = FindInTree<UIMsgBox>(hub());
    Press(engine::ui::UIHelper::seekWidgetByName(box->getRootWidget(), "Button_yes"));
    ASSERT_TRUE(RunUntil([this] { return FindInTree<UIMsgBox>(hub()) == nullptr; }));
    run(0.5, 1.0 / 60);
    testing_support::OffscreenGL::shared()->saveFrame("demo_quests_rebuilt");

    // The daily tab: a finished daily quest claimed the same way.
    Press(quests->getWidgetByName("Button_mrhd"));
    ASSERT_EQ(quests->shownTab(), UI_DailyQuests::kDailyTab);
    const int dailyId = demoworld::kDailyQuests[2].id;
    auto* daily = dynamic_cast<UI_DailyQuestsItem*>(quests->list()->getChildByTag(dailyId));
    ASSERT_NE(daily, nullptr);
    EXPECT_TRUE(daily->isClaimable());
    Press(daily->getWidgetByName("pic_batton_yidu"));
    ASSERT_TRUE(RunUntil([this] { return FindInTree<UIMsgBox>(hub()) != nullptr; }))
        << ::testing::PrintToString(StandInLog());
    EXPECT_EQ(quests->list()->getChildByTag(dailyId), nullptr) << "the taken quest left the list";
    const testpeer::GameAccount after = standIn.Account();
    for (const DailyQuestItem& record : after.player.m_DailyQuests.m_vItems) {
        if (record.m_sId == dailyId) {
            EXPECT_EQ(record.m_sState, demoworld::kDailyTaken);
        }
    }
}

}  // namespace

TEST_F(StandInStageTest, TheTownTabCollectsTheGoldMineThroughTheStandIn)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    KeepStandInLog();
    ReachHomeWithTheTown();
    run(1.0, 1.0 / 60);
    const int mineId = demoworld::kBuildings[1].objectId;
    ASSERT_EQ(demoworld::kBuildings[1].logicType, 1) << "the demo's second building is its mine";
    Press(engine::ui::UIHelper::seekWidgetByName(hub()->getHubRoot(), "Button_town"));
    UI_Town* town = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        town = FindInTree<UI_Town>(hub());
        return town != nullptr;
    }));
    run(1.0, 1.0 / 60);
    ASSERT_NE(town->getBuildingWidget(mineId), nullptr);
    testing_support::OffscreenGL::shared()->saveFrame("demo_town");
    const int goldBefore = base()->getPersonalBaseData()->m_SimpleInfo.m_nGold;
    Press(engine::ui::UIHelper::seekWidgetByName(town->getBuildingWidget(mineId), "Button_1"));
    ASSERT_TRUE(RunUntil([&] {
        return base()->getPersonalBaseData()->m_SimpleInfo.m_nGold > goldBefore;
    })) << ::testing::PrintToString(StandInLog());
    const int gained = base()->getPersonalBaseData()->m_SimpleInfo.m_nGold - goldBefore;
    EXPECT_GE(gained, demoworld::kBuildings[1].stored);
    EXPECT_EQ(standIn.Account().base.m_SimpleInfo.m_nGold,
              base()->getPersonalBaseData()->m_SimpleInfo.m_nGold);
    // The mine starts over: its store is empty and its marks go.
    ASSERT_TRUE(RunUntil([&] {
        return game->GetBuildingObjManager()
                   ->getBuildingObjById(mineId)
                   ->getBuildingData()
                   ->m_nStored < demoworld::kBuildings[1].stored;
    }));
}

TEST_F(StandInStageTest, TheStandInRaisesTheWarTreeAndAnArtifactCellForWhatThePlayerHolds)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    KeepStandInLog();
    ReachHomeWithTheTown();
    const demoworld::Building& tree = demoworld::kBuildings[3];
    ASSERT_EQ(tree.logicType, demoworld::kWarTreeLogicType);
    const int goldBefore = base()->getPersonalBaseData()->m_SimpleInfo.m_nGold;
    NetWorkManager* network = game->GetNetworkManager();
    ASSERT_TRUE(
        network->SendBuildingOperation(tree.objectId, CSBuildingOperation::BO_LEVEL_UP, 0, 0));
    const Building* record = base()->getBuildingDataByObjID(tree.objectId);
    ASSERT_TRUE(RunUntil([&] { return record->m_nLevel == tree.level + 1; }))
        << ::testing::PrintToString(StandInLog());
    EXPECT_TRUE(RunUntil([&] {
        return base()->getPersonalBaseData()->m_SimpleInfo.m_nGold ==
               goldBefore - demoworld::UpgradeGold(tree.level);
    }));
    // A second level-up at once falls in the cooldown: refused, nothing changes.
    ASSERT_TRUE(
        network->SendBuildingOperation(tree.objectId, CSBuildingOperation::BO_LEVEL_UP, 0, 0));
    run(0.5, 1.0 / 60);
    EXPECT_EQ(standIn.Account().buildings[3].m_nLevel, tree.level + 1);

    const int material = demoworld::kFirstMaterial;
    ASSERT_TRUE(network->askLevelUpSuperItemCell(0, 0));
    ASSERT_TRUE(RunUntil([&] { return base()->getSuperItemBagRef()[0].m_anCellLevel[0] == 1; }))
        << ::testing::PrintToString(StandInLog());
    EXPECT_TRUE(RunUntil(
        [&] { return base()->getTreasuresRef()[material] == demoworld::kMaterialsHeld[0] - 1; }));
    // The third cell's material is not held: the cell stays.
    ASSERT_TRUE(network->askLevelUpSuperItemCell(0, 2));
    run(0.5, 1.0 / 60);
    EXPECT_EQ(standIn.Account().base.m_aSuperItems[0].m_anCellLevel[2], 0);
}
