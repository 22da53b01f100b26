/*
 * Drives the tower (babel) part of the personal record through a small table tree, a recorder of
 * sent frames and a player at the tower's unlock level. Tests build the hero map and active team
 * directly, then call the record's tower methods and check both the stored state and the frames
 * sent: the team packet when a team is filled or a slot is set, and the settlement packet with its
 * wait flag. Floor rewards come from the three tower rows set up below, and daily counters are
 * compared against dates built from the test's device time.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "Public/Packets/TowerPackets.h"
#include "base/DateTime.h"
#include "tests/Classes/data/DataTestSupport.h"
#include "tests/support/SentRequests.h"

using testing_support::GuidBytes;
using testing_support::SentFrame;

namespace {

// Frame ids the tests expect for the tower team and the tower settlement.
const int kTeamPacket = 59;
const int kCalcPacket = 61;
const int kTowerUnlockLevel = 20;

class TowerStateTest : public datatest::DataFixture {
protected:
    void Customise(tablefixture::TableTree& tree) override
    {
        // The unlock row keyed 17 opens at the level below, the same level the player is given in
        // SetUp.
        tree.Table(TABLE_UNLOCKLEVEL).Row({{0, "17"}, {1, std::to_string(kTowerUnlockLevel)}});
        // Floors 1 and 3 reward their first clear (the second reward list); floor 2 does not.
        tree.Table(TABLE_BABEL)
            .Row({{0, "1"}, {12, "1"}, {13, "10"}, {14, "5"}})
            .Row({{0, "2"}, {9, "1"}, {10, "10"}, {11, "5"}, {12, "-1"}})
            .Row({{0, "3"}, {12, "2"}, {13, "11"}, {14, "1"}});
    }

    void SetUp() override
    {
        DataFixture::SetUp();
        // The recorder is made after the fixture's own setup, so only frames sent by the test
        // itself are seen.
        sent.reset(new testing_support::SentRequests(game));
        center()->getPlayerData()->m_playerInfo.m_nLevel = kTowerUnlockLevel;
    }

    PersonalBaseData* base() { return center()->getPersonalBaseData(); }
    PersonalBaseInfo& record() { return *base()->getPersonalBaseData(); }

    // Heroes are owned under the guid built from 1 and the serial; the returned guid is what teams
    // store.
    HeroGuid own(int serial, int tableId)
    {
        HeroDynamicData hero;
        hero.m_Guid = HeroGuid(1, serial);
        hero.m_nHeroId = tableId;
        record().m_mapHeroes[hero.m_Guid] = hero;
        return hero.m_Guid;
    }

    // The active team 1 with heroes at the given positions.
    void activeTeam(const std::vector<std::pair<int, HeroGuid>>& members)
    {
        record().m_nActiveTeam = 1;
        for (const auto& member : members) {
            // Team 1's slots are keyed from 4 upward, so position 0 is key 4 and position 3 is key
            // 7.
            record().m_mapTeamSlots[4 + member.first] = member.second;
        }
    }

    // Turns a time into a date number, year times 10000 plus month times 100 plus day, the form
    // the tower stores its reset and reward dates in.
    int dateValue(long long seconds) const
    {
        const DateTime day(seconds, 0);
        return day.GetYear() * 10000 + day.GetMonth() * 100 + day.GetDay();
    }
    int today() const { return dateValue(deviceSeconds); }
    // Yesterday is taken as the device time minus one full day of 86400 seconds.
    int yesterday() const { return dateValue(deviceSeconds - 86400); }

    BabelBattleData towerRecord(int floor, std::vector<HeroGuid> team = {})
    {
        BabelBattleData data;
        data.m_nLevel = floor;
        for (size_t i = 0; i < team.size(); ++i) {
            data.m_aTeam[i] = team[i];
        }
        // Marking the daily reward as taken today keeps it out of the red point unless a test
        // changes the date.
        data.m_nDailyRewardDate = today();
        return data;
    }

    std::unique_ptr<testing_support::SentRequests> sent;
};

TEST_F(TowerStateTest, AnEmptyTowerTeamIsFilledFromTheActiveTeamAndSentOnce)
{
    const HeroGuid a = own(11, 1001), b = own(12, 1002), c = own(13, 1003);
    own(14, 1004);  // owned, in no team
    activeTeam({{1, a}, {2, b}, {3, c}});
    // Slot key 0 lies outside team 1's keys, so hero 14 must not be picked up.
    record().m_mapTeamSlots[0] = HeroGuid(1, 14);  // another team's member

    std::vector<HeroDynamicData> heroes;
    // With no tower team stored yet, reading it fills the team from the active team in position
    // order.
    base()->GetBabelBattleHeroInfo(heroes);
    ASSERT_EQ(heroes.size(), 4u);
    EXPECT_EQ(heroes[0].m_Guid, a);
    EXPECT_EQ(heroes[1].m_Guid, b);
    EXPECT_EQ(heroes[2].m_Guid, c);
    // Only three active members exist, so the fourth entry is a default record with the invalid
    // guid.
    EXPECT_EQ(heroes[3].m_Guid, InvalidHeroGuid) << "a default record for the fourth slot";
    EXPECT_FALSE(base()->isBabelTeamFull());

    const std::vector<SentFrame> frames = sent->frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, kTeamPacket);
    // The filled team is sent once as the four guids in slot order, the empty one included.
    EXPECT_EQ(frames[0].body,
              GuidBytes(a) + GuidBytes(b) + GuidBytes(c) + GuidBytes(InvalidHeroGuid));

    // A second read finds the team already set, so it sends nothing and still yields four entries
    // with their table ids.
    sent->clear();
    heroes.clear();
    base()->GetBabelBattleHeroInfo(heroes);
    EXPECT_EQ(heroes.size(), 4u);
    EXPECT_EQ(heroes[2].m_nHeroId, 1003);
    EXPECT_TRUE(base()->isHeroInBabelTeam(b));
    EXPECT_FALSE(base()->isHeroInBabelTeam(HeroGuid(1, 14)));
    EXPECT_TRUE(sent->frames().empty()) << "a team already set is not sent again";
}

TEST_F(TowerStateTest, AskingWhetherAHeroFightsFillsAnEmptyTeamToo)
{
    const HeroGuid a = own(21, 1001);
    activeTeam({{0, a}});
    EXPECT_TRUE(base()->isHeroInBabelTeam(a));
    // Asking whether a hero fights fills an empty team and sends it just as reading the team does.
    EXPECT_EQ(sent->ids(), (std::vector<int>{kTeamPacket}));
}

TEST_F(TowerStateTest, ATeamMemberNoLongerOwnedIsDroppedWhenTheRecordArrives)
{
    const HeroGuid kept = own(31, 1001);
    const HeroGuid sold = HeroGuid(1, 32);
    // Serial 32 is not owned, so its slot is emptied; the guid built from 2 and 31 stays because
    // the owned hero with serial 31 matches it by serial.
    base()->SetBabelData(towerRecord(4, {kept, sold, InvalidHeroGuid, HeroGuid(2, 31)}));
    const BabelBattleData& stored = base()->GetBabelData();
    EXPECT_EQ(stored.m_aTeam[0], kept);
    EXPECT_EQ(stored.m_aTeam[1], InvalidHeroGuid);
    EXPECT_EQ(stored.m_aTeam[3], HeroGuid(2, 31))
        << "the hero list is keyed by serial, as the server keys it";

    // Owning serial 32 afterwards does not refill the emptied slot, and no team packet is sent
    // since the team is already set.
    own(32, 1002);  // owned again, but the slot was emptied
    std::vector<HeroDynamicData> heroes;
    base()->GetBabelBattleHeroInfo(heroes);
    ASSERT_EQ(heroes.size(), 4u);
    EXPECT_EQ(heroes[0].m_nHeroId, 1001);
    EXPECT_EQ(heroes[1].m_Guid, InvalidHeroGuid);
    EXPECT_TRUE(sent->frames().empty());
}

TEST_F(TowerStateTest, TheTeamIsAliveUntilAMemberFallsBelowOneThousandth)
{
    const HeroGuid a = own(41, 1001), b = own(42, 1002);
    base()->SetBabelData(towerRecord(2, {a, b}));
    struct Case {
        const char* name;
        std::map<HeroGuid, float> hp;
        bool alive;
    };
    // Members with no stored fraction count as full, a fraction below 0.001 counts as fallen, and
    // fractions of heroes outside the team are ignored.
    const std::vector<Case> cases = {
        {"no fractions stored", {}, true},
        {"one member at 0.0009", {{a, 1.0f}, {b, 0.0009f}}, false},
        {"one member at 0.001", {{b, 0.001f}}, true},
        {"a fallen hero outside the team", {{HeroGuid(1, 99), 0.0f}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BabelBattleData data = towerRecord(2, {a, b});
        data.m_mapTeamHp = c.hp;
        base()->SetBabelData(data);
        EXPECT_EQ(base()->isBabelTeamHPFull(), c.alive);
    }
    EXPECT_FLOAT_EQ(base()->GetBabelHeroHpPercent(a), 1.0f) << "no fraction: full";
    base()->setBabelHPPercent(a, 0.25f);
    EXPECT_FLOAT_EQ(base()->GetBabelHeroHpPercent(a), 0.25f);
}

TEST_F(TowerStateTest, FloorZeroReadsAsFloorOneButTheSettlementCarriesItAsStored)
{
    const HeroGuid a = own(51, 1001);
    BabelBattleData data = towerRecord(0, {a});
    data.m_mapTeamHp[a] = 0.5f;
    base()->SetBabelData(data);
    base()->SetBabelTargetHpPercent({0.25f, 1.0f});
    EXPECT_EQ(base()->GetNowBabelLevel(), 1);

    gametest::RecordingHandler handler;
    handler.beginHandler();
    // The first settlement is sent without waiting and the second with waiting; both carry floor 0
    // as stored, not the 1 that is read.
    base()->CalcNowBabelBattle(false);
    base()->CalcNowBabelBattle(true);
    // One update runs before the handler stops listening, so the events from both calls are seen.
    game->update(0);
    handler.endHandler();

    CSBabelCalc expected;
    expected.AddHeroHPPercent(a, 0.5f);
    expected.SetTargetPercent({0.25f, 1.0f});
    expected.m_nLevel = 0;
    const std::vector<SentFrame> frames = sent->frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].id, kCalcPacket);
    expected.m_nWaitFlag = 0;
    // The expected body is the packet's frame with its header cut off, once with wait flag 0 and
    // once with 1.
    EXPECT_EQ(frames[0].body, testpeer::FrameBytes(expected).substr(PacketHeader::SIZE));
    expected.m_nWaitFlag = 1;
    EXPECT_EQ(frames[1].body, testpeer::FrameBytes(expected).substr(PacketHeader::SIZE));
    int waits = 0;
    for (const EventDefine& event : handler.events) {
        waits += event.index == EVENT_WAITING && event.nParam1 == 1;
    }
    EXPECT_EQ(waits, 1) << "only the settlement waited for shows the waiting indicator";
}

TEST_F(TowerStateTest, ATeamSlotIsSetOnlyAfterAValidSlotWasChosen)
{
    const HeroGuid a = own(61, 1001), b = own(62, 1002);
    base()->SetBabelData(towerRecord(2, {a}));
    // -1 means no slot has been chosen yet, so the first set is ignored.
    EXPECT_EQ(base()->GetBabelSlotToSet(), -1);
    base()->SetBabelTeam(b);
    // The team has four slots, 0 to 3, so choosing slot 4 is refused and the next set is ignored
    // too.
    base()->ReadySetBabelTeam(4);
    base()->SetBabelTeam(b);
    EXPECT_TRUE(sent->frames().empty()) << "no slot, then a slot outside the team";

    // After choosing slot 2 the set stores the hero there and sends the whole team, keeping a in
    // slot 0.
    base()->ReadySetBabelTeam(2);
    base()->SetBabelTeam(b);
    const std::vector<SentFrame> frames = sent->frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].body, GuidBytes(a) + GuidBytes(InvalidHeroGuid) + GuidBytes(b) +
                                  GuidBytes(InvalidHeroGuid));
}

TEST_F(TowerStateTest, ResetsAndTheDailyRewardCountForTodayOnly)
{
    BabelBattleData data = towerRecord(3);
    data.m_nResetDate = today();
    data.m_nResetCount = 2;
    data.m_nDailyRewardDate = today();
    base()->SetBabelData(data);
    EXPECT_EQ(base()->GetTodayResetNum(), 2);
    EXPECT_FALSE(base()->checkTodayRewardCanGot());

    // A reset or reward dated yesterday no longer counts, so the reset count reads 0 and the daily
    // reward can be taken.
    data.m_nResetDate = yesterday();
    data.m_nDailyRewardDate = yesterday();
    base()->SetBabelData(data);
    EXPECT_EQ(base()->GetTodayResetNum(), 0);
    EXPECT_TRUE(base()->checkTodayRewardCanGot());
}

TEST_F(TowerStateTest, TheRedPointNeedsTheTowerOpenAndAFloorOrDailyRewardWaiting)
{
    // Before any tower record is stored there is nothing to claim.
    EXPECT_FALSE(base()->checkBabelRewardCanGot()) << "nothing known before the first record";

    struct Case {
        const char* name;
        int playerLevel;
        int floor;
        std::vector<int> taken;
        bool dailyTaken;
        bool redPoint;
    };
    // A floor of n means the floors below n were passed; floor 2's table row has -1 where floors 1
    // and 3 name a first-clear reward, so passing it alone waits for nothing.
    const std::vector<Case> cases = {
        {"floor 1 passed, its reward waiting", kTowerUnlockLevel, 2, {}, true, true},
        {"the same below the tower's level", kTowerUnlockLevel - 1, 2, {}, false, false},
        {"floor 1 taken, floor 2 has no reward", kTowerUnlockLevel, 3, {1}, true, false},
        {"floor 3 passed", kTowerUnlockLevel, 4, {1}, true, true},
        {"floor 0 reads as 1: nothing passed", kTowerUnlockLevel, 0, {}, true, false},
        {"only the daily reward", kTowerUnlockLevel, 1, {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        center()->getPlayerData()->m_playerInfo.m_nLevel = c.playerLevel;
        BabelBattleData data = towerRecord(c.floor);
        data.m_vecTakenRewards = c.taken;
        data.m_nDailyRewardDate = c.dailyTaken ? today() : yesterday();
        base()->SetBabelData(data);
        EXPECT_EQ(base()->checkBabelRewardCanGot(), c.redPoint);
        // Every floor listed as taken must also read as taken.
        for (int floor : c.taken) {
            EXPECT_TRUE(base()->isLevelRewardHaveGot(floor));
        }
    }
}

TEST_F(TowerStateTest, EnemyFractionsAndDropsAreReplacedWhole)
{
    base()->SetBabelTargetHpPercent({0.5f, 0.25f, 1.0f});
    base()->SetBabelTargetHpPercent({0.75f});
    std::vector<float> enemies = {9.0f, 9.0f};
    // Each set replaces the whole list, and reading replaces whatever the output vector held, so
    // two stale entries become the single 0.75.
    base()->GetBabelTargetHpPercent(enemies);
    EXPECT_EQ(enemies, (std::vector<float>{0.75f}));

    _Babel_Reward_Info_ drop;
    drop.m_nKind = 1;
    drop.m_nId = 7;
    drop.m_nCount = 3;
    base()->SetBabelCalcDropItem({drop, drop});
    base()->SetBabelCalcDropItem({drop});
    // Five default drops in the output give way to the one drop from the last set.
    std::vector<_Babel_Reward_Info_> drops(5);
    base()->GetBabelCalcDropItem(drops);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].m_nId, 7);
}

}  // namespace
