// The road the demo takes, against the stand-in that ravlin-server runs: from start-up into
// home with the demo player, a login the login server did not key turned away, and a stage of
// the first chapter played out and settled.
#include "tests/Classes/gamestate/StandInRoad.h"

#include "tests/peer/DemoCampaign.h"

using namespace startup_road;

TEST_F(StandInRoadTest, TheStandInTakesTheGameFromStartUpIntoHomeWithTheDemoPlayer)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    ReachLogin();
    ReceiveServerList();
    // The title check below reads whatever server the list shows, so this assertion first makes
    // sure that server is zone 1.
    ASSERT_EQ(ShownZone(), 1);
    EXPECT_EQ(ZoneTitle(*login()->GetShownServer()), std::string("1区 ") + demoworld::kZoneName)
        << "the list names the zone in GBK, as the real server does";
    // The login is started by posting EVENT_BEGIN_LOGIN straight to the game, with zero
    // parameters, not by pressing a widget.
    game->TransformEvent(EVENT_BEGIN_LOGIN, 0, 0, 0);
    ASSERT_TRUE(RunUntil([this] { return playerState() == PLAYER_STATE_PLAYER_ARRIVED; }));

    const testpeer::GameAccount& demo = standIn.Account();
    PlayerData* player = game->GetDataCenter()->getPlayerData();
    EXPECT_EQ(player->m_playerInfo.m_nGuid, demo.guid);
    EXPECT_EQ(player->GetNickName(), demo.player.GetNickName());
    // The player arrives before the homestead state is entered; the base record is awaited apart
    // from both.
    ASSERT_TRUE(RunUntil([this] { return states()->IsInState(kGameStateHomestead); }));

    PersonalBaseData* base = game->GetDataCenter()->getPersonalBaseData();
    // An empty hero map means the base record of the home entry has not come yet, so its first
    // hero is the sign it arrived.
    ASSERT_TRUE(RunUntil([&] { return !base->getHeroesRef().empty(); }))
        << "the base record of the home entry never came";
    EXPECT_EQ(base->getHeroesRef().size(), demo.base.m_mapHeroes.size());
    // The team map is keyed by position, and std::map iterates in key order, so teamHeroes lists
    // hero ids by position.
    std::map<int, HeroDynamicData> team;
    base->getHeroTeam(team);
    std::vector<int> teamHeroes;
    for (const auto& [position, hero] : team) {
        teamHeroes.push_back(hero.m_nHeroId);
    }
    std::vector<int> demoTeam;
    // The demo's slots map to hero guids, and at() throws if a slot names a guid that has no hero.
    // Both vectors follow key order, so slots {0: A, 1: B} must give positions in the same order
    // A, B.
    for (const auto& [slot, guid] : demo.base.m_mapTeamSlots) {
        demoTeam.push_back(demo.base.m_mapHeroes.at(guid).m_nHeroId);
    }
    EXPECT_EQ(teamHeroes, demoTeam);
    BuildingObjManager* town = game->GetBuildingObjManager();
    // The first building's object showing up is taken as the sign the town arrived; every building
    // is then checked one by one.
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
    // The guid is the real demo player's, so the key is the only thing wrong.
    network->AskLoginGameServer(standIn.Account().guid, "not-the-key");
    // Being turned away shows up as the connection being dropped.
    EXPECT_TRUE(RunUntil([network] { return !network->IsConnected(); }));
    EXPECT_NE(playerState(), PLAYER_STATE_PLAYER_ARRIVED);
}

TEST_F(StandInStageTest, AFirstChapterStageIsPlayedOutAndSettledWithTheStandIn)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    KeepStandInLog();
    ReachHomeWithTheTown();
    // A copy is taken before the stage; later comparisons with `after` give the settlement's
    // changes.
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
    // An ASSERT inside a helper only returns from that helper, so the test stops here if
    // OpenTheFirstStage failed fatally.
    if (HasFatalFailure()) {
        return;
    }
    run(1.0, 1.0 / 60);
    auto* choice = FindInTree<UI_HeroTeamChoice>(hub());
    ASSERT_NE(choice, nullptr);
    // The team choice opens on the page of the account's active team.
    EXPECT_EQ(choice->getPageView()->getCurPageIndex(), before.base.m_nActiveTeam);
    EXPECT_EQ(states()->IsInState(kGameStateBattle), false);
    Press(engine::ui::UIHelper::seekWidgetByName(choice->getRootWidget(), "Button_fight"));
    ASSERT_TRUE(RunUntil([this] { return states()->IsInState(kGameStateBattle); }));
    const std::string battleKey =
        game->GetDataCenter()->getCopysceneData()->getCopysceneData().GetBattleKey();
    // The key is kept so it can be echoed again later, to check that a second settlement is
    // refused.
    EXPECT_FALSE(battleKey.empty()) << "the stand-in gives each stage a battle key";
    // The cast holds because the state was just confirmed to be the battle state.
    BattleScene* battle = static_cast<GameStateBattle*>(current())->GetBattleScene();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->m_nCopySceneId, stageId);
    // The player ticks automatic battle, which every hero's turn reads.
    ASSERT_NE(battle->m_pAutoCheckBox, nullptr);
    battle->m_pAutoCheckBox->setSelectedState(true);
    // The stage is fought on its map, inside its border.
    ASSERT_TRUE(PlayUntil(
        [battle] { return battle->getNowBattleState() == BATTLE_STATE_CORPS_READY; }, 600));
    // The map base tag is looked up twice: once as the battle's child and once as that child's own
    // child.
    engine::CCNode* map = battle->getChildByTag(BattleScene::kTagMapBase);
    ASSERT_NE(map, nullptr);
    EXPECT_NE(map->getChildByTag(BattleScene::kTagMapBase), nullptr);
    EXPECT_NE(battle->getChildByTag(BattleScene::kTagBorder), nullptr);
    testing_support::OffscreenGL::shared()->saveFrame("demo_stage_battle");

    ASSERT_TRUE(
        PlayUntil([this] { return states()->IsInState(kGameStateHomestead); }, kStageFrames))
        << "the battle never came back home; the stand-in said: "
        << ::testing::PrintToString(StandInLog());
    // The result panel is pushed after the homestead state is entered, so the hub stack is awaited
    // on its own.
    ASSERT_TRUE(RunUntil([this] { return !hubStack().empty(); }));
    EXPECT_EQ(hubStack(), std::vector<int>{PANEL_BATTLE_RESULT});
    EXPECT_EQ(game->GetDataCenter()->getCopysceneData()->getBattleResultData().m_nGold, stage.gold);
    const testpeer::GameAccount after = standIn.Account();
    // Level and exp start from the values before the stage, and GainExperience moves them in place
    // by stage.exp. The expected level and exp below come from it.
    int level = before.player.m_nLevel, exp = before.player.m_nExp;
    demoworld::GainExperience(level, exp, stage.exp);
    // Expected gold is the old gold, plus the stage's gold, plus the first prize box's gold, plus
    // the gold the reached level rewards.
    EXPECT_EQ(after.base.m_SimpleInfo.m_nGold, before.base.m_SimpleInfo.m_nGold + stage.gold +
                                                   demoworld::kFirstPrizeGold +
                                                   demoworld::LevelRewardAmount(level, eRes_Gold))
        << "the stage's gold, the first prize box's and the level's it reached";
    EXPECT_EQ(after.player.m_nLevel, level);
    EXPECT_EQ(after.player.m_nExp, exp);
    // The hub reads the player's figures against the demo's level rows.
    const PlayerData* player = game->GetDataCenter()->getPlayerData();
    EXPECT_EQ(player->m_playerInfo.m_nLevel, level);
    EXPECT_EQ(player->m_playerInfo.m_nExp, exp) << "the settlement's experience reached the hub";
    EXPECT_EQ(player->getNextNeedExp(), demoworld::NextLevelExp(level));
    EXPECT_EQ(player->getMaxVit(), demoworld::MaxEnergy(level));
    // count() comes first so that the at() calls below cannot throw.
    ASSERT_EQ(after.base.m_mapStageLogs.count(stageId), 1u);
    EXPECT_EQ(after.base.m_mapStageLogs.at(stageId).m_ucPassed, 1);
    EXPECT_EQ(base()->getCopysceneStar(stageId), after.base.m_mapStageLogs.at(stageId).m_ucStars)
        << "the stage's log reached the player";
    // This single run is the only entry of the day so far.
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
    // saoDangData is cleared beforehand, so its size counts only these two sweep results.
    ASSERT_TRUE(RunUntil([this] { return UI_SaoDang::saoDangData.size() == 2; }));
    const testpeer::GameAccount swept = standIn.Account();
    // Each sweep run takes one ticket; at() needs the ticket entry to exist.
    EXPECT_EQ(swept.base.m_mapItems.at(UI_CopySceneInfo::kSweepTicket),
              demoworld::kSweepTickets - 2);
    EXPECT_EQ(base()->getTreasuresRef()[UI_CopySceneInfo::kSweepTicket],
              demoworld::kSweepTickets - 2);
    // Each run costs stage.energy; for example, a stage costing 6 would leave 12 less energy.
    EXPECT_EQ(swept.player.m_nEnergy, after.player.m_nEnergy - 2 * stage.energy);
    EXPECT_EQ(swept.base.m_SimpleInfo.m_nGold, after.base.m_SimpleInfo.m_nGold + 2 * stage.gold);
    // One entry from the battle plus two sweep runs makes three.
    EXPECT_EQ(base()->getCopysceneTodayEnterNum(stageId), 3);
    EXPECT_EQ(UI_SaoDang::saoDangData.back().m_nGold, stage.gold);
    // saoDangData is static, so it is cleared to keep these results out of later tests.
    UI_SaoDang::saoDangData.clear();
}
