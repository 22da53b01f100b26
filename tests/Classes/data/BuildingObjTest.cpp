// The town's building objects on the game's building manager: rows read from generated
// building tables, timers ticked with frame times chosen by the test, upgrade checks against
// the player's purse, level and the server clock.
#include <climits>
#include <limits>
#include <list>
#include <string>
#include <vector>

#include "Classes/data/BuildingObjManager.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Public/Packets/TownPackets.h"
#include "tests/Classes/data/DataTestSupport.h"

namespace {

// Building types of the generated tables.
const int kMineType = 1;
const int kHallType = 2;
const int kTimerType = 3;
const int kDryType = 4;   // a producer that yields nothing per hour
const int kHugeType = 5;  // a producer whose storage takes longer to fill than int's seconds

// Server clock set in SetUp; upgrade cooldowns are measured against it.
const int kNow = 1700000000;
const int kCooldown = 60;
const int kGoldCost = 500;
const int kMoonCost = 20;

class BuildingObjTest : public datatest::DataFixture {
protected:
    // One base row per building type, then level rows keyed type × 100 + level. Column 1 is the
    // type, 2 the level, 5 and 6 the town-hall and player levels the level needs, 7 the cooldown
    // in seconds, 8 and 9 the gold and moonlight cost, and 13 to 18 the production values, with 13
    // the capacity and 14 the output per hour. An upgrade's costs come from the current level's
    // row and its requirements from the next level's row.
    void Customise(tablefixture::TableTree& tree) override
    {
        for (int type : {kMineType, kHallType, kTimerType, kDryType, kHugeType}) {
            tree.Table(TABLE_BASEBUILDINGS).Row({{0, std::to_string(type)}});
        }
        // Level 1 of the mine: capacity 1000, 360 per hour; level 2 needs town hall 3 and
        // player level 12.
        tree.Table(TABLE_BUILDINGLEVELCFG)
            .Row({{0, "101"},
                  {1, "1"},
                  {2, "1"},
                  {7, std::to_string(kCooldown)},
                  {8, std::to_string(kGoldCost)},
                  {9, std::to_string(kMoonCost)},
                  {13, "1000"},
                  {14, "360"},
                  {15, "7"},
                  {16, "8"},
                  {17, "9"},
                  {18, "10"}})
            .Row({{0, "102"}, {1, "1"}, {2, "2"}, {5, "3"}, {6, "12"}, {13, "2000"}, {14, "720"}})
            .Row({{0, "201"}, {1, "2"}, {2, "1"}, {13, "1"}, {14, "1"}})
            .Row({{0, "202"}, {1, "2"}, {2, "2"}, {5, "99"}, {6, "15"}})
            .Row({{0, "203"}, {1, "2"}, {2, "3"}})
            .Row({{0, "301"}, {1, "3"}, {2, "1"}, {13, "50"}, {14, "50"}})
            .Row({{0, "401"}, {1, "4"}, {2, "1"}, {13, "1000"}, {14, "0"}})
            .Row({{0, "501"}, {1, "5"}, {2, "1"}, {13, std::to_string(INT_MAX)}, {14, "1"}});
    }

    void SetUp() override
    {
        DataFixture::SetUp();
        // A fatal failure in the base setup ends SetUp here, so the lines below never run without
        // a working game.
        if (HasFatalFailure()) {
            return;
        }
        // Gives the server time before any building exists, so every cooldown check compares
        // against kNow.
        game->OnReceiveServerTime(kNow);
        buildings = game->GetBuildingObjManager();
        ASSERT_NE(buildings, nullptr) << "the start makes the building manager";
    }

    // A record the test keeps alive, with its object.
    BuildingObj* Make(int id, int type, int logicType, int level, int state)
    {
        Building record;
        record.m_nObjectId = id;
        record.m_nType = type;
        record.m_nLogicType = logicType;
        record.m_nLevel = level;
        record.m_nState = state;
        record.m_nLastLevelTime = kNow - kCooldown;
        records.push_back(record);
        return buildings->createBuildingObj(id, &records.back());
    }

    // A player who can pay for and is allowed the mine's next level.
    void RichPlayer()
    {
        // Sets exactly the mine's level-1 costs and the player level row 102 asks for, so each
        // upgrade case can fail by lowering one value by one.
        PersonalBaseSimpleInfo& purse =
            center()->getPersonalBaseData()->getPersonalBaseData()->m_SimpleInfo;
        purse.m_nGold = kGoldCost;
        purse.m_nMoonlight = kMoonCost;
        center()->getPlayerData()->m_playerInfo.m_nLevel = 12;
    }

    void Frames(int count, float dt)
    {
        // Ticks the manager count times with the same frame time.
        for (int i = 0; i < count; ++i) {
            buildings->update(dt);
        }
    }

    BuildingObjManager* buildings = nullptr;
    std::list<Building> records;
};

// Creating a level-1 mine copies columns 13 to 18 of row 101 into the record's six production
// values; OnUpgraded, after the record's level is raised, rereads them from row 102.
TEST_F(BuildingObjTest, AnObjectReadsItsRowsAndCopiesTheProductionValuesIntoTheRecord)
{
    BuildingObj* mine = Make(7, kMineType, BUILDING_LOGIC_GOLD_MINE, 1, BuildingObj::STATE_LOCKED);
    ASSERT_NE(mine, nullptr);
    EXPECT_NE(mine->getBaseCfg(), nullptr);
    ASSERT_NE(mine->getLevelCfg(), nullptr);
    EXPECT_NE(mine->getNextLevelCfg(), nullptr);
    const std::vector<int> production(records.back().m_anProduction,
                                      records.back().m_anProduction + Building::PRODUCTION_VALUES);
    EXPECT_EQ(production, (std::vector<int>{1000, 360, 7, 8, 9, 10}));
    EXPECT_EQ(mine->getGoldCostForUpgrade(), kGoldCost);
    EXPECT_EQ(mine->getEnergyCostForUpgrade(), kMoonCost);
    EXPECT_EQ(buildings->getBuildingObjById(7), mine);

    // Rejected because id 7 exists; the manager keeps a single building.
    EXPECT_EQ(Make(7, kHallType, BUILDING_LOGIC_TOWN_HALL, 1, 0), nullptr)
        << "an id already in use";
    EXPECT_EQ(buildings->createBuildingObj(8, nullptr), nullptr);
    EXPECT_EQ(buildings->getAllBuildings().size(), 1u);

    // The level changes: the rows and the production follow.
    records.front().m_nLevel = 2;
    mine->OnUpgraded();
    EXPECT_EQ(records.front().m_anProduction[0], 2000);
    EXPECT_EQ(mine->getNextLevelCfg(), nullptr);
    EXPECT_EQ(mine->getLevelRequirementForUpgrade(), -1) << "the top level";
}

// The level is the server's: one at either end of 32 bits has no rows and no next level, and
// the building can then not be upgraded.
TEST_F(BuildingObjTest, ALevelBeyondTheTablesHasNoRowsAndNoNextLevel)
{
    const int levels[] = {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    int id = 1;
    for (int level : levels) {
        SCOPED_TRACE(level);
        // The player can afford the upgrade, so only the missing rows keep canLevelupNow false;
        // OnUpgraded afterwards finds no rows either.
        RichPlayer();
        BuildingObj* mine = Make(id++, kMineType, BUILDING_LOGIC_GOLD_MINE, level, 0);
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(mine->getLevelCfg(), nullptr);
        EXPECT_EQ(mine->getNextLevelCfg(), nullptr);
        EXPECT_EQ(mine->getLevelRequirementForUpgrade(), -1);
        EXPECT_FALSE(mine->canLevelupNow());
        mine->OnUpgraded();
        EXPECT_EQ(mine->getNextLevelCfg(), nullptr);
    }
}

TEST_F(BuildingObjTest, AnIdleProducerStartsWithTheTimeToFillItsStorage)
{
    Make(1, kMineType, BUILDING_LOGIC_GOLD_MINE, 1, BuildingObj::STATE_IDLE);
    Building& mine = records.back();

    // A zero frame starts production without counting time: 1000 at 360 per hour fills in 1000 ×
    // 3600 / 360 = 10000 seconds.
    buildings->update(0);
    EXPECT_EQ(mine.m_nState, BuildingObj::STATE_PRODUCING);
    EXPECT_EQ(mine.m_nCountdown, 10000) << "1000 at 360 an hour";
    EXPECT_EQ(mine.m_nStored, 0);

    // 3600 one-second frames take 3600 off the countdown and store one hour's 360.
    Frames(3600, 1.0f);
    EXPECT_EQ(mine.m_nCountdown, 6400);
    EXPECT_EQ(mine.m_nStored, 360) << "an hour's output";
}

TEST_F(BuildingObjTest, AProducerWithoutOutputIsNotStarted)
{
    // With 0 output per hour the building stays idle, with countdown 0, over three frames.
    Make(1, kDryType, BUILDING_LOGIC_MOON_WELL, 1, BuildingObj::STATE_IDLE);

    Frames(3, 1.0f);

    EXPECT_EQ(records.back().m_nState, BuildingObj::STATE_IDLE);
    EXPECT_EQ(records.back().m_nCountdown, 0);
}

// INT_MAX at one an hour takes 3600 x 2^31 seconds: the countdown reads int's top instead.
TEST_F(BuildingObjTest, AStorageTakingLongerThanIntsSecondsCountsDownFromTheTop)
{
    Make(1, kHugeType, BUILDING_LOGIC_GOLD_MINE, 1, BuildingObj::STATE_IDLE);

    // Production still starts; only the countdown is held at INT_MAX.
    buildings->update(0);

    EXPECT_EQ(records.back().m_nState, BuildingObj::STATE_PRODUCING);
    EXPECT_EQ(records.back().m_nCountdown, INT_MAX);
}

TEST_F(BuildingObjTest, TheSpeedBonusScalesTheCountdownAtMostOneSecondPerFrame)
{
    struct Case {
        const char* name;
        int bonus;
        int frames;
        float dt;
        int counted;
    };
    // counted is how much of 100 the countdown lost. One frame counts at most one second, whatever
    // its length and bonus. Bonus 100 turns 4 × 0.5 = 2 seconds into 4, and bonus 50 gives 3. Two
    // 1-second frames at double speed still count only 2, and one 2.5-second frame counts 1.
    const std::vector<Case> cases = {
        {"no bonus", 0, 4, 0.5f, 2},       {"double speed", 100, 4, 0.5f, 4},
        {"half again", 50, 4, 0.5f, 3},    {"double speed, long frames", 100, 2, 1.0f, 2},
        {"one long frame", 0, 1, 2.5f, 1},
    };
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // removeAll clears the manager between cases, while records keeps the old records alive.
        buildings->removeAll();
        Make(id++, kMineType, BUILDING_LOGIC_GOLD_MINE, 1, BuildingObj::STATE_PRODUCING);
        Building& mine = records.back();
        mine.m_nCountdown = 100;
        mine.m_nSpeedBonus = c.bonus;

        Frames(c.frames, c.dt);

        EXPECT_EQ(100 - mine.m_nCountdown, c.counted);
    }
}

TEST_F(BuildingObjTest, TheManagerCountsAtMostOneRealSecondPerFrame)
{
    Make(1, kHallType, BUILDING_LOGIC_TOWN_HALL, 1, BuildingObj::STATE_IDLE);
    Building& hall = records.back();
    hall.m_nSecondCountdown = 10;

    // The 2.5-second frame counts one second and keeps the rest, so the next 0.2-second frame, too
    // short on its own, counts another.
    buildings->update(2.5f);
    EXPECT_EQ(hall.m_nSecondCountdown, 9);
    buildings->update(0.2f);
    EXPECT_EQ(hall.m_nSecondCountdown, 8) << "what was left over counts in the next frame";

    // From 1, three full seconds stop at 0.
    hall.m_nSecondCountdown = 1;
    Frames(3, 1.0f);
    EXPECT_EQ(hall.m_nSecondCountdown, 0) << "never below 0";
}

TEST_F(BuildingObjTest, APlainCountdownReachesZeroAndStaysThereWithoutProducing)
{
    // A countdown-only building: the timer runs to 0, but nothing is added to stored and the state
    // stays producing.
    Make(1, kTimerType, BUILDING_LOGIC_COUNTDOWN, 1, BuildingObj::STATE_PRODUCING);
    Building& timer = records.back();
    timer.m_nCountdown = 1;
    timer.m_nStored = 5;

    Frames(3, 1.0f);

    EXPECT_EQ(timer.m_nCountdown, 0);
    EXPECT_EQ(timer.m_nStored, 5);
    EXPECT_EQ(timer.m_nState, BuildingObj::STATE_PRODUCING) << "only the server fills a building";
}

TEST_F(BuildingObjTest, TheTownHallNeedsAPlayerLevelAndEveryOtherBuildingATownHallLevel)
{
    // Both requirements come from the next level's row: row 202 asks player level 15 for the hall,
    // and row 102 asks town-hall level 3 for the mine.
    BuildingObj* hall = Make(1, kHallType, BUILDING_LOGIC_TOWN_HALL, 1, 0);
    BuildingObj* mine = Make(2, kMineType, BUILDING_LOGIC_GOLD_MINE, 1, 0);

    EXPECT_EQ(hall->getLevelRequirementForUpgrade(), 15);
    EXPECT_EQ(mine->getLevelRequirementForUpgrade(), 3);
}

TEST_F(BuildingObjTest, AnUpgradeIsPossibleWhenEveryConditionIsMet)
{
    struct Case {
        const char* name;
        int gold;
        int moonlight;
        int playerLevel;
        int hallLevel;
        int lastLevelTime;
        bool possible;
    };
    const int ready = kNow - kCooldown;
    // Each case changes exactly one value from the minimum that passes; in every case here the red
    // point follows canLevelupNow.
    const std::vector<Case> cases = {
        {"everything met", kGoldCost, kMoonCost, 12, 3, ready, true},
        {"too little gold", kGoldCost - 1, kMoonCost, 12, 3, ready, false},
        {"too little moonlight", kGoldCost, kMoonCost - 1, 12, 3, ready, false},
        {"player level too low", kGoldCost, kMoonCost, 11, 3, ready, false},
        {"town hall too low", kGoldCost, kMoonCost, 12, 2, ready, false},
        {"cooling down", kGoldCost, kMoonCost, 12, 3, ready + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildings->removeAll();
        records.clear();
        // The hall is made before the mine, at the case's level; records is cleared too, since the
        // manager was emptied.
        Make(1, kHallType, BUILDING_LOGIC_TOWN_HALL, c.hallLevel, 0);
        BuildingObj* mine = Make(2, kMineType, BUILDING_LOGIC_GOLD_MINE, 1, 0);
        records.back().m_nLastLevelTime = c.lastLevelTime;
        // RichPlayer sets the passing values, and the lines below then overwrite them with the
        // case's.
        RichPlayer();
        PersonalBaseSimpleInfo& purse =
            center()->getPersonalBaseData()->getPersonalBaseData()->m_SimpleInfo;
        purse.m_nGold = c.gold;
        purse.m_nMoonlight = c.moonlight;
        center()->getPlayerData()->m_playerInfo.m_nLevel = c.playerLevel;

        EXPECT_EQ(mine->canLevelupNow(), c.possible);
        EXPECT_EQ(mine->IsRedPointNeedNow(), c.possible);
    }
}

TEST_F(BuildingObjTest, AFullBuildingShowsARedPointOnlyForTheMineAndTheMoonWell)
{
    struct Case {
        const char* name;
        int logicType;
        int state;
        bool redPoint;
    };
    // All are built from the mine's rows, so only the logic type and state differ. With no town
    // hall no upgrade is possible, so only fullness can raise the red point.
    const std::vector<Case> cases = {
        {"full mine", BUILDING_LOGIC_GOLD_MINE, BuildingObj::STATE_FULL, true},
        {"full moon well", BUILDING_LOGIC_MOON_WELL, BuildingObj::STATE_FULL, true},
        {"full producer of another kind", BUILDING_LOGIC_PRODUCER, BuildingObj::STATE_FULL, false},
        {"producing mine", BUILDING_LOGIC_GOLD_MINE, BuildingObj::STATE_PRODUCING, false},
        {"locked mine", BUILDING_LOGIC_GOLD_MINE, BuildingObj::STATE_LOCKED, false},
    };
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildingObj* building = Make(id++, kMineType, c.logicType, 1, c.state);
        EXPECT_EQ(building->IsRedPointNeedNow(), c.redPoint);
    }
    // The manager answers true when any of its buildings does; the full mine and full moon well
    // are still there.
    EXPECT_TRUE(buildings->isRedpointNeedNow());

    // The same full producer of another kind, now affordable.
    buildings->removeAll();
    // With a level-3 hall and a rich player, the same full producer now shows the point because
    // the upgrade is possible.
    Make(1, kHallType, BUILDING_LOGIC_TOWN_HALL, 3, 0);
    BuildingObj* producer = Make(2, kMineType, BUILDING_LOGIC_PRODUCER, 1, BuildingObj::STATE_FULL);
    RichPlayer();
    EXPECT_TRUE(producer->IsRedPointNeedNow());
}

TEST_F(BuildingObjTest, TheManagerAnswersByTheFirstBuildingOfALogicType)
{
    // With no buildings, the town-hall level is 0 and nothing is unlocked.
    EXPECT_EQ(buildings->GetTownHallLevel(), 0) << "no town hall yet";
    EXPECT_FALSE(buildings->isUnlocked(BUILDING_LOGIC_GOLD_MINE));

    // Made in the order 5, 3, 9; the answers below follow the lowest id, not creation order, and a
    // logic type with no building reports level 0.
    Make(5, kMineType, BUILDING_LOGIC_GOLD_MINE, 2, BuildingObj::STATE_LOCKED);
    Make(3, kMineType, BUILDING_LOGIC_GOLD_MINE, 1, BuildingObj::STATE_IDLE);
    Make(9, kHallType, BUILDING_LOGIC_TOWN_HALL, 2, BuildingObj::STATE_IDLE);

    EXPECT_EQ(buildings->GetTownHallLevel(), 2);
    EXPECT_EQ(buildings->GetBuildingLevel(BUILDING_LOGIC_GOLD_MINE), 1) << "id 3 comes first";
    EXPECT_TRUE(buildings->isUnlocked(BUILDING_LOGIC_GOLD_MINE));
    EXPECT_EQ(buildings->GetBuildingLevel(BUILDING_LOGIC_WAR_TREE), 0);

    buildings->Exit();
    EXPECT_TRUE(buildings->getAllBuildings().empty());
}

TEST_F(BuildingObjTest, ACollectionShowsTheAmountThroughAnEvent)
{
    gametest::RecordingHandler events;
    // The handler records events only between beginHandler and endHandler.
    events.beginHandler();
    BuildingObj* mine = Make(4, kMineType, BUILDING_LOGIC_GOLD_MINE, 1, 0);

    // The event is queued and reaches the handler only when the event manager updates; its
    // parameters are the object id and the amount.
    mine->popupCroppedNumber(250);
    game->GetEventManager()->Update(0);

    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].index, EVENT_BUILDING_PRODUCED);
    EXPECT_EQ(events.events[0].nParam1, 4);
    EXPECT_EQ(events.events[0].nParam2, 250);
    events.endHandler();
}

TEST_F(BuildingObjTest, TheHomeStateTicksTheBuildingsEveryFrameAndLetsThemGoWhenItLeaves)
{
    // In the homestead state each frame ticks the manager, so a half-second frame starts the idle
    // mine.
    enterState(kGameStateHomestead);
    Make(1, kMineType, BUILDING_LOGIC_GOLD_MINE, 1, BuildingObj::STATE_IDLE);

    frame(0.5f);
    EXPECT_EQ(records.back().m_nState, BuildingObj::STATE_PRODUCING);

    // After switching to the splash state and running a frame, the manager holds no buildings.
    states()->SwitchState(kGameStateSplash);
    frame();
    EXPECT_TRUE(buildings->getAllBuildings().empty());
}

}  // namespace
