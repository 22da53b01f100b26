// The hub's screens against the stand-in: a hero seated by finger, the quests claimed, the
// town's gold mine collected and the war tree raised.
#include "Classes/UI/UI_TownTree.h"
#include "Classes/UI/UI_TownTreeArtifact.h"
#include "Classes/UI/UI_TownTreeNodes.h"
#include "tests/Classes/gamestate/StandInRoad.h"
#include "tests/support/ScreenBoxes.h"

using namespace startup_road;

namespace {

// Whether the widget and every node above it are shown.
bool ShownOnScreen(engine::CCNode* node)
{
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

}  // namespace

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
    events.events.clear();
    Press(engine::ui::UIHelper::seekWidgetByName(town->getBuildingWidget(mineId), "Button_1"));
    ASSERT_TRUE(RunUntil([&] {
        return base()->getPersonalBaseData()->m_SimpleInfo.m_nGold > goldBefore;
    })) << ::testing::PrintToString(StandInLog());
    const int gained = base()->getPersonalBaseData()->m_SimpleInfo.m_nGold - goldBefore;
    EXPECT_GE(gained, demoworld::kBuildings[1].stored);
    // A tip says what the mine handed over.
    EXPECT_TRUE(RunUntil([&] {
        for (const EventDefine& event : events.events) {
            if (event.index == EVENT_SYSTEM_TIP &&
                event.strParam.find(std::to_string(gained)) != std::string::npos) {
                return true;
            }
        }
        return false;
    })) << "no tip names the "
        << gained << " gold collected";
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

// The war tree as the town map opens it: the player scrolls it, raises it with its button and
// leaves it by its Back button.
TEST_F(StandInStageTest, TheWarTreeOpenedFromTheTownMapTakesTheFingerAndLeadsBack)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    KeepStandInLog();
    ReachHomeWithTheTown();
    run(1.0, 1.0 / 60);
    const demoworld::Building& tree = demoworld::kBuildings[3];
    ASSERT_EQ(tree.logicType, demoworld::kWarTreeLogicType);
    Press(engine::ui::UIHelper::seekWidgetByName(hub()->getHubRoot(), "Button_town"));
    UI_Town* town = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        town = FindInTree<UI_Town>(hub());
        return town != nullptr;
    }));
    run(1.0, 1.0 / 60);
    Press(
        engine::ui::UIHelper::seekWidgetByName(town->getBuildingWidget(tree.objectId), "Button_1"));
    UI_TownTree* screen = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        screen = FindInTree<UI_TownTree>(hub());
        return screen != nullptr;
    }));
    run(1.0, 1.0 / 60);
    testing_support::OffscreenGL::shared()->saveFrame("demo_war_tree");
    for (const char* name : {"button_back", "tree_num", "hp_num", "gold_num", "Button_up"}) {
        SCOPED_TRACE(name);
        engine::ui::Widget* widget = screen->getWidgetByName(name);
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(ShownOnScreen(widget));
    }
    // The artifact the player holds, which gives the super skill, stands behind an open door.
    ASSERT_NE(screen->doorOf(demoworld::kSuperSkillArtifact), nullptr);
    EXPECT_TRUE(screen->doorOf(demoworld::kSuperSkillArtifact)->getLight());

    auto* view = dynamic_cast<engine::ui::ScrollView*>(screen->getWidgetByName("ScrollView"));
    ASSERT_NE(view, nullptr);
    const float before = view->getInnerContainer()->getPosition().y;
    const engine::CCPoint middle = testing_support::Finger::centreOf(view);
    finger.down(middle);
    for (int step = 1; step <= 10; ++step) {
        finger.moveTo(engine::CCPoint(middle.x, middle.y - 20.0f * step));
        frame(1.0 / 60);
    }
    finger.up(engine::CCPoint(middle.x, middle.y - 200));
    run(0.5, 1.0 / 60);
    EXPECT_NE(view->getInnerContainer()->getPosition().y, before) << "a drag scrolls the tree";

    // A closed door says the level that opens it.
    const int closed = 1;
    const int opensAt = demoworld::kDoorLevels[closed];
    ASSERT_GT(opensAt, tree.level + 1);
    // It stands higher up the tree than the first screen shows.
    view->jumpToTop();
    run(0.2, 1.0 / 60);
    events.events.clear();
    Press(screen->doorOf(closed)->getWidgetByName("pic_door"));
    EXPECT_TRUE(RunUntil([&] {
        for (const EventDefine& event : events.events) {
            if (event.index == EVENT_SYSTEM_TIP &&
                event.strParam.find(std::to_string(opensAt)) != std::string::npos) {
                return true;
            }
        }
        return false;
    }));

    Press(screen->getWidgetByName("Button_up"));
    const Building* record = base()->getBuildingDataByObjID(tree.objectId);
    EXPECT_TRUE(RunUntil([&] { return record->m_nLevel == tree.level + 1; }))
        << ::testing::PrintToString(StandInLog());

    // The open door's artifact keeps its Back and its score clear of the town's title, which
    // stays over the top of the screen, and its Back leads to the tree again.
    run(2.0, 1.0 / 60);
    view->jumpToPercentVertical(100);
    run(0.2, 1.0 / 60);
    Press(screen->doorOf(demoworld::kSuperSkillArtifact)->getWidgetByName("pic_door"));
    UI_TownTreeArtifact* artifact = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        artifact = FindInTree<UI_TownTreeArtifact>(hub());
        return artifact != nullptr;
    }));
    run(1.0, 1.0 / 60);
    testing_support::OffscreenGL::shared()->saveFrame("demo_war_tree_artifact");
    engine::ui::Widget* title =
        engine::ui::UIHelper::seekWidgetByName(hub()->getHubRoot(), "layer_title2");
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(ShownOnScreen(title));
    for (const char* name : {"button_back", "fightpiont_num"}) {
        SCOPED_TRACE(name);
        engine::ui::Widget* widget = artifact->getWidgetByName(name);
        ASSERT_NE(widget, nullptr);
        EXPECT_FALSE(testing_support::Overlap(testing_support::WidgetBoxOnScreen(widget),
                                              testing_support::DrawnTreeBoxOnScreen(title)));
    }
    Press(artifact->getWidgetByName("button_back"));
    EXPECT_TRUE(RunUntil([&] { return FindInTree<UI_TownTreeArtifact>(hub()) == nullptr; }));

    Press(screen->getWidgetByName("button_back"));
    EXPECT_TRUE(RunUntil([&] {
        return FindInTree<UI_TownTree>(hub()) == nullptr && FindInTree<UI_Town>(hub()) != nullptr;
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

    // A cell takes its next level's count of its material.
    const int material = demoworld::kFirstMaterial;
    const SuperItemBag before = standIn.Account().base.m_aSuperItems[0];
    const int next = before.m_anCellLevel[0] + 1;
    ASSERT_TRUE(network->askLevelUpSuperItemCell(0, 0));
    ASSERT_TRUE(RunUntil([&] { return base()->getSuperItemBagRef()[0].m_anCellLevel[0] == next; }))
        << ::testing::PrintToString(StandInLog());
    EXPECT_TRUE(RunUntil([&] {
        return base()->getTreasuresRef()[material] == demoworld::kMaterialsHeld[0] - next;
    }));
    // The third cell's material is not held: the cell stays.
    ASSERT_TRUE(network->askLevelUpSuperItemCell(0, 2));
    run(0.5, 1.0 / 60);
    EXPECT_EQ(standIn.Account().base.m_aSuperItems[0].m_anCellLevel[2], before.m_anCellLevel[2]);
}
