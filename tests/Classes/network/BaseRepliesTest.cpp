// The player, base and hero replies: each packet built by its class goes through the
// network manager's table to its handler, and the data objects, announcements and events
// show what it did.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/ScreenRegistry.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/resolve/UI_HeroResolveResult.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/gamestate/GameStateHomestead.h"
#include "Public/Packets/HeroPackets.h"
#include "Public/Packets/PlayerPackets.h"
#include "Public/Packets/TownPackets.h"
#include "engine/base_nodes/CCNode.h"
#include "tests/Classes/network/RepliesTestSupport.h"

using replytest::Log;

namespace {

// The largest count a reply can carry or the record hold.
const int32_t kMostCount = std::numeric_limits<int32_t>::max();

// Puts the guide at a step, as showing one would.
class GuideAt : public BeginnerGuideLayer {
public:
    // Writes the layer's static current step directly, so a test can put the guide at any step
    // without showing one; being static, the step outlives the test unless TearDown resets it.
    static void Step(int step) { s_nCurStep = step; }
};

// A main panel that shows the team formation screen or not.
class FakeMainPanel : public UI_MainPanel {
public:
    explicit FakeMainPanel(bool showsTeam) : m_bShowsTeam(showsTeam) {}
    // Answers with the flag fixed at construction, so each case decides whether the reply handler
    // finds the team formation screen showing.
    bool checkFrushTeam() const override { return m_bShowsTeam; }

private:
    bool m_bShowsTeam;
};

// The guid is built from player and serial; every other field keeps its default, so comparisons
// rest only on id, level and guid.
HeroDynamicData Hero(int player, int serial, int heroId, int level)
{
    HeroDynamicData hero;
    hero.m_Guid = HeroGuid(player, serial);
    hero.m_nHeroId = heroId;
    hero.m_nLevel = level;
    return hero;
}

// Adds a recorder of guide screens and short ways to the base data and its record to the shared
// reply fixture, which supplies Receive, Delivered and Announced.
class BaseRepliesTest : public replytest::RepliesTest {
protected:
    void SetUp() override
    {
        // The base setup runs first; after a fatal failure there, SetUp returns without
        // registering a screen factory.
        RepliesTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // The guide overlay is a screen of its own; this one writes down the steps shown.
        ScreenRegistry::Register(
            SCREEN_BEGINNER_GUIDE, [this](engine::CCNode* existing, const ScreenArgs& args) {
                // nParam1 of the screen arguments is taken as the step shown, kept in order of
                // showing.
                guideShown.push_back(args.nParam1);
                // The factory must hand back a node: an existing one is reused, otherwise an empty
                // node is made.
                return existing != nullptr ? existing : engine::CCNode::create();
            });
    }

    void TearDown() override
    {
        // Undoes SetUp's registration, then resets the guide step and the static decomposition
        // result, all of which outlive a test, before the base fixture is torn down.
        ScreenRegistry::Unregister(SCREEN_BEGINNER_GUIDE);
        GuideAt::CleanUp();
        UI_HeroResolveResult::s_Result = SCHeroSplitResult();
        RepliesTest::TearDown();
    }

    PersonalBaseData* base() { return center()->getPersonalBaseData(); }
    // A reference into the base data's record; tests write it to set the state a reply meets and
    // read it to see what the reply changed.
    PersonalBaseInfo& record() { return *base()->getPersonalBaseData(); }

    // Steps the guide screen was shown with, oldest first; tests that compare it clear it before
    // each case.
    std::vector<int> guideShown;
};

// ---- Items and hero parts

TEST_F(BaseRepliesTest, ItemsAreAddedAndTakenAwayNeverBelowNone)
{
    using Items = std::map<int32_t, int32_t>;
    struct Case {
        const char* name;
        int kind;
        Items change;
        Items after;
    };
    // Every case starts from this holding: 5 of item 101 and 2 of item 102.
    const Items held = {{101, 5}, {102, 2}};
    // Kind 1 takes and kind 0 adds. Taking all, or more than held, removes the entry instead of
    // leaving zero or a negative count (2 - 7 leaves no 102). Taking an item never held leaves the
    // map as it was. 5 plus the largest count stays at the largest count instead of wrapping. Kind
    // 2 changes nothing.
    const std::vector<Case> cases = {
        {"taking all of one", 1, {{101, 5}}, {{102, 2}}},
        {"taking some", 1, {{101, 3}}, {{101, 2}, {102, 2}}},
        {"taking more than held", 1, {{102, 7}}, {{101, 5}}},
        {"taking one never held", 1, {{999, 1}}, held},
        {"adding to one held", 0, {{101, 4}}, {{101, 9}, {102, 2}}},
        {"adding a new one", 0, {{103, 6}}, {{101, 5}, {102, 2}, {103, 6}}},
        {"adding past the largest count", 0, {{101, kMostCount}}, {{101, kMostCount}, {102, 2}}},
        {"an unknown operation", 2, {{101, 1}}, held},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset each round, since the record is shared by all cases.
        record().m_mapItems = held;
        SCTreasureInfoChanged change;
        change.m_nKind = c.kind;
        change.m_mapItems = c.change;

        EXPECT_EQ(Receive(change), MSG_RETURN_OK);

        EXPECT_EQ(record().m_mapItems, c.after);
        // The event comes even when nothing changed, as with the unknown operation or an item
        // never held.
        EXPECT_EQ(Delivered(), (Log{"70:0"})) << "one event per packet";
        // Item changes reach the screens only through the event, never through a data
        // announcement.
        EXPECT_EQ(Announced(), Log{});
    }
}

TEST_F(BaseRepliesTest, HeroPartsFollowTheOperationAndAnnounceCode7)
{
    using Parts = std::map<int32_t, int32_t>;
    struct Case {
        const char* name;
        int kind;
        Parts change;
        Parts after;
        Log announced;
    };
    // Against a stored 10 of part 7: gaining adds 3, giving 13, and adds part 8. Consuming gives
    // 7, and taking part 8, which is not held, leaves no entry for it. An unknown operation keeps
    // 10 and announces nothing. 10 plus the largest count stays at the largest count.
    const Parts some = {{7, 3}, {8, 1}};
    const std::vector<Case> cases = {
        {"gained", 0, some, {{7, 13}, {8, 1}}, {"data 2:7"}},
        {"consumed", 1, some, {{7, 7}}, {"data 2:7"}},
        {"an unknown operation", 5, some, {{7, 10}}, {}},
        {"gained past the largest count", 0, {{7, kMostCount}}, {{7, kMostCount}}, {"data 2:7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record().m_mapHeroParts = {{7, 10}};
        SCHeropartOperateionRet reply;
        reply.m_nKind = c.kind;
        reply.m_mapParts = c.change;

        EXPECT_EQ(Receive(reply), MSG_RETURN_OK);

        EXPECT_EQ(record().m_mapHeroParts, c.after);
        EXPECT_EQ(Announced(), c.announced);
    }
}

// ---- The base record

TEST_F(BaseRepliesTest, ANewBaseRecordReplacesEverythingAndIsAnnouncedOnceWhole)
{
    // A building held before the reply; after the reply the building count must be zero.
    Building old;
    old.m_nObjectId = 3;
    base()->addBuilding(&old);
    record().m_mapItems = {{1, 1}};
    SCSendPersonalBaseInfo reply;
    reply.m_BaseInfo.m_SimpleInfo.m_nGold = 777;
    reply.m_BaseInfo.m_mapHandbook = {{1002, 1}};
    int goldSeen = -1;
    // The observer reads the gold while the announcement is made, which proves the record is
    // replaced before observers are told.
    observer.onChange = [&](DATA_SUBJECT_TYPE, int) { goldSeen = record().m_SimpleInfo.m_nGold; };

    EXPECT_EQ(Receive(reply), MSG_RETURN_OK);

    EXPECT_EQ(Announced(), (Log{"data 2:0"}));
    EXPECT_EQ(goldSeen, 777) << "observers see the new record";
    EXPECT_TRUE(base()->IsBaseInfoReceived());
    // The reply carried no items, so the old item map is gone: the record is replaced, not merged.
    EXPECT_TRUE(record().m_mapItems.empty());
    EXPECT_EQ(record().m_mapHandbook, reply.m_BaseInfo.m_mapHandbook);
    EXPECT_EQ(base()->getBuildingCount(), 0) << "the buildings come again with their own reply";
    EXPECT_EQ(Delivered(), Log{});
}

TEST_F(BaseRepliesTest, TheBaseSummaryReplacesTheResourcesAndIsAnnouncedAsCode1)
{
    SCPersonalBaseInfoChanged change;
    change.m_Data.m_nGold = 42;
    change.m_Data.m_nMoonlight = 9;

    EXPECT_EQ(Receive(change), MSG_RETURN_OK);

    EXPECT_EQ(record().m_SimpleInfo.m_nGold, 42);
    EXPECT_EQ(record().m_SimpleInfo.m_nMoonlight, 9);
    EXPECT_EQ(Announced(), (Log{"data 2:1"}));
}

TEST_F(BaseRepliesTest, EnteringTheBaseIsReportedWithTheSecondAndThirdIntegers)
{
    SCEnterPersonalBaseRet reply;
    // The first value is set but must not appear in the event. The result goes into the first
    // parameter and the second value into the second, and the third stays 0.
    reply.m_nFirstValue = 5;
    reply.m_nResult = 1;
    reply.m_nSecondValue = 8;

    EXPECT_EQ(Receive(reply), MSG_RETURN_OK);

    // The handler only queues the event; it reaches the recorder when the event manager updates.
    game->GetEventManager()->Update(0);
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].index, EVENT_ENTER_BASE_RET);
    EXPECT_EQ(events.events[0].nParam1, 1);
    EXPECT_EQ(events.events[0].nParam2, 8);
    EXPECT_EQ(events.events[0].nParam3, 0);
}

TEST_F(BaseRepliesTest, APlayerChangeCopiesTheNamedFieldsAndIsAnnounced)
{
    center()->getPlayerData()->m_playerInfo.m_nExp = 10;
    center()->getPlayerData()->m_playerInfo.m_nVipLevel = 3;
    SCPlayerInfoChange change;
    // Only the experience bit is set, so the reply's VIP level of 6 must leave the stored 3 in
    // place.
    change.m_nChangeBits = PLAYER_CHANGE_EXP;
    change.m_PlayerInfo.m_nExp = 55;
    change.m_PlayerInfo.m_nVipLevel = 6;

    EXPECT_EQ(Receive(change), MSG_RETURN_OK);

    EXPECT_EQ(center()->getPlayerData()->m_playerInfo.m_nExp, 55);
    EXPECT_EQ(center()->getPlayerData()->m_playerInfo.m_nVipLevel, 3) << "not named by the mask";
    EXPECT_EQ(Announced(), (Log{"data 0:0"}));
}

// ---- Handbook, super items, decomposition, achievements

TEST_F(BaseRepliesTest, AHeroNewToTheHandbookJoinsTheFirstTimeHeroes)
{
    // Hero 1002 is already in the handbook and 1005 is not. Only the hero absent before the reply
    // joins the first-time set, while both entries take the reply's value.
    record().m_mapHandbook = {{1002, 1}};
    game->firstTimeHeroes().clear();
    SCHeroesManualChanged known;
    known.m_nHeroId = 1002;
    known.m_nValue = 3;
    SCHeroesManualChanged fresh;
    fresh.m_nHeroId = 1005;
    fresh.m_nValue = 1;

    EXPECT_EQ(Receive(known), MSG_RETURN_OK);
    EXPECT_TRUE(game->firstTimeHeroes().empty());
    EXPECT_EQ(Receive(fresh), MSG_RETURN_OK);

    EXPECT_EQ(game->firstTimeHeroes(), (std::set<int>{1005}));
    EXPECT_EQ(record().m_mapHandbook, (std::map<int32_t, int32_t>{{1002, 3}, {1005, 1}}));
}

TEST_F(BaseRepliesTest, OpeningTheFirstCellOfTheFirstBagTakesTheTreasureGuideOn)
{
    struct Case {
        const char* name;
        int step;
        int bag;
        int cell;
        int storedLevel;
        int cellLevel;
        std::vector<int> shown;
    };
    // Steps 209 to 212 each move on by one when bag 0 gets a cell whose stored level was 0 and
    // whose new level is above 0. Another step, another bag, a cell already above 0, or a new
    // level of 0 shows nothing.
    const std::vector<Case> cases = {
        {"step 209", 209, 0, 2, 0, 1, {210}},         {"step 210", 210, 0, 0, 0, 1, {211}},
        {"step 211", 211, 0, 0, 0, 1, {212}},         {"step 212", 212, 0, 0, 0, 1, {213}},
        {"another step", 208, 0, 0, 0, 1, {}},        {"another bag", 209, 1, 0, 0, 1, {}},
        {"a cell already open", 209, 0, 2, 3, 4, {}}, {"a cell still closed", 209, 0, 2, 0, 0, {}},
    };
    enterState(kGameStateHomestead);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored level is the before of the opening check, written just ahead of the change.
        record().m_aSuperItems[c.bag].m_anCellLevel[c.cell] = c.storedLevel;
        GuideAt::Step(c.step);
        guideShown.clear();
        SCSuperItemInfoChanged change;
        change.m_ucItemIndex = static_cast<uint8_t>(c.bag);
        change.m_ucCellIndex = static_cast<uint8_t>(c.cell);
        change.m_ucItemLevel = 2;
        change.m_ucCellLevel = static_cast<uint8_t>(c.cellLevel);

        EXPECT_EQ(Receive(change), MSG_RETURN_OK);

        // The item level and the cell level are written in every case, whether the guide moves or
        // not.
        EXPECT_EQ(record().m_aSuperItems[c.bag].m_nItemLevel, 2);
        EXPECT_EQ(record().m_aSuperItems[c.bag].m_anCellLevel[c.cell], c.cellLevel);
        // Code 9 is announced even when the guide stays where it is.
        EXPECT_EQ(Announced(), (Log{"data 2:9"}));
        EXPECT_EQ(guideShown, c.shown);
        // Bags are shared by all cases, so each case's bag goes back to its default.
        record().m_aSuperItems[c.bag] = SuperItemBag();
    }
}

TEST_F(BaseRepliesTest, TheFirstTreasureCellEndsTheTreasureGuideStep)
{
    enterState(kGameStateHomestead);
    GuideAt::Step(207);
    SCSuperItemInfoChanged change;
    change.m_ucCellLevel = 1;

    EXPECT_EQ(Receive(change), MSG_RETURN_OK);

    EXPECT_EQ(guideShown, (std::vector<int>{208}));
    // Only the low 16 bits of the flags are compared; the upper bits are not checked.
    EXPECT_EQ(center()->getPlayerData()->m_playerInfo.m_nBeginnerGuideFlags & 0xFFFF, 26)
        << "the world-treasure guide is done";
}

TEST_F(BaseRepliesTest, ASuperItemChangeOutsideTheBagsChangesNothing)
{
    const PersonalBaseInfo before = record();
    GuideAt::Step(209);
    SCSuperItemInfoChanged change;
    change.m_ucItemIndex = 0;
    // Cell 200 lies past the cells of a bag, so the whole change is dropped. No level is written
    // and nothing is announced. The guide sits at 209 and the cell would open, yet no guide step
    // is shown.
    change.m_ucCellIndex = 200;
    change.m_ucCellLevel = 1;

    EXPECT_EQ(Receive(change), MSG_RETURN_OK);

    for (int bag = 0; bag < PersonalBaseInfo::SUPER_ITEMS; ++bag) {
        EXPECT_EQ(record().m_aSuperItems[bag].m_nItemLevel, before.m_aSuperItems[bag].m_nItemLevel);
    }
    EXPECT_EQ(Announced(), Log{});
    EXPECT_TRUE(guideShown.empty());
}

TEST_F(BaseRepliesTest, TheDecompositionResultIsKeptForItsPopup)
{
    SCHeroSplitResult result;
    result.m_nGold = 300;
    result.m_mapItems = {{11, 2}};
    // The heroes are given out of order, so equal vectors show that the order sent is kept.
    result.m_vecHeroes = {HeroGuid(1, 4), HeroGuid(1, 2)};

    EXPECT_EQ(Receive(result), MSG_RETURN_OK);

    EXPECT_EQ(UI_HeroResolveResult::s_Result.m_nGold, 300);
    EXPECT_EQ(UI_HeroResolveResult::s_Result.m_mapItems, result.m_mapItems);
    EXPECT_EQ(UI_HeroResolveResult::s_Result.m_vecHeroes, result.m_vecHeroes);
    EXPECT_EQ(Delivered(), (Log{"81:0"}));
}

TEST_F(BaseRepliesTest, AnAchievementChangeWritesTheNamedPartOfItsRecord)
{
    std::vector<AchievementItem>& list =
        center()->getPlayerData()->m_playerInfo.m_Achievements.m_vItems;
    // Two default records, so ids 0 and 1 are the only ones in range.
    list.assign(2, AchievementItem());
    struct Case {
        const char* name;
        int id;
        int kind;
        int value;
    };
    // The cases run on the same list one after another, and the final state is checked once. Kind
    // 0 sets progress, 1 sets state and 2 marks one reward step taken. Step 4 lies past the four
    // steps and -1 before them, so both are ignored. So are kind 9, id 2 (one past a list of two)
    // and id -1.
    const std::vector<Case> cases = {
        {"progress", 1, 0, 70000},        {"state", 1, 1, 2},
        {"a reward step", 1, 2, 3},       {"a step past the last", 1, 2, 4},
        {"a negative step", 1, 2, -1},    {"an unknown kind", 1, 9, 5},
        {"an id past the list", 2, 0, 8}, {"a negative id", -1, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SCSendAchievementDataChanged change;
        change.m_nAchievementId = c.id;
        change.m_nChangeKind = c.kind;
        change.m_nValue = c.value;
        EXPECT_EQ(Receive(change), MSG_RETURN_OK);
    }

    // An id past the list must not grow it.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].m_nProgress, 70000);
    EXPECT_EQ(list[1].m_ucState, 2);
    // Of the four reward flags, only step 3 was marked.
    EXPECT_EQ(std::vector<int>(list[1].m_aucRewardTaken, list[1].m_aucRewardTaken + 4),
              (std::vector<int>{0, 0, 0, 1}));
    EXPECT_EQ(list[0].m_nProgress, 0) << "the other record is untouched";
    EXPECT_EQ(Announced(), Log{});
}

// ---- Hero changes

TEST_F(BaseRepliesTest, GainedHeroesAreMarkedNewAndUpdatedOnesOnlyReplaced)
{
    SCHeroInfoChanged gained;
    gained.m_nKind = SCHeroInfoChanged::KIND_HEROES_GAINED;
    // Hero 1:1 arrives by the gain. The update then raises it to level 9 and brings 1:2 for the
    // first time. The removal names 1:1 and the never-held 7:7, which is ignored.
    gained.m_vecHeroes = {Hero(1, 1, 1002, 1)};
    SCHeroInfoChanged updated;
    updated.m_nKind = SCHeroInfoChanged::KIND_HEROES_UPDATED;
    updated.m_vecHeroes = {Hero(1, 1, 1002, 9), Hero(1, 2, 1003, 4)};
    SCHeroInfoChanged removed;
    removed.m_nKind = SCHeroInfoChanged::KIND_HEROES_REMOVED;
    removed.m_vecGuids = {HeroGuid(1, 1), HeroGuid(7, 7)};

    EXPECT_EQ(Receive(gained), MSG_RETURN_OK);
    EXPECT_TRUE(base()->IsNewHero(HeroGuid(1, 1)));
    EXPECT_EQ(Receive(updated), MSG_RETURN_OK);
    EXPECT_EQ(record().m_mapHeroes.at(HeroGuid(1, 1)).m_nLevel, 9);
    // A hero first seen in an update is stored but not marked new.
    EXPECT_FALSE(base()->IsNewHero(HeroGuid(1, 2))) << "an update is not a new hero";
    EXPECT_EQ(record().m_mapHeroes.size(), 2u);
    EXPECT_EQ(Receive(removed), MSG_RETURN_OK);

    ASSERT_EQ(record().m_mapHeroes.size(), 1u);
    EXPECT_EQ(record().m_mapHeroes.begin()->first, HeroGuid(1, 2));
    EXPECT_EQ(Delivered(), (Log{"72:0", "72:0", "72:0"}));
    EXPECT_EQ(Announced(), Log{}) << "the hero map itself announces nothing";
}

TEST_F(BaseRepliesTest, EachHeroChangeKindQueuesItsEventsInOrder)
{
    struct Case {
        const char* name;
        int kind;
        int value;
        Log delivered;
        Log announced;
    };
    // Each case sends the same one-slot map. Only the team slots announce, with code 12 of the
    // base subject. The two destiny kinds deliver their own event before the general one.
    const std::vector<Case> cases = {
        {"team slots", SCHeroInfoChanged::KIND_TEAM_SLOTS, 0, {"72:0"}, {"data 2:12"}},
        {"active team", SCHeroInfoChanged::KIND_ACTIVE_TEAM, 2, {"72:0"}, {}},
        {"leader", SCHeroInfoChanged::KIND_TEAM_LEADER, 9, {"71:0"}, {}},
        {"destiny chains", SCHeroInfoChanged::KIND_DESTINY_SLOTS, 0, {"115:0", "72:0"}, {}},
        {"destiny cell", SCHeroInfoChanged::KIND_DESTINY_CELL, 4, {"116:0", "72:0"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SCHeroInfoChanged change;
        change.m_nKind = c.kind;
        change.m_nValue = c.value;
        change.m_mapSlots = {{1, HeroGuid(1, 5)}};

        EXPECT_EQ(Receive(change), MSG_RETURN_OK);

        EXPECT_EQ(Delivered(), c.delivered);
        EXPECT_EQ(Announced(), c.announced);
    }
    EXPECT_EQ(record().m_mapTeamSlots, (std::map<int32_t, HeroGuid>{{1, HeroGuid(1, 5)}}));
    EXPECT_EQ(record().m_nActiveTeam, 2);
    // The active team case sets team 2 before the leader case runs, so the leader goes to team 2;
    // the order of the cases matters.
    EXPECT_EQ(record().m_anTeamLeaders[2], 9) << "the leader of the active team";
    EXPECT_EQ(record().m_mapDestinySlots, (std::map<int32_t, HeroGuid>{{1, HeroGuid(1, 5)}}));
    // The destiny cell kind marks the cell named by the value, 4, with 1.
    EXPECT_EQ(record().m_aucDestinyCells[4], 1);
}

TEST_F(BaseRepliesTest, ATeamChangeRebuildsTheTeamScreenWhenItIsOpen)
{
    struct Case {
        const char* name;
        bool showsTeam;
        Log delivered;
    };
    const std::vector<Case> cases = {
        {"the team screen is open", true, {"43:0", "72:0"}},
        {"another screen is open", false, {"72:0"}},
    };
    // The home state provides the scene and the main panel tag that the handler looks under.
    BaseState* home = enterState(kGameStateHomestead);
    Delivered();  // what entering home asked for
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case swaps in its own panel under the main panel tag.
        home->GetScene()->removeChildByTag(GameStateHomestead::kTagMainPanel);
        auto* panel = new FakeMainPanel(c.showsTeam);
        panel->init();
        // The panel is autoreleased and then added, so the scene holds it.
        panel->autorelease();
        home->GetScene()->addChild(panel, 0, GameStateHomestead::kTagMainPanel);
        SCHeroInfoChanged change;
        change.m_nKind = SCHeroInfoChanged::KIND_TEAM_SLOTS;

        EXPECT_EQ(Receive(change), MSG_RETURN_OK);

        // With the team screen showing, one more event comes before the usual one.
        EXPECT_EQ(Delivered(), c.delivered);
    }
}

TEST_F(BaseRepliesTest, SlotsAndTeamsOutsideTheBaseAreRefused)
{
    // Active team 1 and slot 4 are the state that the refused changes must leave alone.
    record().m_nActiveTeam = 1;
    record().m_mapTeamSlots = {{4, HeroGuid(1, 1)}};
    SCHeroInfoChanged slots;
    slots.m_nKind = SCHeroInfoChanged::KIND_TEAM_SLOTS;
    // Only slot 3 is kept; 20 and -1 are dropped. Old slot 4 is gone because the map is replaced,
    // not merged.
    slots.m_mapSlots = {{3, HeroGuid(1, 3)}, {20, HeroGuid(1, 4)}, {-1, HeroGuid(1, 5)}};
    SCHeroInfoChanged chains;
    chains.m_nKind = SCHeroInfoChanged::KIND_DESTINY_SLOTS;
    // 49 is kept and 50 dropped, so 49 is the highest destiny slot accepted.
    chains.m_mapSlots = {{49, HeroGuid(1, 3)}, {50, HeroGuid(1, 4)}};

    EXPECT_EQ(Receive(slots), MSG_RETURN_OK);
    EXPECT_EQ(Receive(chains), MSG_RETURN_OK);
    EXPECT_EQ(record().m_mapTeamSlots, (std::map<int32_t, HeroGuid>{{3, HeroGuid(1, 3)}}));
    EXPECT_EQ(record().m_mapDestinySlots, (std::map<int32_t, HeroGuid>{{49, HeroGuid(1, 3)}}));
    // Drains the events of the two slot replies, so the team checks below see only their own.
    Delivered();

    // -1 and TEAMS lie on either side of the valid teams. Each is refused without even the event
    // that a valid team change delivers.
    for (int team : {-1, PersonalBaseInfo::TEAMS}) {
        SCOPED_TRACE("team " + std::to_string(team));
        SCHeroInfoChanged active;
        active.m_nKind = SCHeroInfoChanged::KIND_ACTIVE_TEAM;
        active.m_nValue = team;
        EXPECT_EQ(Receive(active), MSG_RETURN_OK);
        EXPECT_EQ(record().m_nActiveTeam, 1);
        EXPECT_EQ(Delivered(), Log{});
    }
}

TEST_F(BaseRepliesTest, AnUnknownHeroChangeFailsAndChangesNothing)
{
    record().m_mapHeroes[HeroGuid(1, 1)] = Hero(1, 1, 1002, 1);
    SCHeroInfoChanged change;
    // Kind 8 is none the handler knows. It answers MSG_RETURN_FAILED and stores no hero, though
    // the packet carries one.
    change.m_nKind = 8;
    change.m_vecHeroes = {Hero(1, 2, 1003, 1)};

    EXPECT_EQ(Receive(change), MSG_RETURN_FAILED);

    EXPECT_EQ(record().m_mapHeroes.size(), 1u);
    EXPECT_EQ(Delivered(), Log{});
    EXPECT_EQ(Announced(), Log{});
}

}  // namespace
