/*
 * Tests for the player's base record: its hero parts, buildings, new-hero marks, activity stage
 * rules, teams, awakening materials, destiny cells, super items and the sorted hero list built on
 * top of it. `Customise` fills the hero, awakening, fate, hero-part, super-item and stage tables
 * with just the rows the cases need. `SetUp` binds the base from the data center, installs a
 * `FakeGuide` and attaches an observer. Most tests then write heroes and team slots straight into
 * the record through `Own` and `Seat`, call one query or setter, and compare the result and the
 * log. Many tests are case tables, and some push server figures to INT_MAX and INT_MIN.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/SortedHeroList.h"
#include "Public/PublicFunc.h"
#include "engine/support/user_default/CCUserDefault.h"
#include "tests/Classes/data/DataTestSupport.h"

using datatest::Log;
using datatest::RecordingObserver;

namespace {

// Hero table ids of the fixture.
const int kAwakeHero = 2001;     // awakens by consuming one kMaterialHero
const int kMaterialHero = 2101;  // also a plain hero of every other test
const int kChainHero = 3001;     // in destiny chain 7 with kChainPartner's line
const int kChainPartner = 3101;
// This id has no row in the hero table that `Customise` builds.
const int kNoRowHero = 9999;

// The beginner guide as the base sees it: a step number and the steps it was told were done.
class FakeGuide : public BattleGuideSteps {
public:
    // The default step of 100 matches none of these checks, so by default no guide stage is
    // running.
    bool isBattleGuiding() const override { return step == 0; }
    bool isGuidingEnterBattle() const override { return step == 5; }
    bool isGuidingEnterBattle_2() const override { return step == 6; }
    bool isGuidingEnterBattle_3() const override { return step == 7; }
    // Each completion records its own number (6, 7 or 8), so a test can see which step a passed
    // stage closed.
    void SetEnterBattleGuided() override { done.push_back(6); }
    void SetEnterBattle_2_Guided() override { done.push_back(7); }
    void SetEnterBattle_3_Guided() override { done.push_back(8); }

    int step = 100;
    std::vector<int> done;
};

// Builds an owned-hero record holding only a guid, a table id and a level. All other fields keep
// their defaults, which is why the team score of these heroes can follow only the bonuses a test
// sets.
HeroDynamicData Hero(uint8_t tag, int serial, int heroId, int level = 1)
{
    HeroDynamicData hero;
    hero.m_Guid = HeroGuid(tag, serial);
    hero.m_nHeroId = heroId;
    hero.m_nLevel = level;
    return hero;
}

class PersonalBaseDataTest : public datatest::DataFixture {
protected:
    void Customise(tablefixture::TableTree& tree) override
    {
        // Rows are given as column-to-text pairs. For `kAwakeHero`, columns 33, 34 and 35 give the
        // materials for awakening levels 0, 1 and 2, where "0" means no material is needed.
        tree.Table(TABLE_HERO)
            .Row({{0, std::to_string(kAwakeHero)},
                  {11, "3"},
                  {13, "2"},
                  {18, "60"},
                  {32, "1"},
                  {33, std::to_string(kMaterialHero)},
                  {34, std::to_string(kChainPartner)},
                  {35, "0"},
                  {100, "-1"},
                  {101, "5"}})
            .Row({{0, std::to_string(kMaterialHero)}, {13, "1"}, {18, "60"}, {100, "-1"}})
            .Row({{0, std::to_string(kChainHero)}, {13, "3"}, {18, "60"}, {100, "7"}})
            .Row({{0, std::to_string(kChainPartner)}, {13, "4"}, {18, "60"}, {100, "-1"}});
        // Row 11 is also the row of kAwakeHero's quality 5 at awakening level -39.
        tree.Table(TABLE_AWAKE).Row({{0, "11"}}).Row({{0, "51"}}).Row({{0, "52"}}).Row({{0, "53"}});
        // Cell 0 of artifact 0: item 77, five of it for each level.
        tree.Table(TABLE_SUPERITEMLEVELCFG)
            .Row({{0, "0"}, {1, "77"}, {2, "5"}, {3, "5"}, {4, "5"}, {5, "5"}, {6, "5"}});
        // Fate row 7 names `kChainPartner`, whose chain `kChainHero`'s column 100 points to, and
        // the destiny test relies on this link.
        tree.Table(TABLE_FATE).Row({{0, "7"}, {2, std::to_string(kChainPartner)}});
        // Hero part 50: column 5 holds 10 and column 6 holds 5, the parts needed and the largest
        // number of points that can stand in for parts in the compound cases.
        tree.Table(TABLE_HEROPART).Row({{0, "50"}, {5, "10"}, {6, "5"}});
        // This super-item row for item 0 is what makes `getSuperSkills` report key 1 at the item's
        // level.
        tree.Table(TABLE_SUPERITEMBAG).Row({{0, "0"}, {1, "3"}, {2, "1"}});
        // Activity stages (group 900 and up) and the rules that open the stage after them.
        tree.Table(TABLE_COPYSCENEITEM)
            .Row({{0, "901"}, {1, "900"}})
            .Row({{0, "902"}, {1, "900"}, {21, "1"}})
            .Row({{0, "903"}, {1, "900"}, {21, "2"}})
            .Row({{0, "904"}, {1, "900"}, {20, "1"}, {21, "1"}})
            .Row({{0, "501"}, {1, "5"}})
            .Row({{0, "502"}, {1, "5"}, {21, "1"}});
    }

    void SetUp() override
    {
        DataFixture::SetUp();
        base = center()->getPersonalBaseData();
        // The guide is a member of this fixture, and `TearDown` clears the pointer again, so the
        // base never keeps a pointer into a fixture that is gone.
        base->SetBattleGuideSteps(&guide);
        observer.BeginObserver(SUBJECT_PERSONAL_BASE_DATA);
    }

    void TearDown() override
    {
        observer.EndObserver(SUBJECT_PERSONAL_BASE_DATA);
        if (base != nullptr) {
            base->SetBattleGuideSteps(nullptr);
        }
        DataFixture::TearDown();
    }

    // Writes straight into the hero map without announcing, which keeps `log` free of setup noise.
    void Own(const HeroDynamicData& hero) { base->getHeroesRef()[hero.m_Guid] = hero; }

    void Seat(int key, const HeroGuid& guid)
    {
        // The slot key mixes team and position: key 4 is team 1, position 0, as the destiny test
        // shows.
        base->getPersonalBaseData()->m_mapTeamSlots[key] = guid;
    }

    PersonalBaseData* base = nullptr;
    FakeGuide guide;
    Log log;
    RecordingObserver observer{"base", &log};
};

}  // namespace

TEST_F(PersonalBaseDataTest, TakingHeroPartsAwayDropsEmptiedEntriesAndAnnouncesOncePerCall)
{
    struct Case {
        const char* name;
        std::map<int, int> taken;
        std::map<int32_t, int32_t> left;
    };
    const std::vector<Case> cases = {
        {"some taken", {{1, 3}}, {{1, 2}, {2, 4}}},
        {"exactly all", {{1, 5}}, {{2, 4}}},
        {"more than held", {{1, 6}, {2, 9}}, {}},
        {"a part never held", {{8, 1}}, {{1, 5}, {2, 4}}},
        {"nothing", {}, {{1, 5}, {2, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        base->getPersonalBaseData()->m_mapHeroParts.clear();
        base->addHeroparts({{1, 5}, {2, 4}});
        log.clear();
        // Parts are subtracted, and entries that reach zero or below are erased. Parts never held
        // are ignored. One announcement (2:7) is made per call, even when nothing is taken.
        base->delHeroparts(c.taken);
        EXPECT_EQ(base->getPersonalBaseData()->m_mapHeroParts, c.left);
        EXPECT_EQ(log, Log{"base 2:7"});
    }
}

TEST_F(PersonalBaseDataTest, BuildingChangesAnnounceStateOnlyWhenItChangesAndLevelAlways)
{
    Building hall;
    hall.m_nObjectId = 7;
    hall.m_nState = 0;
    Building mine;
    mine.m_nObjectId = 9;
    EXPECT_EQ(base->addBuilding(&hall), 7);
    EXPECT_EQ(base->addBuilding(&mine), 9);
    Building* stored = base->getBuildingDataByObjID(7);
    ASSERT_NE(stored, nullptr);
    // The building is stored by value, so later changes to `hall` do not reach the base.
    EXPECT_NE(stored, &hall) << "the base keeps a copy";

    // Setting the same state does not announce, but `m_nLastBuildingId` is still updated.
    base->setBuildingState(7, 0);
    EXPECT_TRUE(log.empty()) << "same state";
    EXPECT_EQ(base->m_nLastBuildingId, 7) << "the id is recorded all the same";
    base->setBuildingState(7, 3);
    // `changeBuildingLevel` takes the level first and then the object id. It announces on every
    // call, even when the level stays the same.
    base->changeBuildingLevel(4, 9);
    base->changeBuildingLevel(4, 9);
    // Both calls name object 42, which was never added, so neither changes the record nor
    // announces.
    base->setBuildingState(42, 3);
    base->changeBuildingLevel(5, 42);
    EXPECT_EQ(log, (Log{"base 2:3", "base 2:4", "base 2:4"}));
    EXPECT_EQ(stored->m_nState, 3);
    EXPECT_EQ(base->getBuildingDataByObjID(9)->m_nLevel, 4);
    EXPECT_EQ(base->m_nLastBuildingId, 7) << "an unknown id changes nothing";

    base->CleanUp();
    EXPECT_EQ(base->getBuildingCount(), 0);
    // After `CleanUp` the count is 0, yet the pointer handed out earlier can still be read.
    EXPECT_EQ(stored->m_nObjectId, 7) << "records handed out stay valid";
}

TEST_F(PersonalBaseDataTest, NewHeroMarksAreStoredPerServerAndComeBack)
{
    base->AddNewHero(HeroGuid(2, 7));
    base->AddNewHero(HeroGuid(1, 5));
    const std::string key = game->keyStrWithSrvId("newheroes");
    engine::CCUserDefault* settings = engine::CCUserDefault::sharedUserDefault();
    // Marks are stored under a key that includes the server id, as "tag,serial" pairs joined by
    // ";". The order is by guid (1,5 before 2,7), not by the order they were added.
    EXPECT_EQ(settings->getStringForKey(key.c_str()), "1,5;2,7");

    base->RemoveNewHero(HeroGuid(1, 5));
    EXPECT_EQ(settings->getStringForKey(key.c_str()), "2,7");
    base->RemoveNewHero(HeroGuid(2, 7));
    EXPECT_EQ(settings->getStringForKey(key.c_str()), "");

    // The empty entry between ";;" is skipped on load and does not end it, so 2,7 still comes
    // back.
    settings->setStringForKey(key.c_str(), "1,5;;2,7");
    base->LoadNewHeroesFromStorage();
    EXPECT_TRUE(base->IsNewHero(HeroGuid(1, 5)));
    EXPECT_TRUE(base->IsNewHero(HeroGuid(2, 7)));
    EXPECT_FALSE(base->IsNewHero(HeroGuid(1, 6)));

    // Changing the server id and reloading reads another key, so the marks of the previous server
    // vanish from view.
    game->m_nServerId += 1;
    base->LoadLocalStorageForServer();
    EXPECT_FALSE(base->IsNewHero(HeroGuid(1, 5))) << "another server keeps its own marks";
}

TEST_F(PersonalBaseDataTest, APassedActivityStageOpensTheNextByItsRule)
{
    struct Case {
        const char* name;
        int stage;
        bool flag;
        bool passedBefore;
        int opened;  // -1: none
    };
    // Stage rows: 902 has column 21 = 1, 903 has column 21 = 2, and 904 has column 20 = 1. Passing
    // 901 opens 902, and passing 902 opens 903 only when the flag is false. Nothing opens after
    // 903, because 904 counts as open already. Stage 501 is outside group 900, so passing it opens
    // nothing.
    const std::vector<Case> cases = {
        {"next opens on passing", 901, false, false, 902},
        {"next opens unless flagged", 902, false, false, 903},
        {"flagged: stays shut", 902, true, false, -1},
        {"next is always open", 903, false, false, -1},
        {"no next stage", 904, false, false, -1},
        {"not an activity stage", 501, false, false, -1},
        {"passed before", 901, false, true, -1},
        {"no stage row", 12345, false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        base->getPersonalBaseData()->m_mapStageLogs.clear();
        // `m_mapStageLogs` and the newly opened stage are both reset, so each case starts with
        // nothing opened (-1).
        base->CleanupNewActiveScene();
        if (c.passedBefore) {
            Battle_Log passed;
            passed.m_ucPassed = 1;
            base->getPersonalBaseData()->m_mapStageLogs[c.stage] = passed;
        }
        base->OnCopyScenePassed(c.stage, c.flag);
        EXPECT_EQ(base->GetNewActiveScene(), c.opened);
    }
    EXPECT_TRUE(log.empty()) << "nothing is announced";
}

TEST_F(PersonalBaseDataTest, APassedStageCompletesTheRunningEnterBattleStep)
{
    const std::vector<std::pair<int, std::vector<int>>> cases = {
        {5, {6}}, {6, {7}}, {7, {8}}, {4, {}}, {8, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        guide.step = c.first;
        guide.done.clear();
        base->OnCopyScenePassed(12345, false);
        EXPECT_EQ(guide.done, c.second);
    }
}

TEST_F(PersonalBaseDataTest, ActivityStagesAndLogsAnswerFromTheStageLogs)
{
    Battle_Log cleared;
    cleared.m_ucPassed = 1;
    cleared.m_ucStars = 3;
    cleared.m_ucEntriesToday = 4;
    cleared.m_nLastTime = game->GetServerTimeNow();
    base->addBattleLog(901, cleared);
    // Adding a battle log announces code 10.
    EXPECT_EQ(log, Log{"base 2:10"});

    // 902 opens when 901 is passed, and 903 waits for 902. 904 is open with no log at all, and a
    // stage without a row is never open.
    EXPECT_TRUE(base->IsActivitySceneActived(902)) << "901 is cleared";
    EXPECT_FALSE(base->IsActivitySceneActived(903)) << "902 is not";
    EXPECT_TRUE(base->IsActivitySceneActived(904)) << "always open";
    EXPECT_FALSE(base->IsActivitySceneActived(12345)) << "no row";
    EXPECT_FALSE(base->IsActivityNew(9));
    EXPECT_TRUE(base->IsActivityNew(5));
    EXPECT_EQ(base->getCopysceneStar(901), 3);
    EXPECT_EQ(base->getCopysceneStar(902), 0);
    EXPECT_EQ(base->getCopysceneTodayEnterNum(901), 4);

    Battle_Log yesterday = cleared;
    // Moving the last entry back 86400 seconds, one day, makes today's entry count read 0, while
    // the stored 4 is left as it is.
    yesterday.m_nLastTime -= 86400;
    base->addBattleLog(901, yesterday);
    EXPECT_EQ(base->getCopysceneTodayEnterNum(901), 0);
}

TEST_F(PersonalBaseDataTest, TheActiveTeamIsListedDenselyAndAnEmptyTeamScoresNothing)
{
    Own(Hero(1, 10, kMaterialHero, 5));
    Own(Hero(1, 11, kChainHero, 9));
    base->setActiveHeroTeam(2);
    std::map<int, HeroGuid> slots = {
        {9, HeroGuid(1, 10)}, {11, HeroGuid(1, 11)}, {10, HeroGuid(1, 99)}};
    base->setHeroTeam(slots);
    EXPECT_EQ(log, Log{"base 2:12"});

    std::map<int, HeroDynamicData> team;
    base->getNowHeroTeam(team);
    ASSERT_EQ(team.size(), 2u) << "an unowned hero is an empty position";
    EXPECT_EQ(team[0].m_nHeroId, kMaterialHero);
    EXPECT_EQ(team[1].m_nHeroId, kChainHero);

    base->getSuperItemBagRef()[0].m_nItemLevel = 4;
    // Team 0 has no slots seated in this test, so its score is 0.
    EXPECT_EQ(base->getTeamTotalBattleScore(0), 0);
    EXPECT_EQ(base->getSuperSkills(), (std::map<int, int>{{1, 4}}));
}

TEST_F(PersonalBaseDataTest, TheGuidedFirstBattleLendsTheFirstSuperSkill)
{
    guide.step = 0;
    // While the first battle is being guided (step 0), skill 1 is reported at level 1 whatever the
    // item's real level. Once the guide moves on, the item's level 4 shows.
    EXPECT_EQ(base->getSuperSkills(), (std::map<int, int>{{1, 1}}));
    base->getSuperItemBagRef()[0].m_nItemLevel = 4;
    EXPECT_EQ(base->getSuperSkills(), (std::map<int, int>{{1, 1}}));
    guide.step = 1;
    EXPECT_EQ(base->getSuperSkills(), (std::map<int, int>{{1, 4}}));
}

TEST_F(PersonalBaseDataTest, HeroPartsCompoundWithPointsUpToTheirCap)
{
    struct Case {
        const char* name;
        int part;
        int count;
        int points;
        int expected;
    };
    // Part 50 needs 10 parts, and at most 5 points can stand in for missing parts. For example, 8
    // parts and 2 points give 8 + 2 = 10, enough; 4 parts and 9 points give 4 + 5 = 9, not enough.
    // The INT_MAX and INT_MIN rows show that adding points does not wrap around.
    const std::vector<Case> cases = {
        {"one point short", 50, 8, 1, 0},
        {"points make up the rest", 50, 8, 2, 1},
        {"points capped at 5", 50, 4, 9, 0},
        {"enough parts alone", 50, 10, 0, 1},
        {"no part row", 51, 99, 99, 0},
        {"parts at the top of the range", 50, INT_MAX, 5, 1},
        {"parts and points at the bottom of the range", 50, INT_MIN, INT_MIN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        base->getPersonalBaseData()->m_SimpleInfo.m_nHeroPartPoints = c.points;
        EXPECT_EQ(base->canHeroPartCompount(c.part, c.count), c.expected);
        // The same case is checked again through the scan over all held parts, which must agree
        // with the direct check.
        base->getPersonalBaseData()->m_mapHeroParts = {{c.part, c.count}};
        EXPECT_EQ(base->hasCanCompountHeroPart(), c.expected);
    }
}

TEST_F(PersonalBaseDataTest, AwakeningConsumesOnlyAFreeHeroOtherThanItself)
{
    const HeroDynamicData awakening = Hero(1, 1, kAwakeHero);
    Own(awakening);
    struct Case {
        const char* name;
        int materialId;
        int where;  // 0 free, 1 in a team, 2 in a destiny cell
        int expected;
    };
    const std::vector<Case> cases = {
        {"a free material hero", kMaterialHero, 0, 1},
        {"the material is in a team", kMaterialHero, 1, 0},
        {"the material is in a destiny cell", kMaterialHero, 2, 0},
        {"another kind of hero", kChainHero, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PersonalBaseInfo* info = base->getPersonalBaseData();
        info->m_mapTeamSlots.clear();
        info->m_mapDestinySlots.clear();
        // The material from the previous case is removed, so exactly one candidate (1,2) exists in
        // each case.
        info->m_mapHeroes.erase(HeroGuid(1, 2));
        Own(Hero(1, 2, c.materialId));
        if (c.where == 1) {
            Seat(5, HeroGuid(1, 2));
        } else if (c.where == 2) {
            info->m_mapDestinySlots[3] = HeroGuid(1, 2);
        }
        EXPECT_EQ(base->heroHasEnoughAwakeSrc(awakening), c.expected);
        EXPECT_EQ(base->hasCanAwakeHeroWithEnoughSrc(), c.expected);
    }

    // A hero of the material's own kind never consumes itself.
    const HeroDynamicData alone = Hero(1, 1, kAwakeHero);
    base->getPersonalBaseData()->m_mapHeroes.clear();
    Own(alone);
    // When the only hero of the right kind is the awakening hero itself, that does not count as a
    // material.
    EXPECT_EQ(base->heroHasEnoughAwakeSrc(alone), 0);
    HeroDynamicData topped = alone;
    topped.m_nAwakeLevel = 3;
    Own(Hero(1, 2, kMaterialHero + 3));
    // `kMaterialHero + 3` has no hero row. With awake level 3 the answer is 0 even though a second
    // hero is owned.
    EXPECT_EQ(base->heroHasEnoughAwakeSrc(topped), 0) << "awake level at the star rank";
}

// Column 33 + L names the material of awakening level L; the material of level 0 plus L is
// another hero altogether.
TEST_F(PersonalBaseDataTest, EachAwakeningLevelNamesItsOwnMaterial)
{
    struct Case {
        const char* name;
        int awakened;
        int owned;  // the table id of the one other hero owned; 0 for none
        int expected;
    };
    // Column 33 + L holds the material for awakening level L. Level 2 reads column 35, which holds
    // "0", so no hero is needed. Level -40 would read column 33 - 40 = -7, before the row starts,
    // so again none is needed. At INT_MIN and INT_MAX the answer is 0, even with `kMaterialHero`
    // owned.
    const std::vector<Case> cases = {
        {"level 0 takes column 33's hero", 0, kMaterialHero, 1},
        {"level 1 takes column 34's hero", 1, kChainPartner, 1},
        {"level 1 is not column 33's hero plus one", 1, kMaterialHero + 1, 0},
        {"level 1 is not column 33's hero", 1, kMaterialHero, 0},
        {"level 2 needs none", 2, 0, 1},
        // The level is the server's: one whose column would lie before the row needs none.
        {"a level far below 0", -40, 0, 1},
        {"the bottom of the range", INT_MIN, kMaterialHero, 0},
        {"the top of the range", INT_MAX, kMaterialHero, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        base->getPersonalBaseData()->m_mapHeroes.clear();
        HeroDynamicData awakening = Hero(1, 1, kAwakeHero);
        awakening.m_nAwakeLevel = c.awakened;
        Own(awakening);
        if (c.owned != 0) {
            Own(Hero(1, 2, c.owned));
        }
        EXPECT_EQ(base->heroHasEnoughAwakeSrc(awakening), c.expected);
    }
}

TEST_F(PersonalBaseDataTest, ATeamMemberWantsADestinyHeroOnlyForAFreeUnlockedCell)
{
    PersonalBaseInfo* info = base->getPersonalBaseData();
    Own(Hero(1, 1, kChainHero));
    Own(Hero(1, 2, kChainPartner));
    Seat(4, HeroGuid(1, 1));  // team 1, position 0

    // `kChainHero`'s partner is owned and free, but with no destiny cell unlocked there is nowhere
    // to put it.
    EXPECT_EQ(base->isHeroTeamMemeberHavingDestinyHero(1, 0), 0) << "no cell unlocked";
    base->onDestinyCellUnlocked(2);
    EXPECT_EQ(base->isHeroTeamMemeberHavingDestinyHero(1, 0), 1);
    EXPECT_EQ(base->hasHeroCanAddToDestinyChain(), 1);
    EXPECT_EQ(base->isHeroTeamMemeberHavingDestinyHero(1, 1), 0) << "empty position";

    std::map<int, HeroGuid> cells = {{12, HeroGuid(1, 2)}};
    // The chain is keyed by cell. Here cell 12 is the one that counts as this team's only unlocked
    // cell, and once the partner sits there the member no longer wants a hero.
    base->setHeroDestinyChain(cells);
    EXPECT_EQ(base->isHeroTeamMemeberHavingDestinyHero(1, 0), 0) << "the only cell is taken";

    cells = {{2, HeroGuid(1, 2)}};
    base->setHeroDestinyChain(cells);
    EXPECT_EQ(base->isHeroTeamMemeberHavingDestinyHero(1, 0), 0)
        << "the partner sits in another team's cell";

    info->m_mapDestinySlots.clear();
    // With the destiny cells cleared, the partner still does not count as free, because it is
    // seated in a team slot.
    Seat(5, HeroGuid(1, 2));
    EXPECT_EQ(base->isHeroTeamMemeberHavingDestinyHero(1, 0), 0) << "the partner is in a team";
}

// ---- Server figures at the ends of the range

TEST_F(PersonalBaseDataTest, AnActiveTeamAtEitherEndOfTheRangeHasNoHeroes)
{
    Own(Hero(1, 10, kMaterialHero));
    Seat(0, HeroGuid(1, 10));
    // Team numbers at either end of the range give an empty result instead of reading slot keys
    // derived from them.
    for (int team : {INT_MAX, INT_MIN}) {
        SCOPED_TRACE(team);
        base->getPersonalBaseData()->m_nActiveTeam = team;
        std::map<int, HeroDynamicData> heroes;
        base->getNowHeroTeam(heroes);
        EXPECT_TRUE(heroes.empty());
    }
}

TEST_F(PersonalBaseDataTest, TeamScoresAtEitherEndOfTheRangeStayAtThatEnd)
{
    for (int bonus : {INT_MAX, INT_MIN}) {
        SCOPED_TRACE(bonus);
        for (int serial : {10, 11}) {
            HeroDynamicData hero = Hero(1, serial, kMaterialHero);
            hero.m_nHpBonus = bonus;
            hero.m_nAttackBonus = bonus;
            Own(hero);
            Seat(serial - 10, hero.m_Guid);
        }
        // Two heroes, each with HP and attack bonuses at INT_MAX, add up to INT_MAX, and the same
        // holds at INT_MIN. So the team total saturates and does not wrap around.
        EXPECT_EQ(base->getTeamTotalBattleScore(0), bonus);
    }
}

TEST_F(PersonalBaseDataTest, AStagePassedAtTheTopOfTheRangeOpensNothing)
{
    base->OnCopyScenePassed(INT_MAX, false);
    EXPECT_EQ(base->GetNewActiveScene(), -1);
}

TEST_F(PersonalBaseDataTest, ASuperItemCellAtEitherEndOfTheRangeHasNothingToPay)
{
    base->getTreasuresRef()[77] = 100;
    base->getSuperItemBagRef()[0].m_anCellLevel[0] = 1;
    // At cell level 1 there are 100 of item 77 against a cost of 5, so the cell can level up. This
    // makes the 0 results that follow come from the extreme level alone.
    ASSERT_EQ(base->canSuperItemSubcellLevelupNow(0, 0), 1);
    for (int level : {INT_MAX, INT_MIN}) {
        SCOPED_TRACE(level);
        base->getSuperItemBagRef()[0].m_anCellLevel[0] = level;
        EXPECT_EQ(base->canSuperItemSubcellLevelupNow(0, 0), 0);
        EXPECT_EQ(base->canSuperItemSubcellUnlockNow(0, 0), 0);
    }
}

TEST_F(PersonalBaseDataTest, CountsTakenAwayPastEitherEndOfTheRangeSaturate)
{
    struct Case {
        const char* name;
        int held;
        int taken;
        int left;
    };
    // For example, 5 - INT_MIN and (INT_MAX - 5) - (-10) both go past the top, and the result is
    // held at INT_MAX instead of wrapping. Because it stays positive, the entry is kept.
    const std::vector<Case> cases = {
        {"a negative count taken near the top", INT_MAX - 5, -10, INT_MAX},
        {"the bottom of the range taken", 5, INT_MIN, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        base->getPersonalBaseData()->m_mapHeroParts = {{1, c.held}};
        base->delHeroparts({{1, c.taken}});
        EXPECT_EQ(base->getPersonalBaseData()->m_mapHeroParts[1], c.left);
    }
}

TEST_F(PersonalBaseDataTest, AWarTreeDoorStaysLockedWithoutTheTree)
{
    base->getTreasuresRef()[77] = 100;
    EXPECT_EQ(base->isTreeDoorUnloacked(0), 0);
    EXPECT_EQ(base->hasWorldTreasureCanUnlockOrLvup(), 0);
    Building tree;
    tree.m_nObjectId = 3;
    // A building with logic type 9 is the tree the door check looks for. At its level 2 the door
    // needs 3, so door 0 stays locked until `changeBuildingLevel(3, 3)` raises object 3 to level
    // 3.
    tree.m_nLogicType = 9;
    tree.m_nLevel = 2;
    base->addBuilding(&tree);
    EXPECT_EQ(base->isTreeDoorUnloacked(0), 0) << "level 2 below the door's 3";
    base->changeBuildingLevel(3, 3);
    EXPECT_EQ(base->isTreeDoorUnloacked(0), 1);
    EXPECT_EQ(base->isTreeDoorUnloacked(1), 0) << "no row for door 1";
}

TEST_F(PersonalBaseDataTest, SettersIgnoreIndexesOutsideTheRecord)
{
    ::testing::internal::CaptureStdout();
    // Each call uses an index past the end of its record. The test expects the word "outside" in
    // stdout and no announcement.
    base->onDestinyCellUnlocked(10);
    base->updateSuperItemBagLevel(5, 0, 1, 1);
    base->setActiveHeroTeam(7);
    base->setAsTeamLeader(3);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("outside"), std::string::npos) << out;
    EXPECT_TRUE(log.empty());
    // Item 4, cell 4 lies in range: the level is written and the base announces code 9.
    base->updateSuperItemBagLevel(4, 4, 2, 3);
    EXPECT_EQ(base->getSuperItemBagRef()[4].m_anCellLevel[4], 3);
    EXPECT_EQ(log, Log{"base 2:9"});
}

// ---- The sorted hero list

TEST_F(PersonalBaseDataTest, TheSortedListPutsTeamMembersFirstInEveryOrder)
{
    const int ids[] = {kMaterialHero, kChainHero, kChainPartner, kAwakeHero, kMaterialHero};
    for (int serial = 1; serial <= 5; ++serial) {
        // Levels are serial * 3, so every hero differs by level. Serials 1 and 5 share a table id,
        // so ties on table values are possible.
        Own(Hero(1, serial, ids[serial - 1], serial * 3));
    }
    Seat(0, HeroGuid(1, 2));
    Seat(13, HeroGuid(1, 4));
    // Each sort key is paired with its comparator. Key 4 and key 5 both use the guid comparator.
    typedef bool (*Comparator)(const HeroListEntry&, const HeroListEntry&);
    const std::vector<std::pair<int, Comparator>> orders = {
        {PROPERTY_LEVEL, compareForNatureProperty},
        {PROPERTY_HP, compareForHP},
        {PROPERTY_ATTACK, compareForAttack},
        {PROPERTY_SPEED, compareForSpeed},
        {4, compareForHeroGuid},
        {5, compareForHeroGuid},
        {PROPERTY_BATTLE_SCORE, compareForHeroBattleScore}};
    SortedHeroList list;
    EXPECT_EQ(list.init(nullptr), 1);
    for (const auto& order : orders) {
        SCOPED_TRACE(order.first);
        list.sortHero(static_cast<HeroListCardForSelectProperty>(order.first));
        const std::vector<SortedHeroList::Entry>& heroes = list.getHeroes();
        ASSERT_EQ(heroes.size(), 5u);
        // Serials 2 and 4 are the seated heroes. 2 + 4 = 6 holds whichever of them comes first.
        EXPECT_EQ(heroes[0].first.m_nSerial + heroes[1].first.m_nSerial, 6) << "2 and 4 first";
        for (size_t i = 1; i < heroes.size(); ++i) {
            // The pair at i = 2 crosses from team members to the others, so it is not held to the
            // order.
            if (i != 2) {
                EXPECT_FALSE(order.second(heroes[i], heroes[i - 1])) << "out of order at " << i;
            }
        }
    }
    list.sortHero(static_cast<HeroListCardForSelectProperty>(4));
    std::vector<int> serials;
    for (const auto& entry : list.getHeroes()) {
        serials.push_back(entry.first.m_nSerial);
    }
    // Under key 4, each group runs by descending serial: 4, 2 for the seated heroes, then 5, 3, 1.
    EXPECT_EQ(serials, (std::vector<int>{4, 2, 5, 3, 1}));
}

TEST_F(PersonalBaseDataTest, TheSortedListLoadsFilteredHeroesAndHandsThemOutInDisplayOrder)
{
    for (int serial = 1; serial <= 4; ++serial) {
        Own(Hero(1, serial, kMaterialHero, serial));
    }
    Own(Hero(1, 5, kNoRowHero));
    Own(Hero(1, 6, kMaterialHero, 60));
    SortedHeroList list;
    // The filter drops serial 6 (level 60). Serial 5 passes the filter but is left out because
    // `kNoRowHero` has no row, which leaves 4 entries.
    list.init([](const HeroDynamicData& hero) { return hero.m_nLevel < 10; });
    ASSERT_EQ(list.getHeroes().size(), 4u) << "filtered out, and left out without a row";
    // A tag is the position at load time. Serial 3 was loaded third, so its tag is 2, and an
    // unloaded guid reads 0.
    EXPECT_EQ(list.getHeroTag(HeroGuid(1, 1)), 0);
    EXPECT_EQ(list.getHeroTag(HeroGuid(1, 3)), 2);
    EXPECT_EQ(list.getHeroTag(HeroGuid(1, 5)), 0) << "never loaded";
    // Seating serial 2 before the sort moves it to the front, and the rest follow by descending
    // serial.
    Seat(5, HeroGuid(1, 2));
    list.sortHero(static_cast<HeroListCardForSelectProperty>(4));
    EXPECT_EQ(list.getHeroTag(HeroGuid(1, 3)), 2) << "sorting keeps the tags";

    std::vector<int> popped;
    while (list.hasHeroToLoad()) {
        popped.push_back(list.popHeroToLoad().m_Guid.m_nSerial);
    }
    EXPECT_EQ(popped, (std::vector<int>{2, 4, 3, 1})) << "the rows in view first";
    EXPECT_FALSE(list.popHeroToLoad().m_Guid.IsValid()) << "a default record when empty";

    // Sorted again halfway, the rest follow the new order, none twice.
    SortedHeroList resorted;
    // The second list is popped twice under the HP order and then sorted under key 4. The
    // remaining pops must follow the new order and skip the two heroes already handed out.
    resorted.init(nullptr);
    resorted.sortHero(PROPERTY_HP);
    std::vector<int> handed = {resorted.popHeroToLoad().m_Guid.m_nSerial,
                               resorted.popHeroToLoad().m_Guid.m_nSerial};
    resorted.sortHero(static_cast<HeroListCardForSelectProperty>(4));
    std::vector<int> rest;
    for (const auto& entry : resorted.getHeroes()) {
        if (entry.first.m_nSerial != handed[0] && entry.first.m_nSerial != handed[1]) {
            rest.push_back(entry.first.m_nSerial);
        }
    }
    while (resorted.hasHeroToLoad()) {
        handed.push_back(resorted.popHeroToLoad().m_Guid.m_nSerial);
    }
    ASSERT_EQ(handed.size(), resorted.getHeroes().size());
    EXPECT_EQ(std::vector<int>(handed.begin() + 2, handed.end()), rest);
}
