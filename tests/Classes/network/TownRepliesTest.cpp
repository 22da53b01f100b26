// The town, shop, lottery, reward, quest and gift-code replies: each packet built by its class
// goes through the network manager's table to its handler; the building records and objects,
// the player's quests, the settings, the screens' statics and the queued events show what it
// did.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Game/ScreenRegistry.h"
#include "Classes/UI/UI_LoginReward.h"
#include "Classes/UI/cdkey/UI_CDKEY.h"
#include "Classes/data/BuildingObjManager.h"
#include "Classes/data/GameSettingData.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Public/Packets/SessionPackets.h"
#include "Public/Packets/TownPackets.h"
#include "base/PacketFactoryManager.h"
#include "engine/support/user_default/CCUserDefault.h"
#include "tests/Classes/network/RepliesTestSupport.h"
#include "tests/support/SentRequests.h"

using replytest::Log;

namespace {

// Building types of the generated tables.
const int kMineType = 1;
const int kDryType = 2;  // yields nothing per hour

// Server time fed to the game in SetUp; the upgrade case expects the finished building's
// m_nLastLevelTime to equal it.
const int kNow = 1700000000;
// Object id that Mine gives every record and Notice targets by default, so events such as "30:5"
// and "23:5" name it.
const int kBuilding = 5;

// One dictionary entry: Customise stores each under a numeric id from 600 up, and the replies look
// up their tip and box texts by key.
struct DictionaryRow {
    const char* key;
    const char* text;
};
// The order matters: the timed-shop test reads entries 2 to 8 as the tips for result codes 0 to 6.
// The "%d" texts become tips such as "gold +120" when a collection notice fills in its amount.
const std::vector<DictionaryRow> kTexts = {
    {"IDS_2014_0723_CORP_GOLD", "gold +%d"},
    {"IDS_2014_0723_CORP_ENERGY", "moon +%d"},
    {"IDS_20141229_buy_ok", "bought"},
    {"IDS_20141229_gold_not_enough", "no gold"},
    {"IDS_20141229_gem_not_enough", "no gems"},
    {"IDS_20141229_herostuff_not_enough", "no stuff"},
    {"IDS_20141229_gem_not_enough_fresh", "no gems to refresh"},
    {"IDS_20141229_id_error", "no such goods"},
    {"IDS_20141229_ok_fresh", "refreshed"},
    {"IDS_20150311_cdkey_1", "code refused"},
    {"IDS_20150311_cdkey_2", "code used"},
    {"IDS_20150311_cdkey_3", "code expired"},
    {"IDS_20150311_cdkey_4", "code of another server"},
};

// The fields the building notices change, in one line.
std::string Fields(const Building& b)
{
    // Puts every field a notice can change into one string, so a failed comparison shows all of
    // them at once; only slot 1 of m_anProduction is compared.
    return "level " + std::to_string(b.m_nLevel) + " state " + std::to_string(b.m_nState) +
           " stored " + std::to_string(b.m_nStored) + " countdown " +
           std::to_string(b.m_nCountdown) + " bonus " + std::to_string(b.m_nSpeedBonus) +
           " timer " + std::to_string(b.m_nSecondCountdown) + " reserve " +
           std::to_string(b.m_nToProduce) + " output " + std::to_string(b.m_anProduction[1]) +
           " last " + std::to_string(b.m_nLastLevelTime);
}

class TownRepliesTest : public replytest::RepliesTest {
protected:
    // Adds rows to the generated tables before the game loads them. Level-config rows are keyed by
    // type and level; column 14 is the per-hour output, 360 and 720 for the mine at levels 1 and
    // 2, 0 for the dry type.
    void Customise(tablefixture::TableTree& tree) override
    {
        int id = 600;
        for (const DictionaryRow& row : kTexts) {
            tree.Table(TABLE_DICT).Row({{0, std::to_string(id++)}, {1, row.key}, {2, row.text}});
        }
        // Both types need a base-building row, or records of that type have no table entry to
        // resolve.
        for (int type : {kMineType, kDryType}) {
            tree.Table(TABLE_BASEBUILDINGS).Row({{0, std::to_string(type)}});
        }
        tree.Table(TABLE_BUILDINGLEVELCFG)
            .Row({{0, "101"}, {1, "1"}, {2, "1"}, {13, "1000"}, {14, "360"}})
            .Row({{0, "102"}, {1, "1"}, {2, "2"}, {13, "2000"}, {14, "720"}})
            .Row({{0, "201"}, {1, "2"}, {2, "1"}, {13, "1000"}, {14, "0"}});
    }

    // Bails out if the base SetUp failed fatally, since the game pointer would be unusable.
    void SetUp() override
    {
        RepliesTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        game->OnReceiveServerTime(kNow);
        sent = std::make_unique<testing_support::SentRequests>(game);
        // The guide screen factory records the parameter each request opened it with and reuses an
        // existing node, so a case can check which guide steps a notice triggered.
        ScreenRegistry::Register(
            SCREEN_BEGINNER_GUIDE, [this](engine::CCNode* existing, const ScreenArgs& args) {
                guideShown.push_back(args.nParam1);
                return existing != nullptr ? existing : engine::CCNode::create();
            });
    }

    // Clears the static gift-code result and login reward id before the base teardown, so one
    // test's values never reach the next.
    void TearDown() override
    {
        ScreenRegistry::Unregister(SCREEN_BEGINNER_GUIDE);
        delete UI_CDKEY::result;
        UI_CDKEY::result = nullptr;
        UI_LoginReward::RewardID = 0;
        RepliesTest::TearDown();
    }

    // Shortcuts to the data centre's stores and the building object manager the assertions
    // inspect.
    PersonalBaseData* base() { return center()->getPersonalBaseData(); }
    PlayerData* player() { return center()->getPlayerData(); }
    BuildingObjManager* buildings() { return game->GetBuildingObjManager(); }

    // The home state, entered with what its entry sends and announces forgotten.
    void EnterHome()
    {
        // Entering the home state queues its own events, announcements and requests; draining them
        // leaves later checks with only the reply's effects.
        enterState(kGameStateHomestead);
        Delivered();
        Announced();
        sent->clear();
    }

    // The town as the full list brings it, with the objects the home state makes of it (or
    // without them, as before the home state has built them).
    Building* Town(const Building& record, bool withObject = true)
    {
        // Receives the town as a one-record full list, then returns the stored copy, not the
        // argument, so later checks see what the handler changed.
        SCSendAllBuildingData town;
        town.m_vecBuildings = {record};
        Receive(town);
        Delivered();  // in the home state, the town's arrival rebuilds its objects
        Building* stored = base()->getBuildingDataByObjID(record.m_nObjectId);
        // Removing every object makes the record object-less, as before the home state builds
        // them; otherwise an object is created only if the arrival did not already make one.
        if (!withObject) {
            buildings()->removeAll();
        } else if (buildings()->getBuildingObjById(record.m_nObjectId) == nullptr) {
            buildings()->createBuildingObj(record.m_nObjectId, stored);
        }
        Delivered();
        Announced();
        return stored;
    }

    // A producing level-1 building with 77 stored and 50 seconds left, whose type has level-config
    // rows for levels 1 and 2.
    static Building Mine(int logicType = BUILDING_LOGIC_GOLD_MINE, int type = kMineType)
    {
        Building record;
        record.m_nObjectId = kBuilding;
        record.m_nType = type;
        record.m_nLogicType = logicType;
        record.m_nLevel = 1;
        record.m_nState = BuildingObj::STATE_PRODUCING;
        record.m_nStored = 77;
        record.m_nCountdown = 50;
        return record;
    }

    // p1 and p2 are the notice's two kind-specific values, such as an amount collected or a bonus
    // and its duration.
    static SCSendBuildInfo Notice(int kind, int p1 = 0, int p2 = 0, int id = kBuilding)
    {
        SCSendBuildInfo notice;
        notice.m_nObjectId = id;
        notice.m_nKind = kind;
        notice.m_nParam1 = p1;
        notice.m_nParam2 = p2;
        return notice;
    }

    // A notice as the connection makes it: the handler may keep it.
    static Packet* HeapNotice(int kind)
    {
        // Built by the packet factory rather than on the stack, because a handler that answers
        // MSG_RETURN_KEEP holds on to the packet for a later replay; Notice's fields are copied
        // over it.
        auto* notice = static_cast<SCSendBuildInfo*>(
            PacketFactoryManager::GetInstancePtr()->CreatePacket(SCSendBuildInfo::PACKET_ID));
        *notice = Notice(kind);
        return notice;
    }

    // Like Delivered, but a shop result shows all three of its numbers.
    Log Seen()
    {
        // Update(0) flushes the queued events into the recorder; they are cleared after reading,
        // so each call sees only what arrived since the last.
        game->GetEventManager()->Update(0);
        Log seen;
        for (const EventDefine& event : events.events) {
            // A shop result reads as "106:p1,p2,p3"; every other event keeps the shared
            // description.
            if (event.index == EVENT_SHOP_BUY_RESULT) {
                seen.push_back("106:" + std::to_string(event.nParam1) + "," +
                               std::to_string(event.nParam2) + "," + std::to_string(event.nParam3));
            } else {
                seen.push_back(replytest::Describe(event));
            }
        }
        events.events.clear();
        return seen;
    }

    // Guide-screen parameters recorded by the factory registered in SetUp.
    std::vector<int> guideShown;
    // The requests the game sent, cleared by EnterHome.
    std::unique_ptr<testing_support::SentRequests> sent;
};

// ---- Buildings

TEST_F(TownRepliesTest, AFullTownIsAddedAndAnnouncedEvenWhenEmpty)
{
    // An empty full list is still announced with event 25, so screens waiting for the town hear of
    // it.
    SCSendAllBuildingData empty;
    EXPECT_EQ(Receive(empty), MSG_RETURN_OK);
    EXPECT_EQ(Delivered(), (Log{"25:0"}));

    SCSendAllBuildingData town;
    town.m_vecBuildings = {Mine(), Mine()};
    // A second id keeps the two records apart; the index check then shows they are stored in
    // arrival order.
    town.m_vecBuildings[1].m_nObjectId = 6;
    Receive(town);
    EXPECT_EQ(base()->getBuildingCount(), 2);
    EXPECT_EQ(base()->getBuildingDataByIndex(1)->m_nObjectId, 6);
    EXPECT_EQ(Delivered(), (Log{"25:0"}));
    // The full list only posts its event; no data announcement goes out.
    EXPECT_EQ(Announced(), Log{});
}

TEST_F(TownRepliesTest, AnUpdateOverwritesStoredBuildingsAndSkipsUnknownOnes)
{
    Building* stored = Town(Mine());
    SCSendAllBuildingData update;
    // With the update flag set the list changes existing records in place, so the pointer taken
    // before still shows the new level and store, and id 9, unknown, is neither added nor
    // announced.
    update.m_nUpdateFlag = 1;
    update.m_vecBuildings = {Mine(), Mine()};
    update.m_vecBuildings[0].m_nLevel = 4;
    update.m_vecBuildings[0].m_nStored = 900;
    update.m_vecBuildings[1].m_nObjectId = 9;

    Receive(update);

    EXPECT_EQ(Fields(*stored), Fields(update.m_vecBuildings[0]));
    EXPECT_EQ(base()->getBuildingCount(), 1);
    EXPECT_EQ(base()->getBuildingDataByObjID(9), nullptr);
    EXPECT_EQ(Delivered(), Log{});
}

TEST_F(TownRepliesTest, ANewBuildingIsAddedAndNamedInItsEvent)
{
    // A created building is added at once and event 26 carries its object id, here 12.
    SCCreateBuilding created;
    created.m_Building = Mine();
    created.m_Building.m_nObjectId = 12;
    Receive(created);
    EXPECT_NE(base()->getBuildingDataByObjID(12), nullptr);
    EXPECT_EQ(Delivered(), (Log{"26:12"}));
}

TEST_F(TownRepliesTest, ANoticeOutsideTheHomeStateWaitsInThePoolUntilTheHomeReplaysIt)
{
    Building* stored = Town(Mine());
    const std::string before = Fields(*stored);
    Packet* notice = HeapNotice(3);

    // SetUp never entered the home state, so the handler keeps the notice and parks it in the
    // buildings pool instead of applying it.
    EXPECT_EQ(game->GetNetworkManager()->OnMsg(notice), MSG_RETURN_KEEP);
    EXPECT_EQ(game->GetBufferedMsgCountForBuildings(), 1u);
    EXPECT_EQ(Fields(*stored), before);

    // Replayed while still away from home, the notice is kept again and waits once more.
    game->ProcessBufferedMsgForBuildings();
    // Replaying outside the home state applies nothing and re-buffers the notice, so the count
    // stays at one.
    EXPECT_EQ(game->GetBufferedMsgCountForBuildings(), 1u);
    EXPECT_EQ(Fields(*stored), before);

    EnterHome();
    // Drains whatever entering home queued, so only the replay's event is checked next.
    Delivered();
    // Now at home, the kept upgrade notice (kind 3) applies: level 1 becomes 2 and event 30 names
    // building 5.
    game->ProcessBufferedMsgForBuildings();
    EXPECT_EQ(game->GetBufferedMsgCountForBuildings(), 0u);
    EXPECT_EQ(stored->m_nLevel, 2);
    EXPECT_EQ(Delivered(), (Log{"30:5"}));
}

TEST_F(TownRepliesTest, EachNoticeKindChangesTheBuildingAsItSays)
{
    const int int32Max = std::numeric_limits<int32_t>::max();
    const int int32Min = std::numeric_limits<int32_t>::min();
    struct Case {
        const char* name;
        Building start;
        SCSendBuildInfo notice;
        // Applied to a copy of the stored record to give the expected fields.
        std::function<void(Building&)> change;  // on the start record
        Log events;
        // Data announcements, guide-screen parameters and delivered events each start empty and
        // must match exactly.
        Log announced;
        std::vector<int> guide;
    };
    // Copies a record and edits the copy, so variants can be built inline from Mine.
    auto with = [](Building b, std::function<void(Building&)> edit) {
        edit(b);
        return b;
    };
    const Building idle = with(Mine(), [](Building& b) { b.m_nState = 0; });
    // A countdown-logic building with 90 still to produce, used by the reserve cases.
    const Building countdown =
        with(Mine(BUILDING_LOGIC_COUNTDOWN), [](Building& b) { b.m_nToProduce = 90; });
    const std::vector<Case> cases = {
        {"1 on an idle building", idle, Notice(1), [](Building&) {}, {}, {}, {}},
        {"1 on a moon well",
         Mine(BUILDING_LOGIC_MOON_WELL),
         Notice(1),
         [](Building& b) { b.m_nState = 0; },
         {},
         {"data 2:3"},
         {195}},
        {"1 on the town hall",
         Mine(BUILDING_LOGIC_TOWN_HALL),
         Notice(1),
         [](Building& b) { b.m_nState = 0; },
         {},
         {"data 2:3"},
         {411}},
        {"2", Mine(), Notice(2), [](Building&) {}, {}, {}, {}},
        {"4", Mine(), Notice(4), [](Building&) {}, {}, {}, {}},
        {"3 finishes an upgrade",
         Mine(),
         Notice(3),
         [](Building& b) {
             // Kind 3 raises the level by one, makes the building idle, takes the level-2 output
             // of 720 from the level-config table and stamps the upgrade with the server time
             // kNow.
             b.m_nLevel = 2;
             b.m_nState = 0;
             b.m_anProduction[1] = 720;
             b.m_nLastLevelTime = kNow;
         },
         {"30:5"},
         {"data 2:4", "data 2:3"},
         {}},
        {"5 fills the store",
         Mine(),
         Notice(5),
         [](Building& b) { b.m_nState = 4; },
         {},
         {"data 2:3"},
         {}},
        {"6 collects gold",
         Mine(),
         Notice(6, 120, 0),
         [](Building& b) {
             // Collecting 120 empties the store and makes the building idle; the tip fills "gold
             // +%d" with the amount, and the countdown is expected to be 10000.
             b.m_nState = 0;
             b.m_nStored = 0;
             b.m_nCountdown = 10000;
         },
         {"23:5", "tip gold +120"},
         {"data 2:3"},
         {}},
        {"6 collects at the war tree",
         Mine(BUILDING_LOGIC_WAR_TREE),
         Notice(6, 120, 3),
         [](Building& b) {
             // At the war tree the state is left as it was, nothing is announced and the tip text
             // is empty.
             b.m_nStored = 0;
             b.m_nCountdown = 10000;
         },
         {"23:5", "tip "},
         {},
         {}},
        {"6 collects a countdown building's reserve",
         countdown,
         Notice(6, 30, 0),
         [](Building& b) {
             // With a reserve of 90 the expected countdown is 900.
             b.m_nState = 0;
             b.m_nStored = 0;
             b.m_nCountdown = 900;
         },
         {"23:5", "tip "},
         {"data 2:3"},
         {}},
        {"6 collects a reserve whose production would outlast the field",
         with(countdown, [&](Building& b) { b.m_nToProduce = int32Max; }),
         Notice(6, 30, 0),
         [&](Building& b) {
             // A reserve of int32 max would give a countdown past the int32 range; the expected
             // countdown stops at int32 max.
             b.m_nState = 0;
             b.m_nStored = 0;
             b.m_nCountdown = int32Max;
         },
         {"23:5", "tip "},
         {"data 2:3"},
         {}},
        {"6 at a building without output",
         Mine(BUILDING_LOGIC_MOON_WELL, kDryType),
         Notice(6, 10, 3),
         [](Building& b) {
             // The dry type has no per-hour output, and its countdown is expected to be 0, not a
             // derived time; the tip uses the moon text with the amount 10.
             b.m_nStored = 0;
             b.m_nCountdown = 0;
         },
         {"23:5", "tip moon +10"},
         {},
         {}},
        {"7", Mine(), Notice(7), [](Building& b) { b.m_nState = 0; }, {}, {"data 2:3"}, {}},
        {"8", Mine(), Notice(8), [](Building& b) { b.m_nState = 0; }, {}, {"data 2:3"}, {}},
        {"9 starts a speed bonus",
         Mine(),
         Notice(9, 100, 600),
         [](Building& b) {
             // Kind 9 sets the bonus from p1 (100) and its timer from p2 (600 seconds).
             b.m_nSpeedBonus = 100;
             b.m_nSecondCountdown = 600;
         },
         {},
         {},
         {}},
        {"10 ends it",
         with(Mine(), [](Building& b) { b.m_nSpeedBonus = 50; }),
         Notice(10),
         [](Building& b) { b.m_nSpeedBonus = 0; },
         {},
         {},
         {}},
        {"11 produces",
         idle,
         Notice(11),
         [](Building& b) { b.m_nState = 3; },
         {},
         {"data 2:3"},
         {}},
        {"12 uses up the reserve",
         countdown,
         Notice(12, 90),
         [](Building& b) {
             // 90 taken from a reserve of 90: reserve 90 - 90 = 0, store 77 + 90 = 167, and the
             // building goes idle.
             b.m_nToProduce = 0;
             b.m_nStored = 167;
             b.m_nState = 0;
         },
         {},
         {"data 2:3"},
         {}},
        {"12 takes part of it",
         countdown,
         Notice(12, 40),
         [](Building& b) {
             // 40 taken from 90: reserve 50, store 77 + 40 = 117, and the state stays producing.
             b.m_nToProduce = 50;
             b.m_nStored = 117;
         },
         {},
         {},
         {}},
        {"12 with amounts past the field's ends",
         with(countdown,
              [](Building& b) {
                  // Starts both amounts within 1000 of the int32 ends, so taking 1000 would pass
                  // them.
                  b.m_nToProduce = -2147483000;
                  b.m_nStored = 2147483000;
              }),
         Notice(12, 1000),
         [&](Building& b) {
             // -2147483000 - 1000 and 2147483000 + 1000 would both leave the int32 range; the
             // expected values stop at int32 min and max.
             b.m_nToProduce = int32Min;
             b.m_nStored = int32Max;
         },
         {},
         {},
         {}},
        {"an unknown kind", Mine(), Notice(13), [](Building&) {}, {}, {}, {}},
        {"a building the town does not have",
         Mine(),
         Notice(3, 0, 0, 99),
         [](Building&) {},
         {},
         {},
         {}},
    };
    // Enters home once; each case then resets the records, objects and guide log so no earlier
    // case's building remains.
    EnterHome();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        base()->CleanUp();
        buildings()->removeAll();
        guideShown.clear();
        Building* stored = Town(c.start);
        // The expectation is built from the stored record after arrival, so fields the arrival set
        // count as the start.
        Building expected = *stored;
        c.change(expected);
        SCSendBuildInfo notice = c.notice;

        EXPECT_EQ(Receive(notice), MSG_RETURN_OK);

        EXPECT_EQ(Fields(*stored), Fields(expected));
        EXPECT_EQ(Delivered(), c.events);
        EXPECT_EQ(Announced(), c.announced);
        EXPECT_EQ(guideShown, c.guide);
    }
    // Checked after all cases: of them, only the moon well's guide sets these low bits, and
    // exactly one guide-flags request goes out across the whole table.
    EXPECT_EQ(player()->m_playerInfo.m_nBeginnerGuideFlags & 0xFFFF, 24)
        << "the moon well's guide marks the land guided";
    EXPECT_EQ(sent->ids(), (std::vector<int>{CSUpdateBeginnerGuideFlags::PACKET_ID}));
}

TEST_F(TownRepliesTest, ANoticeForABuildingWithoutItsObjectStillChangesTheRecord)
{
    EnterHome();
    // No object exists for the record, yet both notices still change its fields; the collection
    // then shows only a tip.
    Building* stored = Town(Mine(), false);
    SCSendBuildInfo upgraded = Notice(3);
    SCSendBuildInfo collected = Notice(6, 20, 0);

    Receive(upgraded);
    Receive(collected);

    // 77 stored becomes 0 after collecting 20.
    EXPECT_EQ(stored->m_nLevel, 2);
    EXPECT_EQ(stored->m_nStored, 0);
    EXPECT_EQ(Delivered(), (Log{"30:5", "tip gold +20"})) << "no object to show the amount";
}

// The level is the server's: an upgrade finished at the top of the range keeps it there rather
// than wrapping round to the lowest level, and one at the bottom goes up by one.
TEST_F(TownRepliesTest, AnUpgradeFinishedAtEitherEndOfTheRangeStaysWithinIt)
{
    struct Case {
        const char* name;
        int level;
        int upgraded;
    };
    // At int32 max the level stays put instead of wrapping to int32 min; at int32 min it rises by
    // one as usual.
    const Case cases[] = {
        {"at the top", std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()},
        {"at the bottom", std::numeric_limits<int32_t>::min(),
         std::numeric_limits<int32_t>::min() + 1},
    };
    EnterHome();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        base()->CleanUp();
        Building building = Mine();
        building.m_nLevel = c.level;
        // Without an object, only the record's arithmetic is exercised.
        Building* stored = Town(building, false);
        SCSendBuildInfo upgraded = Notice(3);

        Receive(upgraded);

        EXPECT_EQ(stored->m_nLevel, c.upgraded);
    }
}

// ---- Lottery, moon well, login reward and timed shop

TEST_F(TownRepliesTest, TheDrawAndTheMoonWellAndTheTimedShopAreStored)
{
    SCAskLotteryRet draw;
    // Two drawn items, kept in the order drawn.
    draw.m_vecItems.resize(2);
    draw.m_vecItems[0].m_nId = 11;
    draw.m_vecItems[1].m_nId = 12;
    Receive(draw);
    ASSERT_EQ(base()->m_lotteryResult.size(), 2u);
    EXPECT_EQ(base()->m_lotteryResult.back().m_nId, 12) << "in draw order";
    // Event 31 follows the hide-waiting event for the draw.
    EXPECT_EQ(Delivered(), (Log{"31:0", "hide waiting"}));

    SCFaneOperateRet well;
    // The moon-well reply stores its type and the results queue as sent.
    well.m_nType = 2;
    well.m_fValue = 1.5f;
    well.m_dqValues = {3, 2, 1};
    Receive(well);
    EXPECT_EQ(base()->getPersonalBaseData()->m_nFaneType, 2);
    EXPECT_EQ(base()->getPersonalBaseData()->m_dqFaneResults, well.m_dqValues);

    SCSendTimerShopData shop;
    // One cell far from the start shows that the whole grid is copied.
    shop.m_Data.m_aCells[2][5].m_nGoodsId = 44;
    Receive(shop);
    EXPECT_EQ(base()->getTimerShopItemData().m_aCells[2][5].m_nGoodsId, 44);
    // Two data announcements follow the moon-well and timed-shop replies; neither posts an event.
    EXPECT_EQ(Announced(), (Log{"data 2:8", "data 2:11"}));
    EXPECT_EQ(Delivered(), Log{});
}

TEST_F(TownRepliesTest, ALoginRewardIdIsKeptPerServerAndAZeroIdReadsTheKeptOne)
{
    struct Case {
        const char* name;
        int sent;
        int expected;
    };
    // Cases run in order and share storage: the third relies on the id the second stored.
    const std::vector<Case> cases = {
        {"nothing kept yet", 0, 0},
        {"an id", 1203, 1203},
        {"zero after an id", 0, 1203},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Preset to -5, so the first case's expected 0 must come from the stored value read with
        // its default of 0, not from the field left alone.
        UI_LoginReward::RewardID = -5;
        SCSendLoginReward reward;
        reward.m_nRewardId = c.sent;
        Receive(reward);
        EXPECT_EQ(UI_LoginReward::RewardID, c.expected);
    }
    // The id is saved under a key that includes the server id, so each server keeps its own.
    EXPECT_EQ(engine::CCUserDefault::sharedUserDefault()->getIntegerForKey(
                  game->keyStrWithSrvId("rewardId").c_str(), 0),
              1203);
}

// ---- Shops

TEST_F(TownRepliesTest, AShopReplyReportsByResultAndKind)
{
    struct Case {
        const char* name;
        int kind;
        int result;
        Log seen;
        std::string effect;
    };
    const std::vector<Case> cases = {
        {"result 1 whatever the kind", 2, 1, {"hide waiting", "106:1,8,7"}, ""},
        {"gold bought", 1, 0, {"hide waiting", "106:0,8,7"}, ""},
        {"bag space bought", 2, 0, {"hide waiting", "tip 购买成功!"}, "sound/buy.wav"},
        {"another result", 1, 5, {"hide waiting"}, ""},
    };
    // Effects off: the effect is still named, but nothing reaches the audio side.
    GameSettingData* sound = center()->getGameSettingData();
    // Effects are switched off, so the test reads the effect name from the setting instead of
    // hearing it.
    sound->setOtherMusicMode(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Plays an empty name first, so a case that plays no effect reads an empty last effect
        // rather than the previous case's.
        sound->playEffect("", false);
        SCShopBuyItemRet reply;
        reply.m_nKind = c.kind;
        reply.m_nResult = c.result;
        // P and Q differ, so the "106" order shows the event carries result, Q, then P: 1, 8, 7.
        reply.m_nValueP = 7;
        reply.m_nValueQ = 8;
        Receive(reply);
        EXPECT_EQ(Seen(), c.seen);
        EXPECT_EQ(sound->getLastEffect(), c.effect);
    }
}

TEST_F(TownRepliesTest, ATimedShopPurchaseShowsTheTipOfItsResultCode)
{
    struct Case {
        const char* name;
        int status;
        int result;
        Log seen;
    };
    std::vector<Case> cases;
    // Result codes 0 to 6 map to dictionary entries 2 to 8 in order; each shows its text as a tip.
    for (int code = 0; code <= 6; ++code) {
        cases.push_back({kTexts[2 + code].key,
                         0,
                         code,
                         {"hide waiting", std::string("tip ") + kTexts[2 + code].text}});
    }
    // Code 7 has no text, and a non-zero status shows no tip whatever the code; only the waiting
    // sign is hidden.
    cases.push_back({"an unknown code", 0, 7, {"hide waiting"}});
    cases.push_back({"another status", 1, 0, {"hide waiting"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SCTimerShopRet reply;
        reply.m_nStatus = c.status;
        reply.m_nResult = c.result;
        Receive(reply);
        EXPECT_EQ(Delivered(), c.seen);
    }
}

// ---- Quests and rewards

TEST_F(TownRepliesTest, ADailyQuestChangeReachesOnlyAQuestThePlayerHas)
{
    DailyQuestItem quest;
    quest.m_sId = 3;
    player()->getDailyQuestVector() = {quest};
    SCDailyQuestDataChanged change;
    change.m_cQuestId = 3;
    // 0xFF as a signed byte is -1, and the progress is expected as -1, not 255.
    change.m_cProgress = static_cast<int8_t>(0xFF);
    change.m_cState = 2;
    Receive(change);
    EXPECT_EQ(player()->getDailyQuestItemById(3)->m_nProgress, -1);
    EXPECT_EQ(player()->getDailyQuestItemById(3)->m_sState, 2);
    EXPECT_EQ(Delivered(), (Log{"hide waiting", "86:3"}));

    // Quest 4 is not the player's: no event beyond hiding the waiting sign, and no quest is added.
    change.m_cQuestId = 4;
    Receive(change);
    EXPECT_EQ(Delivered(), (Log{"hide waiting"}));
    EXPECT_EQ(player()->getDailyQuestVector().size(), 1u);
}

TEST_F(TownRepliesTest, AGrowthQuestIsCreatedOrUpdatedAndMarkedCompleted)
{
    SCQuestDataChanged change;
    // The first change for quest 40 creates it with value 3, not yet completed.
    change.m_sQuestId = 40;
    change.m_sValue = 3;
    Receive(change);
    ASSERT_NE(player()->getQuestItemById(40), nullptr);
    EXPECT_EQ(player()->getQuestItemById(40)->m_sValue, 3);
    EXPECT_FALSE(player()->getQuestSuccessById(40));

    change.m_sValue = 5;
    change.m_ucCompleted = 1;
    Receive(change);
    EXPECT_EQ(player()->getQuestItemById(40)->m_sValue, 5);
    EXPECT_TRUE(player()->getQuestSuccessById(40));
    game->GetEventManager()->Update(0);
    // The second change brings the total to four events; the last, EVENT_GROW_QUEST_CHANGED,
    // carries the quest id 40 and the completed flag 1.
    ASSERT_EQ(events.events.size(), 4u);
    EXPECT_EQ(events.events[3].index, EVENT_GROW_QUEST_CHANGED);
    EXPECT_EQ(events.events[3].nParam1, 40);
    EXPECT_EQ(events.events[3].nParam2, 1);
    events.events.clear();
}

TEST_F(TownRepliesTest, ARewardResultActsByItsKind)
{
    struct Case {
        const char* name;
        int kind;
        int result;
        Log seen;
        bool taken;
    };
    // Only kind 2 with result 1 marks the open-server reward taken and posts event 117 with its id
    // 4; quest rewards (kind 0) post nothing, not even hiding the waiting sign.
    const std::vector<Case> cases = {
        {"a sign-in reward", 3, 1, {"hide waiting"}, false},
        {"an open-server reward taken", 2, 1, {"hide waiting", "117:4"}, true},
        {"an open-server reward refused", 2, 0, {"hide waiting"}, false},
        {"a quest reward", 0, 1, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared each case, so a reward taken by one case is not seen by the next.
        player()->m_playerInfo.m_setOpenServerRewardsTaken.clear();
        SCGetRewardResult reply;
        reply.m_sKind = static_cast<int16_t>(c.kind);
        reply.m_sId = 4;
        reply.m_sResult = static_cast<int16_t>(c.result);
        Receive(reply);
        EXPECT_EQ(Delivered(), c.seen);
        EXPECT_EQ(player()->checkOpenReward(4), c.taken);
    }
}

// ---- Gift codes

TEST_F(TownRepliesTest, AGiftCodeResultOpensItsBox)
{
    struct Case {
        const char* name;
        int result;
        Log seen;
    };
    const std::vector<Case> cases = {
        {"accepted", 0, {"hide waiting", "6:2"}},  {"refused 1", 1, {"hide waiting", "4:0"}},
        {"refused 2", 2, {"hide waiting", "4:0"}}, {"refused 3", 3, {"hide waiting", "4:0"}},
        {"refused 4", 4, {"hide waiting", "4:0"}}, {"refused 5", 5, {"hide waiting", "4:0"}},
        {"refused 6", 6, {"hide waiting", "4:0"}}, {"an unknown result", 7, {"hide waiting"}},
    };
    // The box text for each result, indexed by result; 0 and 7 show no box.
    const std::vector<std::string> texts = {"",
                                            "code refused",
                                            "code used",
                                            "code of another server",
                                            "code refused",
                                            "code refused",
                                            "code expired",
                                            ""};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SCPayCDKeyRet reply;
        reply.m_ucResult = static_cast<uint8_t>(c.result);
        reply.SetText("enjoy");
        DROP_ITEM_DEFINE item;
        // Item ids 900 + result mark which reply's items the kept result holds.
        item.m_nId = 900 + c.result;
        reply.addItem(item);
        Receive(reply);
        game->GetEventManager()->Update(0);
        Log seen;
        for (const EventDefine& event : events.events) {
            seen.push_back(replytest::Describe(event));
            if (event.index == EVENT_SHOW_MSGBOX) {
                EXPECT_EQ(event.strParam, texts[c.result]);
            }
        }
        events.events.clear();
        EXPECT_EQ(seen, c.seen);
    }
    // After all eight replies the kept result still holds the accepted reply's text and its one
    // item, 900: later refused replies did not replace its items.
    ASSERT_NE(UI_CDKEY::result, nullptr);
    EXPECT_EQ(UI_CDKEY::result->GetText(), "enjoy");
    ASSERT_EQ(UI_CDKEY::result->m_vecItems.size(), 1u) << "only the accepted code's rewards";
    EXPECT_EQ(UI_CDKEY::result->m_vecItems[0].m_nId, 900);
}

}  // namespace
