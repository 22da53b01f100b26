/*
 * Tests the data center's observer registry and some of its lookups. Observers attach per subject
 * and hear each change once, in registration order. They may end, register again, be destroyed or
 * be added in the middle of a delivery, and an announcement made inside a delivery is delivered
 * before the outer observer goes on. The remaining tests cover item counts from the base record,
 * achievements found by list position, the player guid the network side reads, and notifications
 * with and without a scheduler.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Classes/data/BattleAssistantListData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/data/PlayerStateData.h"
#include "Classes/network/NetWorkManager.h"
#include "tests/Classes/data/DataTestSupport.h"

using datatest::Log;
using datatest::RecordingObserver;

namespace {

class DataCenterTest : public datatest::DataFixture {
protected:
    // Announces the player data with value 0, which each listening observer logs as "0:0".
    void announcePlayer() { center()->getPlayerData()->setPlayerInfoChanged(0, PlayerInfo()); }

    Log log;
};

// The player-state change logs nothing, because the observer is registered only for the other two
// subjects.
TEST_F(DataCenterTest, AnObserverOfTwoSubjectsHearsEachChangeOnceUnderItsSubject)
{
    RecordingObserver observer("A", &log);
    observer.BeginObserver(SUBJECT_PLAYER_DATA);
    observer.BeginObserver(SUBJECT_PERSONAL_BASE_DATA);

    announcePlayer();
    center()->getPersonalBaseData()->DataUpdate(1);
    center()->getPlayerStateData()->setPlayerState(PLAYER_STATE_LOGIN_SENT);

    EXPECT_EQ(log, (Log{"A 0:0", "A 2:1"}));
    observer.EndObserver(SUBJECT_PLAYER_DATA);
    observer.EndObserver(SUBJECT_PERSONAL_BASE_DATA);
}

TEST_F(DataCenterTest, RegisteringTwiceDeliversOnceAndOneEndStopsIt)
{
    RecordingObserver observer("A", &log);
    // The second registration for the same subject is ignored, so one EndObserver leaves none.
    observer.BeginObserver(SUBJECT_PLAYER_DATA);
    observer.BeginObserver(SUBJECT_PLAYER_DATA);
    announcePlayer();
    EXPECT_EQ(log, (Log{"A 0:0"}));

    observer.EndObserver(SUBJECT_PLAYER_DATA);
    announcePlayer();
    EXPECT_EQ(log, (Log{"A 0:0"}));
    EXPECT_TRUE(center()->GetObservers(SUBJECT_PLAYER_DATA).empty());
}

TEST_F(DataCenterTest, ObserversHearInRegistrationOrderAndOneRegisteredAgainGoesLast)
{
    RecordingObserver a("A", &log);
    RecordingObserver b("B", &log);
    RecordingObserver c("C", &log);
    a.BeginObserver(SUBJECT_PLAYER_DATA);
    b.BeginObserver(SUBJECT_PLAYER_DATA);
    c.BeginObserver(SUBJECT_PLAYER_DATA);
    announcePlayer();
    EXPECT_EQ(log, (Log{"A 0:0", "B 0:0", "C 0:0"}));

    log.clear();
    // Ending and registering again moves A behind B and C.
    a.EndObserver(SUBJECT_PLAYER_DATA);
    a.BeginObserver(SUBJECT_PLAYER_DATA);
    announcePlayer();
    EXPECT_EQ(log, (Log{"B 0:0", "C 0:0", "A 0:0"}));

    for (RecordingObserver* observer : {&a, &b, &c}) {
        observer->EndObserver(SUBJECT_PLAYER_DATA);
    }
}

TEST_F(DataCenterTest, AChangeBeforeAnyRegistrationIsNotReplayedLater)
{
    announcePlayer();
    RecordingObserver observer("A", &log);
    observer.BeginObserver(SUBJECT_PLAYER_DATA);
    EXPECT_TRUE(log.empty());
    announcePlayer();
    EXPECT_EQ(log, (Log{"A 0:0"}));
    observer.EndObserver(SUBJECT_PLAYER_DATA);
}

TEST_F(DataCenterTest, SubjectThreeTakesRegistrationsButNoDataClassAnnouncesIt)
{
    RecordingObserver observer("A", &log);
    // Subject 3 has no named constant here; the center still keeps the registration, but none of
    // the four announcements below reaches it.
    const auto none = static_cast<DATA_SUBJECT_TYPE>(3);
    observer.BeginObserver(none);
    EXPECT_EQ(center()->GetObservers(none).size(), 1u);

    announcePlayer();
    center()->getPersonalBaseData()->DataUpdate(0);
    center()->getPlayerStateData()->setPlayerState(PLAYER_STATE_NOT_LOGGED_IN);
    center()->getBattleAssistantListData()->setData(nullptr, 0);
    EXPECT_TRUE(log.empty());
    observer.EndObserver(none);
}

TEST_F(DataCenterTest, AnObserverDestroyedWhileRegisteredIsRemovedAndNeverCalled)
{
    auto observer = std::make_unique<RecordingObserver>("gone", &log);
    observer->BeginObserver(SUBJECT_PLAYER_DATA);
    observer->BeginObserver(SUBJECT_PLAYER_STATE_DATA);
    // Destroying the observer removes it from both subjects' lists, so later announcements have
    // nobody to call.
    observer.reset();

    EXPECT_TRUE(center()->GetObservers(SUBJECT_PLAYER_DATA).empty());
    EXPECT_TRUE(center()->GetObservers(SUBJECT_PLAYER_STATE_DATA).empty());
    announcePlayer();
    center()->getPlayerStateData()->setPlayerState(PLAYER_STATE_LOGIN_SENT);
    EXPECT_TRUE(log.empty());
}

TEST_F(DataCenterTest, ADeliveryNeverReachesAnObserverTakenOutByAnEarlierOne)
{
    RecordingObserver first("first", &log);
    auto detached = std::make_unique<RecordingObserver>("detached", &log);
    auto destroyed = std::make_unique<RecordingObserver>("destroyed", &log);
    RecordingObserver last("last", &log);
    // During the first delivery, this ends one later observer and destroys another; the delivery
    // must skip both and still reach last.
    first.onChange = [&](DATA_SUBJECT_TYPE, int) {
        if (detached != nullptr) {
            detached->EndObserver(SUBJECT_PLAYER_DATA);
        }
        destroyed.reset();
    };
    first.BeginObserver(SUBJECT_PLAYER_DATA);
    detached->BeginObserver(SUBJECT_PLAYER_DATA);
    destroyed->BeginObserver(SUBJECT_PLAYER_DATA);
    last.BeginObserver(SUBJECT_PLAYER_DATA);

    announcePlayer();
    EXPECT_EQ(log, (Log{"first 0:0", "last 0:0"}));
    first.EndObserver(SUBJECT_PLAYER_DATA);
    last.EndObserver(SUBJECT_PLAYER_DATA);
}

TEST_F(DataCenterTest, AnObserverAddedDuringADeliveryHearsTheNextChange)
{
    RecordingObserver first("first", &log);
    RecordingObserver added("added", &log);
    // Registering during a delivery does not add a call to that delivery; added hears only from
    // the next announcement on.
    first.onChange = [&](DATA_SUBJECT_TYPE, int) { added.BeginObserver(SUBJECT_PLAYER_DATA); };
    first.BeginObserver(SUBJECT_PLAYER_DATA);

    announcePlayer();
    EXPECT_EQ(log, (Log{"first 0:0"}));
    announcePlayer();
    EXPECT_EQ(log, (Log{"first 0:0", "first 0:0", "added 0:0"}));
    first.EndObserver(SUBJECT_PLAYER_DATA);
    added.EndObserver(SUBJECT_PLAYER_DATA);
}

TEST_F(DataCenterTest, AnAnnouncementFromInsideADeliveryIsDeliveredAtOnce)
{
    RecordingObserver player("player", &log);
    RecordingObserver state("state", &log);
    // The nested state change is logged before "player done", so the center delivers it at once
    // rather than queueing it.
    player.onChange = [&](DATA_SUBJECT_TYPE, int) {
        center()->getPlayerStateData()->setPlayerState(PLAYER_STATE_PLAYER_ARRIVED);
        log.push_back("player done");
    };
    player.BeginObserver(SUBJECT_PLAYER_DATA);
    state.BeginObserver(SUBJECT_PLAYER_STATE_DATA);

    announcePlayer();
    EXPECT_EQ(log, (Log{"player 0:0", "state 4:0", "player done"}));
    player.EndObserver(SUBJECT_PLAYER_DATA);
    state.EndObserver(SUBJECT_PLAYER_STATE_DATA);
}

TEST_F(DataCenterTest, ACenterGoneBeforeItsObserversLeavesThemSafeToDestroy)
{
    auto observer = std::make_unique<RecordingObserver>("A", &log);
    auto local = std::make_unique<DataCenter>();
    // A second center with its own registration on the rank subject, separate from the game's.
    local->Instance();
    local->AttachDataObserver(SUBJECT_RANK_DATA, observer.get());
    // The game's center is replaced too, with the observer registered in it.
    observer->BeginObserver(SUBJECT_PLAYER_DATA);
    // Both centers are gone before the observer is destroyed, so its destructor must not reach
    // into either of them.
    game->AdoptDataCenter(nullptr);
    local.reset();
    observer.reset();  // would touch the freed centers if they had kept no record of it

    // A new center, with Instance() called as for the local one, starts with no observers, so the
    // announcement logs nothing.
    game->AdoptDataCenter(new DataCenter());
    center()->Instance();
    announcePlayer();
    EXPECT_TRUE(log.empty());
}

TEST_F(DataCenterTest, ItemCountsComeFromTheBaseRecordAndAnUnownedItemCountsZero)
{
    // Item 301 is owned 7 times and item 302 is absent.
    center()->getPersonalBaseData()->getPersonalBaseData()->m_mapItems[301] = 7;
    EXPECT_EQ(center()->getItemCountById(301), 7);
    EXPECT_EQ(center()->getItemCountById(302), 0);
    EXPECT_EQ(center()->getPersonalBaseData()->getPersonalBaseData()->m_mapItems.count(302), 0u)
        << "asking must not add the item";
}

TEST_F(DataCenterTest, AchievementsAreFoundByTheirPositionInTheList)
{
    std::vector<AchievementItem>& items =
        center()->getPlayerData()->m_playerInfo.m_Achievements.m_vItems;
    // Lookup is by index into m_vItems, not by m_sId: index 1 finds the item with id 40, while 2
    // and -1 fall outside the two items.
    items.resize(2);
    items[1].m_sId = 40;
    ASSERT_NE(center()->getAchievementItemById(1), nullptr);
    EXPECT_EQ(center()->getAchievementItemById(1)->m_sId, 40);
    EXPECT_EQ(center()->getAchievementItemById(2), nullptr);
    EXPECT_EQ(center()->getAchievementItemById(-1), nullptr);
}

TEST_F(DataCenterTest, RequestsCarryTheGuidOfThePlayerRecord)
{
    NetworkGameSide& side = game->GetNetworkManager()->GetGameSide();
    // The guid reads -1 until a player record is given.
    EXPECT_EQ(side.GetPlayerGuid(), -1) << "no record yet";
    PlayerInfo record;
    record.m_nGuid = 5123;
    center()->getPlayerData()->playerInfo(record);
    EXPECT_EQ(side.GetPlayerGuid(), 5123);

    game->AdoptNetworkManager(new NetWorkManager());
    EXPECT_EQ(game->GetNetworkManager()->GetGameSide().GetPlayerGuid(), 5123)
        << "a network manager handed over later reads the same record";
}

TEST_F(DataCenterTest, NotificationsGoToTheSchedulerHandedOverAndAreLoggedWithoutOne)
{
    ::testing::internal::CaptureStdout();
    // With no scheduler set, the request is printed to stdout with "not scheduled" instead.
    center()->schduleNotificationAfterSecond(60, "午饭", 1, 86400);
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("not scheduled"), std::string::npos) << output;

    std::vector<std::tuple<int, std::string, int, int>> scheduled;
    // Once a scheduler is set, it receives the four arguments unchanged, seconds first.
    center()->SetNotificationScheduler(
        [&](int seconds, const std::string& text, int tag, int repeat) {
            scheduled.emplace_back(seconds, text, tag, repeat);
        });
    center()->schduleNotificationAfterSecond(60, "午饭", 1, 86400);
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0], std::make_tuple(60, std::string("午饭"), 1, 86400));
}

}  // namespace
