// The road the demo takes, against the stand-in that ravlin-server runs: from start-up into
// home with the demo player, a login the login server did not key turned away, and a stage of
// the first chapter played out and settled.
#include "tests/Classes/gamestate/StartUpRoad.h"

#include "Classes/Battle/CorpsBall.h"
#include "Classes/Battle/EnemyBall.h"
#include "Classes/UI/UI_ScreenStandIn.h"
#include "extensions/editor/GUI/LabelAtlas.h"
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
        UI_CopySceneCategoryList::s_nLatestEnteredCopysceneId = 0;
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

    testing_support::Finger finger;
};

TEST_F(StandInStageTest, AFirstChapterStageIsPlayedOutAndSettledWithTheStandIn)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    KeepStandInLog();
    ReachHomeWithTheTown();
    const testpeer::GameAccount before = standIn.Account();
    const int stageId = demoworld::kFirstChapter * 100 + 1;
    const demoworld::Stage& stage = *demoworld::FirstChapterStage(stageId);

    // The same battle on every run, whichever tests ran before in this program.
    BattleScene::setNextBattleSeed(1);
    // The home page's quick start opens the campaign, where the first stage is pressed.
    run(1.0, 1.0 / 60);
    engine::ui::Widget* page = hub() != nullptr ? hub()->getCurrentPage() : nullptr;
    ASSERT_NE(page, nullptr);
    Press(engine::ui::UIHelper::seekWidgetByName(page, "buttenevent"));
    ASSERT_TRUE(RunUntil([this] { return hubStack() == std::vector<int>{PANEL_COPY_SCENE_MAP}; }));
    run(1.0, 1.0 / 60);
    auto* campaign = FindInTree<UI_CampaignStandIn>(hub());
    ASSERT_NE(campaign, nullptr);
    ASSERT_EQ(campaign->getStages().size(), std::size(demoworld::kFirstChapterStages));
    EXPECT_EQ(campaign->getStages().front(), stageId);
    Press(campaign->getStageButton(stageId));
    // The stage waits on the team choice, whose fight button starts it with the active team.
    ASSERT_TRUE(RunUntil([this] {
        return hubStack() == std::vector<int>{PANEL_COPY_SCENE_MAP, PANEL_HERO_TEAM_CHOICE};
    }));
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
    auto* campaign = FindInTree<UI_CampaignStandIn>(hub());
    ASSERT_NE(campaign, nullptr);
    Press(campaign->getStageButton(campaign->getStages().front()));
    ASSERT_TRUE(RunUntil([this] {
        return hubStack() == std::vector<int>{PANEL_COPY_SCENE_MAP, PANEL_HERO_TEAM_CHOICE};
    }));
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

    // Home again through the bottom bar.
    Press(engine::ui::UIHelper::seekWidgetByName(hub()->getHubRoot(), "batton_main"));
    ASSERT_TRUE(RunUntil([this] { return hubStack().empty(); }));
    run(1.0, 1.0 / 60);
    Step("9_hub_again");
    ExpectNoLabelOverAnother(hub());
}

}  // namespace
