// The quests against the stand-in: every kind of quest the demo lists counts the deed it names,
// and the quest screen shows the count risen.
#include "tests/Classes/gamestate/StandInRoad.h"

#include "tests/peer/DemoFriends.h"
#include "tests/peer/DemoHeroes.h"

using namespace startup_road;

namespace {

const int kNoQuest = -1;

// The demo's quest of the code, growth or daily; its id.
int GrowthQuestOf(const char* code)
{
    for (const demoworld::GrowthQuest& quest : demoworld::kGrowthQuests) {
        if (std::string(quest.code) == code) {
            return quest.id;
        }
    }
    return kNoQuest;
}

int DailyQuestOf(const char* code)
{
    for (const demoworld::DailyQuest& quest : demoworld::kDailyQuests) {
        if (std::string(quest.code) == code) {
            return quest.id;
        }
    }
    return kNoQuest;
}

// The stand-in's count of the quest.
int CountHeld(const testpeer::GameAccount& account, bool growth, int id)
{
    if (growth) {
        const auto record = account.player.m_Quests.m_mapItems.find(static_cast<int16_t>(id));
        return record != account.player.m_Quests.m_mapItems.end() ? record->second.m_sValue : 0;
    }
    for (const DailyQuestItem& record : account.player.m_DailyQuests.m_vItems) {
        if (record.m_sId == id) {
            return record.m_nProgress;
        }
    }
    return 0;
}

}  // namespace

class StandInQuestCountTest : public StandInStageTest {
protected:
    // What the quest screen shows of the quest: "claimable" once its reward can be taken, else
    // its progress text; the screen opened and the quest's tab chosen as a player does.
    std::string ShownOnTheQuestScreen(bool growth, int id)
    {
        if (FindInTree<UI_DailyQuests>(hub()) == nullptr) {
            game->TransformEvent(EVENT_PUSH_PANEL, PANEL_DAILY_QUESTS, 0, 0);
            if (!RunUntil([this] { return FindInTree<UI_DailyQuests>(hub()) != nullptr; })) {
                return "(no quest screen)";
            }
            run(1.0, 1.0 / 60);
        }
        auto* quests = FindInTree<UI_DailyQuests>(hub());
        Press(quests->getWidgetByName(growth ? "Button_rw" : "Button_mrhd"));
        auto* row = dynamic_cast<UI_QuestItem*>(quests->list()->getChildByTag(id));
        if (row == nullptr) {
            return "(not listed)";
        }
        if (row->isClaimable()) {
            return "claimable";
        }
        auto* progress =
            dynamic_cast<engine::ui::LabelAtlas*>(row->getWidgetByName("pic_times_num_Copy0"));
        return progress != nullptr ? progress->getStringValue() : "(no progress)";
    }
};

TEST_F(StandInQuestCountTest, EveryQuestKindTheDemoListsCountsTheDeedItNames)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    KeepStandInLog();
    // Under way at the start, so that a gift counts: the day's sends not yet made.
    const int giftQuest = DailyQuestOf(demoworld::kCodeGiftEnergy);
    standIn.SetDailyQuest(giftQuest, demoworld::kDailyUnderWay, 0);
    // Won before with three stars, so that it can be swept.
    const demoworld::Stage& stage = demoworld::kFirstChapterStages[0];
    Battle_Log played;
    played.m_ucStars = 3;
    played.m_ucPassed = 1;
    standIn.SetStageLog(stage.id, played);
    ReachHomeWithTheTown();
    run(1.0, 1.0 / 60);
    const testpeer::GameAccount start = standIn.Account();
    NetWorkManager* network = game->GetNetworkManager();
    const HeroGuid teamHero = start.base.m_mapTeamSlots.begin()->second;

    struct Case {
        const char* name;
        bool growth;
        int quest;
        std::function<void()> deed;
        const char* shownAfter;
    };
    const std::vector<Case> cases = {
        {"a stage swept counts for the daily battles", false,
         DailyQuestOf(demoworld::kCodeStageWin), [&] { network->askSweepPVE(stage.id, 1); }, "2/3"},
        {"a hero enhanced counts for the road of enhancement", true,
         GrowthQuestOf(demoworld::kCodeEnhance),
         [&] {
             network->HeroUpgradeRequest(teamHero, {HeroGuid(0, demoworld::kSpareHeroes[0].id)});
         },
         "claimable"},
        {"gold bought counts for the daily gold buying", false,
         DailyQuestOf(demoworld::kCodeBuyGold),
         [&] { network->askBuyShopItem(CSAskShopBuyItem::KIND_GOLD, -1); }, "claimable"},
        {"a friend request accepted counts for making friends", true,
         GrowthQuestOf(demoworld::kCodeNewFriend),
         [&] {
             PlayerPrimInfoWithAssisHero requester;
             requester.m_nPlayerId = demofriends::kRequester.guid;
             network->makeFriendApprove(requester, true);
         },
         "2/3"},
        {"an energy gift sent counts for helping friends", false, giftQuest,
         [&] { network->sendEnergyGift(demofriends::kFriends[1].guid); }, "1/2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.quest, kNoQuest) << "the demo lists the quest";
        const int before = CountHeld(standIn.Account(), c.growth, c.quest);
        EXPECT_NE(ShownOnTheQuestScreen(c.growth, c.quest), c.shownAfter);
        c.deed();
        EXPECT_TRUE(RunUntil([&] {
            return CountHeld(standIn.Account(), c.growth, c.quest) == before + 1;
        })) << ::testing::PrintToString(StandInLog());
        // The screens the replies open are left for the quest screen, opened again.
        run(0.5, 1.0 / 60);
        game->TransformEvent(EVENT_POP_PANEL, -1, 0, 0);
        RunUntil([this] { return hubStack().empty(); });
        run(1.0, 1.0 / 60);
        EXPECT_EQ(ShownOnTheQuestScreen(c.growth, c.quest), c.shownAfter);
    }
    testing_support::OffscreenGL::shared()->saveFrame("demo_quests_counted");
}
