/*
 * Tests PlayerData, the client's copy of the player record, through datatest::DataFixture, which
 * builds the tables from TableTree rows, runs frames and sets the device clock through
 * deviceSeconds. The tests cover change reports sent with a bit mask, which stages are open, the
 * energy countdown, free draws, level-row caps and badges. Fields and Record build and compare
 * whole records. CarriedOver builds the expected record by writing a change packet and reading it
 * back over an earlier record, so the expectation follows the wire format. The static
 * UI_LevelUpReward::Is_LevelUp is shared, so tests that touch it reset it before and after.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "Classes/UI/UI_LevelUpReward.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Public/Packets/PlayerPackets.h"
#include "Public/PublicFunc.h"
#include "Public/TableLookups.h"
#include "extensions/network/CCHttpClient.h"
#include "tests/Classes/data/DataTestSupport.h"
#include "tests/peer/HttpPeer.h"
#include "tests/support/HangDeadline.h"
#include "tests/support/PacketBytes.h"

using datatest::Log;
using datatest::RecordingObserver;
using gametest::RecordingHandler;

namespace {

// Every field of the record as numbers (texts byte by byte), so that two records compare whole.
std::vector<long long> Fields(const PlayerInfo& p)
{
    // The order is fixed, so a mismatch points to the same field in both vectors. Containers add
    // only their sizes, so two records whose lists differ only in content compare equal.
    std::vector<long long> v = {p.m_nLevel,
                                p.m_nExp,
                                p.m_nEnergy,
                                p.m_nLevelExtra,
                                p.m_nEnergyRecoverSeconds,
                                p.m_nSkillPoints,
                                p.m_nSkillPointRecoverSeconds,
                                p.m_nLastFreeGemLotteryTime,
                                p.m_nLastFreeFriendLotteryTime,
                                p.m_nFreeFriendLotteryCount,
                                p.m_nLoginRewardProgress,
                                p.m_nOpenServerRewardProgress,
                                p.m_nSignInDays,
                                p.m_nSignInAvailableDays,
                                p.m_nGuid,
                                p.m_nClanGuid,
                                p.m_nClanValue,
                                p.m_nLoginRewardExtra,
                                p.m_nSignInExtra,
                                p.m_nBeginnerGuideFlags,
                                p.m_nMaxNormalStage,
                                p.m_nMaxEliteStage,
                                p.m_sFriendCount,
                                p.m_sExtraFriendPlaces,
                                p.m_sEnergyGiftsTaken,
                                p.m_sFullFormValue,
                                p.m_llEnergyGiftsTakenDay,
                                p.m_sEnergyGiftsSent,
                                p.m_llEnergyGiftsSentDay,
                                p.m_llFullFormValue,
                                p.m_sHeroBagPlaces,
                                static_cast<long long>(p.m_Achievements.m_vItems.size()),
                                static_cast<long long>(p.m_DailyQuests.m_vItems.size()),
                                static_cast<long long>(p.m_Quests.m_mapItems.size()),
                                static_cast<long long>(p.m_setCompletedQuests.size()),
                                static_cast<long long>(p.m_setOpenServerRewardsTaken.size()),
                                p.m_nVipLevel,
                                p.m_nVipExp,
                                p.m_nValue80000,
                                p.m_nValue200000,
                                p.m_nEnergyPurchases,
                                p.m_nEnergyPurchaseDay,
                                p.m_nStageResets,
                                p.m_nStageResetDay,
                                p.m_nGoldPurchaseDay,
                                p.m_nGoldPurchases,
                                p.m_nLotteryExtra};
    // Each text array goes in whole, by its sizeof, so bytes left after the terminator count too.
    v.insert(v.end(), p.m_szClanName, p.m_szClanName + sizeof p.m_szClanName);
    v.insert(v.end(), p.m_szNickName, p.m_szNickName + sizeof p.m_szNickName);
    v.insert(v.end(), p.m_aucDayBlock, p.m_aucDayBlock + sizeof p.m_aucDayBlock);
    return v;
}

// A record whose every field differs from the one made with another seed.
PlayerInfo Record(int seed)
{
    PlayerInfo p;
    // The fields get consecutive numbers from seed*1000. Seed 1 gives 1001 and up, seed 2 gives
    // 2001 and up, so no field value is shared while there are fewer than 1000 fields.
    int n = seed * 1000;
    for (int32_t* field : {&p.m_nLevel,
                           &p.m_nExp,
                           &p.m_nEnergy,
                           &p.m_nLevelExtra,
                           &p.m_nEnergyRecoverSeconds,
                           &p.m_nSkillPoints,
                           &p.m_nSkillPointRecoverSeconds,
                           &p.m_nLastFreeGemLotteryTime,
                           &p.m_nLastFreeFriendLotteryTime,
                           &p.m_nFreeFriendLotteryCount,
                           &p.m_nLoginRewardProgress,
                           &p.m_nOpenServerRewardProgress,
                           &p.m_nSignInDays,
                           &p.m_nSignInAvailableDays,
                           &p.m_nGuid,
                           &p.m_nClanGuid,
                           &p.m_nClanValue,
                           &p.m_nLoginRewardExtra,
                           &p.m_nSignInExtra,
                           &p.m_nBeginnerGuideFlags,
                           &p.m_nVipLevel,
                           &p.m_nVipExp,
                           &p.m_nValue80000,
                           &p.m_nValue200000,
                           &p.m_nEnergyPurchases,
                           &p.m_nEnergyPurchaseDay,
                           &p.m_nStageResets,
                           &p.m_nStageResetDay,
                           &p.m_nGoldPurchaseDay,
                           &p.m_nGoldPurchases,
                           &p.m_nLotteryExtra}) {
        *field = ++n;
    }
    // The 16-bit fields carry on the same count. For seed 2 they get about 2032 to 2037, well
    // inside int16_t.
    for (int16_t* field : {&p.m_sFriendCount, &p.m_sExtraFriendPlaces, &p.m_sEnergyGiftsTaken,
                           &p.m_sFullFormValue, &p.m_sEnergyGiftsSent, &p.m_sHeroBagPlaces}) {
        *field = static_cast<int16_t>(++n);
    }
    // The 64-bit fields sit above 5000000000, past 32 bits, so a reader that kept only 32 bits
    // would give a different value.
    p.m_llEnergyGiftsTakenDay = 5000000000LL + ++n;
    p.m_llEnergyGiftsSentDay = 5000000000LL + ++n;
    p.m_llFullFormValue = 5000000000LL + ++n;
    // This overrides the counted value with a level that has a row, so level-based lookups work.
    // Seed 1 gives level 2 and seed 2 gives level 3.
    p.m_nLevel = 1 + seed;  // a level of the level table
    // Both stage fields take the first normal and first elite stage of chapter 100, whatever the
    // seed.
    p.m_nMaxNormalStage = 10000;
    p.m_nMaxEliteStage = 10050;
    p.SetClanName("clan " + std::to_string(seed));
    p.SetNickName("name " + std::to_string(seed));
    // The day block is filled with the seed byte, so records from different seeds differ in every
    // byte.
    std::memset(p.m_aucDayBlock, seed, sizeof p.m_aucDayBlock);
    return p;
}

// The seconds of a local calendar time.
long long LocalSeconds(int year, int month, int day, int hour)
{
    // tm_isdst = -1 lets mktime decide daylight saving itself, so the result is the local
    // wall-clock hour on either side of a change.
    std::tm t = {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_isdst = -1;
    return static_cast<long long>(std::mktime(&t));
}

class PlayerDataTest : public datatest::DataFixture {
protected:
    // Row 1 of the level table gets this as its column 7 value, the maximum energy that getMaxVit
    // gives at level 1.
    static constexpr int kMaxEnergyLevel1 = 50;
    // Written to the player.one_vit_time config below. The countdown restarts at this many
    // seconds.
    static constexpr int kOneVitTime = 900;

    void Customise(tablefixture::TableTree& tree) override
    {
        // The tests show what the columns mean. For level 2, getNextNeedExp reads column 1 (180),
        // getMaxVit reads column 7 (55), and column 4 (22) plus the extra friend places gives the
        // friend limit.
        tree.Table(TABLE_PLAYERLEVELCONFIG)
            .Row({{0, "1"}, {1, "100"}, {4, "20"}, {7, std::to_string(kMaxEnergyLevel1)}})
            .Row({{0, "2"}, {1, "180"}, {4, "22"}, {7, "55"}})
            .Row({{0, "3"}, {1, "250"}, {4, "24"}, {7, "60"}});
        // Chapter 100: three normal and two elite stages; 101: two and three, its elite
        // numbering starting at 52; 102 has a row and no stages.
        tree.Table(TABLE_COPYSCENE)
            .Row({{0, "100"}, {4, "3"}, {5, "2"}})
            .Row({{0, "101"}, {4, "2"}, {5, "3"}})
            .Row({{0, "102"}, {4, "2"}, {5, "2"}});
        // Stage ids are the chapter times 100 plus a position. Normals count from 0 and elites
        // from 50, except chapter 101's elites, which start at 52. Chapter 102 gets no stage rows.
        for (int stage : {10000, 10001, 10002, 10050, 10051, 10100, 10101, 10152, 10153, 10154}) {
            tree.Table(TABLE_COPYSCENEITEM).Row({{0, std::to_string(stage)}});
        }
        tree.Config().Set("player", "one_vit_time", std::to_string(kOneVitTime));
    }

    // center() belongs to the fixture. Every test reaches the player data through it.
    PlayerData* player() { return center()->getPlayerData(); }
    // This returns a reference to the live record, so tests write its fields directly and the next
    // query sees them.
    PlayerInfo& record() { return player()->m_playerInfo; }

    // The record as the change packet's reader leaves it when it reads the groups of the mask
    // from `incoming` over `before`: the groups each change bit carries, by the wire.
    static PlayerInfo CarriedOver(const PlayerInfo& before, const PlayerInfo& incoming, int mask)
    {
        // Fields outside the mask in `incoming` are never written. `received` starts as `before`,
        // so those groups keep their old values.
        SCPlayerInfoChange sent;
        sent.m_nChangeBits = static_cast<uint32_t>(mask);
        sent.m_PlayerInfo = incoming;
        SCPlayerInfoChange received;
        received.m_PlayerInfo = before;
        const BodyReadResult read = ReadBodyInto(received, BodyOf(sent));
        // EXPECT, not ASSERT, so a failed read still returns a record and the case goes on.
        EXPECT_TRUE(read.ok);
        return received.m_PlayerInfo;
    }

    Log log;
};

// ---- Change reports

TEST_F(PlayerDataTest, EachChangeBitCopiesTheGroupItCarriesAndNothingElse)
{
    // events lists the event indexes the handler should record, in order. levelUp is the expected
    // state of the level-up flag.
    struct Case {
        const char* name;
        int mask;
        std::vector<int> events;
        bool levelUp;
    };
    // The masks 0x100 and 0x2000 have no case.
    const std::vector<Case> cases = {
        {"nothing", 0, {}, false},
        {"experience", 0x1, {}, false},
        {"level, without the value sent beside it", 0x2, {}, true},
        {"a bit that carries nothing", 0x4, {}, false},
        {"guide flags", 0x8, {}, false},
        {"clan", 0x10, {}, false},
        {"nickname", 0x20, {EVENT_NICKNAME_CHANGED}, false},
        {"sign-in", 0x40, {EVENT_SIGNIN_CHANGED}, false},
        {"login reward", 0x80, {}, false},
        {"friend count", 0x200, {}, false},
        {"friend places", 0x400, {}, false},
        {"energy gifts taken", 0x800, {}, false},
        {"energy gifts sent", 0x1000, {}, false},
        {"energy", 0x4000, {}, false},
        {"hero bag", 0x8000, {}, false},
        {"lottery", 0x10000, {}, false},
        {"vip", 0x20000, {}, false},
        {"purchases", 0x40000, {}, false},
        {"value 0x80000", 0x80000, {}, false},
        {"day block", 0x100000, {}, false},
        {"value 0x200000", 0x200000, {}, false},
        {"skill points", 0x400000, {}, false},
        {"experience and nickname", 0x21, {EVENT_NICKNAME_CHANGED}, false},
        {"nickname and sign-in in bit order",
         0x60,
         {EVENT_NICKNAME_CHANGED, EVENT_SIGNIN_CHANGED},
         false},
    };
    // Record(1) and Record(2) differ in their counted fields, so copying any one of those fields
    // shows in Fields.
    const PlayerInfo before = Record(1);
    const PlayerInfo incoming = Record(2);
    RecordingObserver observer("screen", &log);
    observer.BeginObserver(SUBJECT_PLAYER_DATA);
    RecordingHandler events;
    events.beginHandler();
    frame();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from `before`, with the flag, log and event list cleared, so
        // nothing leaks from the case before.
        player()->playerInfo(before);
        UI_LevelUpReward::Is_LevelUp = false;
        log.clear();
        events.events.clear();

        player()->setPlayerInfoChanged(c.mask, incoming);
        // Exactly one notification of the subject comes per call, even for mask 0.
        EXPECT_EQ(log, (Log{"screen 0:0"})) << "one announcement per report";

        // The expectation comes from the packet reader, not from a hand-written list of fields per
        // bit.
        PlayerInfo expected = CarriedOver(before, incoming, c.mask);
        // m_nLevelExtra is put back in every case: the test expects setPlayerInfoChanged to leave
        // that field alone even when the level bit copies the level.
        expected.m_nLevelExtra = before.m_nLevelExtra;
        EXPECT_EQ(Fields(record()), Fields(expected));
        // Only the 0x2 case raises the flag, because Record(2) has level 3, which is above 1.
        EXPECT_EQ(UI_LevelUpReward::Is_LevelUp, c.levelUp);
        // Events are checked only after a frame has run, so delivery that waits for the next frame
        // is covered too.
        frame();
        EXPECT_EQ(events.indexes(), c.events);
    }
    // The handler, the observer and the static flag are cleared so later tests start from nothing.
    events.endHandler();
    observer.EndObserver(SUBJECT_PLAYER_DATA);
    UI_LevelUpReward::Is_LevelUp = false;
}

TEST_F(PlayerDataTest, ALevelOfTwoOrMoreRaisesTheFlagAndReportsTheMilestone)
{
    // The peer answers every request with an empty reply. The test only reads the targets it
    // recorded.
    testpeer::HttpPeer peer(
        [](const testpeer::HttpPeerRequest&) { return testpeer::HttpPeerReply(); });
    // This points the player's reports at the peer so the level-up report can be seen.
    gSetSendUrl(peer.url(""));
    struct Case {
        const char* name;
        int level;
        bool levelUp;
    };
    const std::vector<Case> cases = {{"level 1", 1, false}, {"level 2", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_LevelUpReward::Is_LevelUp = false;
        PlayerInfo info;
        info.m_nLevel = c.level;
        player()->setPlayerInfoChanged(PLAYER_CHANGE_LEVEL, info);
        EXPECT_EQ(record().m_nLevel, c.level);
        EXPECT_EQ(UI_LevelUpReward::Is_LevelUp, c.levelUp);
    }
    // The request is sent while frames run, so frames go on until one arrives. The deadline stops
    // the test from hanging if none ever comes.
    const auto deadline = std::chrono::steady_clock::now() + kHangDeadline;
    while (peer.requests().empty() && std::chrono::steady_clock::now() < deadline) {
        frame();
    }
    // Clearing the URL and destroying the HTTP client singleton stops later tests from sending to
    // this peer after it is gone.
    gSetSendUrl("");
    engine::extension::CCHttpClient::destroyInstance();
    UI_LevelUpReward::Is_LevelUp = false;

    const std::vector<testpeer::HttpPeerRequest> requests = peer.requests();
    // Two level changes were sent but one request is expected, so only a level of 2 or more is
    // reported.
    ASSERT_EQ(requests.size(), 1u) << "level 1 reports nothing";
    // The target names the new level as parm=2.
    EXPECT_NE(requests[0].target.find("type=1&parm=2&"), std::string::npos) << requests[0].target;
}

// ---- Stages

TEST_F(PlayerDataTest, TheNewestOpenStagesFollowTheChapterAndStageTables)
{
    struct Case {
        const char* name;
        bool elite;
        // -1 means that kind has nothing cleared.
        int cleared;   // the highest cleared stage of that kind
        int expected;  // the newest open stage of that kind
    };
    const std::vector<Case> cases = {
        {"no normal stage cleared", false, -1, 10000},
        {"no elite stage cleared", true, -1, 10050},
        {"inside the first chapter", false, 10000, 10001},
        {"inside the first chapter's elites", true, 10050, 10051},
        {"last normal of three: the next chapter", false, 10002, 10100},
        {"last elite of two: the next chapter's first elite", true, 10051, 10152},
        {"the next chapter has no stages: stay", false, 10101, 10101},
        {"no elite of the next chapter: stay", true, 10154, 10154},
        {"a chapter without a row: stay", false, 10300, 10300},
        {"an elite chapter without a row: stay", true, 10350, 10350},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The other kind is set to -1 so only one kind's progress is in play.
        record().m_nMaxNormalStage = c.elite ? -1 : c.cleared;
        record().m_nMaxEliteStage = c.elite ? c.cleared : -1;
        ::testing::internal::CaptureStdout();
        // Worked case: 10002 is the last of chapter 100's three normals, so the next one is the
        // first normal of chapter 101, 10100. 10101 stays because chapter 102 has a row but no
        // stages, and 10300 stays because chapter 103 has no row.
        const int open = c.elite ? player()->getNewopenAdvanceCopysceneID()
                                 : player()->getNewopenCommonCopysceneID();
        ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(open, c.expected);
    }
}

TEST_F(PlayerDataTest, WithNothingClearedOnlyTheFirstStagesAreOpen)
{
    // The fresh fixture's record leaves only each kind's first stage, 10000 and 10050, open.
    EXPECT_TRUE(player()->isCopySceneOpened(10000));
    EXPECT_TRUE(player()->isCopySceneOpened(10050));
    EXPECT_FALSE(player()->isCopySceneOpened(10001));
    EXPECT_FALSE(player()->isCopySceneOpened(10051));
}

TEST_F(PlayerDataTest, AClearedStageThatOpensTheNextChapterTellsTheCampaignMap)
{
    struct Case {
        const char* name;
        int normalBefore, eliteBefore, normalSent, eliteSent;
        int normalAfter, eliteAfter;
        int newScene;  // -1 for none
    };
    const std::vector<Case> cases = {
        {"normal inside its chapter", 10000, 10050, 10001, 10050, 10001, 10050, -1},
        {"last normal of the chapter", 10001, 10050, 10002, 10050, 10002, 10050, 10100},
        {"last elite of the chapter", 10002, 10050, 10002, 10051, 10002, 10051, 10152},
        {"both rose: only the normal counts", 10000, 10050, 10002, 10051, 10002, 10050, 10100},
        {"lower values change nothing", 10002, 10051, 10001, 10050, 10002, 10051, -1},
    };
    PersonalBaseData* base = center()->getPersonalBaseData();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The campaign map's new scene is cleared each time, so a scene left by the case before
        // can't pass for this one.
        base->CleanupNewActiveScene();
        record().m_nMaxNormalStage = c.normalBefore;
        record().m_nMaxEliteStage = c.eliteBefore;
        PlayerInfo info;
        info.m_nMaxNormalStage = c.normalSent;
        info.m_nMaxEliteStage = c.eliteSent;
        // The record keeps the higher of the old and sent values for each kind. When both rise,
        // only the normal one is taken and the map gets the next chapter's first normal, 10100.
        player()->setPlayerInfoChanged(PLAYER_CHANGE_STAGES, info);
        EXPECT_EQ(record().m_nMaxNormalStage, c.normalAfter);
        EXPECT_EQ(record().m_nMaxEliteStage, c.eliteAfter);
        // 10100 follows the last normal 10002, and 10152 follows the last elite 10051. A case that
        // stays inside its chapter gives -1.
        EXPECT_EQ(base->GetNewActiveScene(), c.newScene);
    }
}

// ---- Energy countdown

TEST_F(PlayerDataTest, TheEnergyCountdownFollowsTheDeviceClockAndRestartsBelowTheMaximum)
{
    // One point below the maximum, so the countdown runs.
    record().m_nEnergy = kMaxEnergyLevel1 - 1;
    record().m_nEnergyRecoverSeconds = 5;
    // The first frame sets where counting starts. Changes to deviceSeconds before it are not
    // counted.
    frame();  // the first tick on the test's clock
    EXPECT_EQ(player()->getCountDownTimeForAddVit(), 5);

    deviceSeconds += 1;
    // run(0.5) runs frames for half a second of frame time. Only the one second added to
    // deviceSeconds counts.
    run(0.5);
    EXPECT_EQ(player()->getCountDownTimeForAddVit(), 4) << "one second, however many frames";
    deviceSeconds += 3;
    frame();
    EXPECT_EQ(player()->getCountDownTimeForAddVit(), 1);
    // 1 second was left and 2 pass. The count doesn't go negative: it restarts at the full 900,
    // and the extra second is not taken off.
    deviceSeconds += 2;
    frame();
    EXPECT_EQ(player()->getCountDownTimeForAddVit(), kOneVitTime)
        << "one point below the maximum the next point starts counting";
    EXPECT_EQ(record().m_nEnergy, kMaxEnergyLevel1 - 1) << "only the server adds energy";

    // At the maximum the countdown drops to 0 at the next frame, and adding time never moves it.
    record().m_nEnergy = kMaxEnergyLevel1;
    deviceSeconds += kOneVitTime;
    frame();
    EXPECT_EQ(player()->getCountDownTimeForAddVit(), 0);
    deviceSeconds += 10;
    frame();
    EXPECT_EQ(player()->getCountDownTimeForAddVit(), 0) << "full energy rests at 0";
}

TEST_F(PlayerDataTest, AClockSetBackOrFarForwardKeepsTheCountdownRunning)
{
    record().m_nEnergy = 0;
    record().m_nEnergyRecoverSeconds = 100;
    frame();

    // Setting the clock back an hour takes nothing off, and the next second counts from the
    // earlier time.
    deviceSeconds -= 3600;
    frame();
    EXPECT_EQ(player()->getCountDownTimeForAddVit(), 100) << "going back counts nothing";
    deviceSeconds += 1;
    frame();
    EXPECT_EQ(player()->getCountDownTimeForAddVit(), 99)
        << "counting goes on from the new time, not an hour later";

    deviceSeconds += 5000000000LL;  // past what 32 bits of seconds hold
    frame();
    // A jump far longer than the time left gives a full period, not a wrapped or negative count.
    // Energy stays at 0, so it keeps counting.
    EXPECT_EQ(player()->getCountDownTimeForAddVit(), kOneVitTime);
    deviceSeconds += 1;
    frame();
    EXPECT_EQ(player()->getCountDownTimeForAddVit(), kOneVitTime - 1);
}

// ---- Free draws

TEST_F(PlayerDataTest, FreeFriendDrawsCountPerCalendarDate)
{
    struct Case {
        const char* name;
        long long last;
        long long now;
        int used;
        bool free;
    };
    // Noon keeps every case clear of midnight. LocalSeconds builds the later dates by calendar, so
    // the date comparison is tested and not a fixed number of seconds.
    const long long fifth = LocalSeconds(2024, 3, 5, 12);
    // The rule these cases show: five free draws per local date, counted again on any other date,
    // even one with the same day of the month, and a 600-second wait after the last draw, so 600
    // seconds is too soon and 601 is enough.
    const std::vector<Case> cases = {
        {"all used today", fifth, fifth + 3600, 5, false},
        {"one left today", fifth, fifth + 3600, 4, true},
        {"the 5th of the next month is another day", fifth, LocalSeconds(2024, 4, 5, 12), 5, true},
        {"the 5th of the next year is another day", fifth, LocalSeconds(2025, 3, 5, 12), 5, true},
        {"the next day", fifth, LocalSeconds(2024, 3, 6, 12), 5, true},
        {"cool-down not over", fifth, fifth + 600, 0, false},
        {"cool-down just over", fifth, fifth + 601, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deviceSeconds = c.now;
        // The record stores the time as 32 bits. All these times fit.
        record().m_nLastFreeFriendLotteryTime = static_cast<int32_t>(c.last);
        record().m_nFreeFriendLotteryCount = c.used;
        EXPECT_EQ(player()->canFreeLottoWithFriendValue(), c.free);
    }
}

TEST_F(PlayerDataTest, TheFreeGemDrawWaitsItsCoolDownWithoutWrapping)
{
    struct Case {
        const char* name;
        long long last;
        bool free;
    };
    // deviceSeconds is read when the list is built, so both limits are relative to the fixture's
    // clock. The wait is 180000 seconds, and only more than that frees the draw.
    const std::vector<Case> cases = {
        {"cool-down not over", deviceSeconds - 180000, false},
        {"cool-down over", deviceSeconds - 180001, true},
        {"a time far in the past", INT32_MIN, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record().m_nLastFreeGemLotteryTime = static_cast<int32_t>(c.last);
        EXPECT_EQ(player()->canFreeLottoWithGem(), c.free);
    }
}

// ---- Level row, friends and badges

TEST_F(PlayerDataTest, TheLevelRowGivesTheCapsAndAMissingRowGivesNeutralValues)
{
    record().m_nLevel = 2;
    record().m_sExtraFriendPlaces = 3;
    // Level 2's row gives 55 energy and 180 experience, and the friend limit is 22 from the row
    // plus 3 extra places, 25.
    EXPECT_EQ(player()->getMaxVit(), 55);
    EXPECT_EQ(player()->getNextNeedExp(), 180);
    EXPECT_EQ(player()->maxFriendLimitNum(), 25);
    record().m_sFriendCount = 24;
    // A count equal to the limit already counts as over: 24 is under and 25 is over.
    EXPECT_FALSE(player()->isFriendNumExceedLimit());
    record().m_sFriendCount = 25;
    EXPECT_TRUE(player()->isFriendNumExceedLimit());

    // Level 99 has no row, so the row-based values are neutral: energy 0, cost kUnknownCost, and a
    // friend limit of only the 3 extra places.
    record().m_nLevel = 99;
    EXPECT_EQ(player()->getMaxVit(), 0);
    EXPECT_EQ(player()->getNextNeedExp(), kUnknownCost);
    EXPECT_EQ(player()->maxFriendLimitNum(), 3);
}

TEST_F(PlayerDataTest, TheSignInBadgeShowsWhileDaysAreLeftToSign)
{
    struct Case {
        const char* name;
        int signed_;
        int allowed;
        bool badge;
    };
    const std::vector<Case> cases = {
        {"a day to sign", 2, 3, true}, {"all signed", 3, 3, false}, {"nothing yet", 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record().m_nSignInDays = c.signed_;
        record().m_nSignInAvailableDays = c.allowed;
        // The badge shows only while fewer days are signed than allowed. Equal counts, including 0
        // and 0, show none.
        EXPECT_EQ(player()->hasRedPointSignInReward(), c.badge);
    }
}

TEST_F(PlayerDataTest, QuestAndRewardSetsKeepWhatWasFirstStored)
{
    QuestItem item;
    item.m_sId = 12;
    item.m_sValue = 3;
    player()->setQuestItem(&item);
    item.m_sValue = 9;
    // Storing the same id again keeps the first item, so the value stays 3, not 9.
    player()->setQuestItem(&item);
    ASSERT_NE(player()->getQuestItemById(12), nullptr);
    EXPECT_EQ(player()->getQuestItemById(12)->m_sValue, 3);
    EXPECT_EQ(player()->getQuestItemById(13), nullptr);
    // The id 65548 is looked up as given and is not cut to 16 bits, where it would match quest 12.
    EXPECT_EQ(player()->getQuestItemById(12 + 65536), nullptr) << "no wrap into 16 bits";

    player()->setQuestSuccessById(12);
    EXPECT_TRUE(player()->getQuestSuccessById(12));
    EXPECT_FALSE(player()->getQuestSuccessById(11));

    player()->setOpenReward(3);
    EXPECT_TRUE(player()->checkOpenReward(3));
    // Reward ids are reduced to 8 bits, so 259 matches the stored 3.
    EXPECT_TRUE(player()->checkOpenReward(3 + 256)) << "open-server reward ids are 8-bit";
    EXPECT_FALSE(player()->checkOpenReward(4));
}

TEST_F(PlayerDataTest, TheClanNameKeepsAtMostTwentyBytesWithItsTerminator)
{
    player()->clanName("abcdefghijklmnopqrstuvwxyz");
    // A 20-byte field holds 19 letters plus the terminator, so the 26 letters end at the 's'.
    EXPECT_EQ(record().GetClanName(), "abcdefghijklmnopqrs");
    player()->clanName(nullptr);
    EXPECT_EQ(record().GetClanName(), "");
}

class PlayerBadgeTest : public PlayerDataTest {
protected:
    void Customise(tablefixture::TableTree& tree) override
    {
        // The base rows are built first, so the level and stage tables stay in place for these
        // tests.
        PlayerDataTest::Customise(tree);
        // Daily quests: 1 from level 5 all day, 2 only for VIP players, 3 from 10:00 to 11:00.
        tree.Table(TABLE_DAILYQUESTS)
            .Row({{0, "1"}, {13, "fight"}, {14, "5"}, {16, "-1"}})
            .Row({{0, "2"}, {13, "cdj"}, {14, "1"}, {16, "-1"}})
            .Row({{0, "3"}, {13, "fight"}, {14, "1"}, {16, "10:00-11:00"}});
        // Growth quests: 1 from level 3 at progress 10; 2 after quest 1 at progress 5; 3 of
        // another kind.
        tree.Table(TABLE_QUESTS)
            .Row({{0, "1"}, {4, "0"}, {5, "3"}, {8, "10"}})
            .Row({{0, "2"}, {4, "1"}, {5, "1"}, {8, "5"}})
            .Row({{0, "3"}, {4, "2"}, {5, "0"}, {8, "0"}});
        // Open-server rewards have rows for days 1 to 3 only.
        for (int day = 1; day <= 3; ++day) {
            tree.Table(TABLE_OPENREWARD).Row({{0, std::to_string(day)}});
        }
    }

    void dailyQuest(int id, int state)
    {
        DailyQuestItem item;
        item.m_sId = static_cast<int16_t>(id);
        item.m_sState = static_cast<int16_t>(state);
        // The list is replaced by this one item, so each case sees only its own quest.
        record().m_DailyQuests.m_vItems = {item};
    }

    void growthQuest(int id, int value)
    {
        QuestItem item;
        item.m_sId = static_cast<int16_t>(id);
        item.m_sValue = static_cast<int16_t>(value);
        // The map gets one item under its id, replacing whatever the case before left.
        record().m_Quests.m_mapItems = {{item.m_sId, item}};
    }
};

TEST_F(PlayerBadgeTest, DailyQuestBadge)
{
    struct Case {
        const char* name;
        int quest, state, level, vip, hour;
        bool badge;
    };
    const std::vector<Case> cases = {
        {"finished, level reached", 1, 1, 5, 0, 15, true},
        {"not finished", 1, 0, 5, 0, 15, false},
        {"level too low", 1, 1, 4, 0, 15, false},
        {"VIP quest without VIP", 2, 1, 5, 0, 15, false},
        {"VIP quest with VIP", 2, 1, 5, 1, 15, true},
        {"inside its hours", 3, 1, 5, 0, 10, true},
        {"outside its hours", 3, 1, 5, 0, 11, false},
        {"a quest without a row", 7, 1, 5, 0, 15, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One minute past the hour. 10:01 falls inside quest 3's 10:00-11:00, and 11:01 does not.
        deviceSeconds = LocalSeconds(2024, 6, 1, c.hour) + 60;
        dailyQuest(c.quest, c.state);
        record().m_nLevel = c.level;
        record().m_nVipLevel = c.vip;
        // The badge needs state 1, a level of at least column 14, and a row for the quest. Quest 2
        // also needs a VIP level above 0, and quest 3 needs the time to be inside its hours.
        EXPECT_EQ(player()->hasRedPointDailyQuests(), c.badge);
    }
}

TEST_F(PlayerBadgeTest, GrowthQuestBadge)
{
    struct Case {
        const char* name;
        int quest, value, level;
        std::vector<int> done;
        bool badge;
    };
    const std::vector<Case> cases = {
        {"level quest ready", 1, 10, 3, {}, true},
        {"progress short", 1, 9, 3, {}, false},
        {"level short", 1, 10, 2, {}, false},
        {"already taken", 1, 10, 3, {1}, false},
        {"follow-up after its quest", 2, 5, 1, {1}, true},
        {"follow-up before its quest", 2, 5, 1, {}, false},
        {"another kind", 3, 5, 9, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        growthQuest(c.quest, c.value);
        record().m_nLevel = c.level;
        // The completed set is cleared, then filled through setQuestSuccessById, so only this
        // case's quests count as taken.
        record().m_setCompletedQuests.clear();
        for (int id : c.done) {
            player()->setQuestSuccessById(id);
        }
        // Quest 1 needs progress 10 at level 3 and must not be taken yet. Quest 2 needs quest 1
        // taken. Quest 3 never shows a badge, even at level 9.
        EXPECT_EQ(player()->hasRedPointGrowQuests(), c.badge);
    }
}

TEST_F(PlayerBadgeTest, OpenServerBadge)
{
    struct Case {
        const char* name;
        int days;
        std::vector<int> taken;
        bool badge;
    };
    const std::vector<Case> cases = {
        {"second day untaken", 2, {1}, true},
        {"every day so far taken", 2, {1, 2}, false},
        {"no day yet", 0, {}, false},
        {"days beyond the table", 9, {1, 2, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record().m_nOpenServerRewardProgress = c.days;
        record().m_setOpenServerRewardsTaken.clear();
        for (int id : c.taken) {
            player()->setOpenReward(id);
        }
        // A badge needs a day up to the progress, with a row, still untaken. Days 4 to 9 have no
        // row, so with 1 to 3 taken there is no badge.
        EXPECT_EQ(player()->hasRedPointOpenReward(), c.badge);
    }
}

}  // namespace
