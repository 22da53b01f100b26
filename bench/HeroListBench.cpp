// The hero screens' refresh costs on a roster of a few hundred heroes: every red-point check the
// main hub asks for, and loading and sorting a hero list.
#include <benchmark/benchmark.h>

#include <string>

#include "Classes/Game/Game.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/SortedHeroList.h"
#include "Classes/table/TableDefine.h"
#include "tests/support/tables/TreeFolder.h"

namespace {

// Hero ids are kFirstHeroId + kind * 100, from 1000 for kind 0 to 12900 for kind 119.
const int kHeroKinds = 120;
const int kFirstHeroId = 1000;
const int kDestinyChains = 30;

// Hero kinds that awaken, evolve into one another and sit in destiny chains; each chain names
// three kinds.
tablefixture::TableTree RosterTree()
{
    tablefixture::TableTree tree = tablefixture::TableTree::Standard();
    tablefixture::TableFile& heroes = tree.Table(TABLE_HERO).ClearRows();
    for (int kind = 0; kind < kHeroKinds; ++kind) {
        const int id = kFirstHeroId + kind * 100;
        // Each row names the following kind's id, and kind 119 wraps to 1000, so every id a row
        // names also has a row.
        const int next = kFirstHeroId + ((kind + 1) % kHeroKinds) * 100;
        heroes.Row({{0, std::to_string(id)},
                    {11, "5"},
                    {13, std::to_string(kind % 6)},
                    {18, "40"},
                    {23, std::to_string(200 + kind)},
                    {25, std::to_string(50 + kind)},
                    {32, "1"},
                    {33, std::to_string(next)},
                    {83, std::to_string(next)},
                    {84, "-1"},
                    {85, "-1"},
                    {86, "-1"},
                    {88, "7"},
                    {89, "1000"},
                    {90, "-1"},
                    {92, "-1"},
                    {94, "-1"},
                    {96, "-1"},
                    {100, std::to_string(kind % kDestinyChains)},
                    {101, std::to_string(kind)}});
    }
    // Chain 0 yields "4100,7200,10300": (0 + 31k) % 120 gives kinds 31, 62 and 93. The modulo
    // applies before * 100.
    for (int chain = 0; chain < kDestinyChains; ++chain) {
        std::string members;
        for (int k = 1; k <= 3; ++k) {
            members += (k > 1 ? "," : "") +
                       std::to_string(kFirstHeroId + (chain + k * 31) % kHeroKinds * 100);
        }
        tree.Table(TABLE_FATE).Row({{0, std::to_string(chain)}, {2, members}});
    }
    // Rows 0 to 49 match the 50 part and item keys the Roster fills.
    for (int part = 0; part < 50; ++part) {
        tree.Table(TABLE_HEROPART).Row({{0, std::to_string(part)}, {5, "1000"}, {6, "5"}});
    }
    return tree;
}

// A base of the given number of heroes, two full teams, unlocked destiny cells, items and parts.
class Roster {
public:
    // The tables are loaded before the DataCenter is made and adopted. The heroes are then written
    // straight into its base info through the pointer.
    explicit Roster(int heroes)
    {
        folder.Write(RosterTree());
        gLoadAllTables();
        center = new DataCenter();
        center->Instance();
        Game::sharedGame()->AdoptDataCenter(center);
        PersonalBaseInfo* info = center->getPersonalBaseData()->getPersonalBaseData();
        for (int serial = 0; serial < heroes; ++serial) {
            HeroDynamicData hero;
            hero.m_Guid = HeroGuid(1, serial);
            // Since 7 and 120 share no factor, every 120 serials cover each kind once; 300 heroes
            // give 60 kinds three copies and 60 kinds two.
            hero.m_nHeroId = kFirstHeroId + (serial * 7 % kHeroKinds) * 100;
            hero.m_nLevel = 1 + serial % 30;
            hero.m_nGrowth = serial % 50;
            hero.m_anSkillId[0] = 1;
            info->m_mapHeroes[hero.m_Guid] = hero;
        }
        // Slots 0 to 7 take serials 0, 3, …, 21, so the roster needs at least 22 heroes for every
        // slot to name an existing hero.
        for (int key = 0; key < 8; ++key) {
            info->m_mapTeamSlots[key] = HeroGuid(1, key * 3);
        }
        for (int cell = 0; cell < PersonalBaseInfo::DESTINY_CELLS; ++cell) {
            info->m_aucDestinyCells[cell] = 1;
        }
        for (int part = 0; part < 50; ++part) {
            info->m_mapHeroParts[part] = part;
            info->m_mapItems[part] = part;
        }
    }
    // Detaches the data center before the tables go, in the reverse order of setup.
    ~Roster()
    {
        Game::sharedGame()->AdoptDataCenter(nullptr);
        gUnloadAllTables();
    }

    tablefixture::TreeFolder folder;
    DataCenter* center;
};

void BM_RedPointChecks(benchmark::State& state)
{
    Roster roster(static_cast<int>(state.range(0)));
    const PersonalBaseData* base = roster.center->getPersonalBaseData();
    for (auto _ : state) {
        // The six answers are summed as 0 or 1 each, and DoNotOptimize keeps every check from
        // being dropped.
        int shown = base->hasCanUpgradeSkillHero() + base->hasCanCompountHeroPart() +
                    base->hasHeroWithEnoughEvoResource() + base->hasCanAwakeHeroWithEnoughSrc() +
                    base->hasWorldTreasureCanUnlockOrLvup() + base->hasHeroCanAddToDestinyChain();
        benchmark::DoNotOptimize(shown);
    }
    state.counters["heroes"] = static_cast<double>(state.range(0));
}

void BM_SortedHeroListInitAndSort(benchmark::State& state)
{
    Roster roster(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new list each iteration, so every measurement includes init as well as the sort.
        SortedHeroList list;
        list.init(nullptr);
        list.sortHero(PROPERTY_BATTLE_SCORE);
        benchmark::DoNotOptimize(list.getHeroes().data());
    }
    // One item per hero loaded and sorted.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// Both benchmarks run on a 300-hero roster.
BENCHMARK(BM_RedPointChecks)->Arg(300);
BENCHMARK(BM_SortedHeroListInitAndSort)->Arg(300);
