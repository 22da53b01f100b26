// The stand-in's evolutions: a hero at its maximum level becomes its target's kind for the
// target's gold and its items (the ordinary target) or the heroes named in the request (the
// special ones), read from the hero table as the client reads them.
#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "Classes/table/TableDefine.h"
#include "Public/Packets/SessionPackets.h"
#include "Public/Packets/TownPackets.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "tests/peer/DemoEvolve.h"
#include "tests/peer/StandIn.h"

namespace testpeer {

namespace {

const int kMaxLevelColumn = 18;
const int kFirstTargetColumn = 83;
const int kTargets = 4;
const int kGoldColumn = 87;
const int kFirstRequirementColumn = 88;
const int kRequirementSlots = 5;
const int kNone = -1;

int Cell(int heroId, int column, int fallback = 0)
{
    return TableCellInt(TABLE_HERO, reinterpret_cast<const FIELD*>(GetHeroStaticData(heroId)),
                        column, fallback);
}

bool InTeam(const PersonalBaseInfo& base, const HeroGuid& guid)
{
    return std::any_of(base.m_mapTeamSlots.begin(), base.m_mapTeamSlots.end(),
                       [&guid](const auto& slot) { return slot.second == guid; });
}

// The requirement slots in use of a target: (id, count or least luck).
std::vector<std::pair<int, int>> Requirements(int targetId)
{
    std::vector<std::pair<int, int>> needs;
    for (int slot = 0; slot < kRequirementSlots; ++slot) {
        const int id = Cell(targetId, kFirstRequirementColumn + 2 * slot, kNone);
        if (id != kNone) {
            needs.emplace_back(id, Cell(targetId, kFirstRequirementColumn + 2 * slot + 1));
        }
    }
    return needs;
}

}  // namespace

void AddDemoEvolve(GameAccount& account)
{
    for (const demoevolve::OwnedHero& owned : demoevolve::kOwned) {
        HeroDynamicData hero;
        hero.m_Guid = HeroGuid(0, owned.serial);
        hero.m_nHeroId = owned.kind->id;
        hero.m_nLevel = owned.level;
        hero.m_nGrowth = owned.luck;
        account.base.m_mapHeroes[hero.m_Guid] = hero;
        account.base.m_mapHandbook[owned.kind->id] = 1;
    }
    for (const demoevolve::Item& item : demoevolve::kItems) {
        account.base.m_mapItems[item.id] = item.held;
    }
    // Room for them: with the hero slots full no stage could be entered.
    account.player.m_sHeroBagPlaces += static_cast<short>(std::size(demoevolve::kOwned));
}

// The ordinary target's items must be held; each special requirement is met by the hero named
// in its place, the player's, used once, neither the one evolving nor a team member.
bool StandIn::EvolveHero(const CSHeroOperation& ask, PeerLink& link)
{
    PersonalBaseInfo& base = m_account.base;
    const auto source = base.m_mapHeroes.find(ask.m_Target);
    const int index = ask.m_ucChoice;
    if (source == base.m_mapHeroes.end() || index >= kTargets) {
        Log("game: no hero " + std::to_string(ask.m_Target.m_nSerial) + " to evolve");
        return false;
    }
    HeroDynamicData& hero = source->second;
    const int target = Cell(hero.m_nHeroId, kFirstTargetColumn + index, kNone);
    const int gold = Cell(target, kGoldColumn);
    const std::vector<std::pair<int, int>> needs = Requirements(target);
    bool met = GetHeroStaticData(target) != nullptr &&
               hero.m_nLevel >= Cell(hero.m_nHeroId, kMaxLevelColumn) &&
               base.m_SimpleInfo.m_nGold >= gold;
    if (index == 0) {
        for (const auto& [item, count] : needs) {
            const auto held = base.m_mapItems.find(item);
            met = met && held != base.m_mapItems.end() && held->second >= count;
        }
    } else {
        std::set<HeroGuid> used;
        met = met && ask.m_vecHeroes.size() == needs.size();
        for (size_t k = 0; met && k < needs.size(); ++k) {
            const HeroGuid& guid = ask.m_vecHeroes[k];
            const auto material = base.m_mapHeroes.find(guid);
            met = material != base.m_mapHeroes.end() && guid != ask.m_Target &&
                  used.insert(guid).second && !InTeam(base, guid) &&
                  material->second.m_nHeroId == needs[k].first &&
                  material->second.m_nGrowth >= needs[k].second;
        }
    }
    if (!met) {
        Log("game: hero " + std::to_string(ask.m_Target.m_nSerial) + " cannot take target " +
            std::to_string(index));
        return false;
    }
    hero.m_nHeroId = target;
    SCHeroInfoChanged evolved;
    evolved.m_nKind = SCHeroInfoChanged::KIND_HEROES_UPDATED;
    evolved.m_vecHeroes.push_back(hero);
    link.Send(evolved);
    if (base.m_mapHandbook.count(target) == 0) {
        base.m_mapHandbook[target] = 1;
        SCHeroesManualChanged handbook;
        handbook.m_nHeroId = target;
        handbook.m_nValue = 1;
        link.Send(handbook);
    }
    if (index == 0) {
        SCTreasureInfoChanged used;
        used.m_nKind = 1;
        for (const auto& [item, count] : needs) {
            used.m_mapItems[item] = count;
            if ((base.m_mapItems[item] -= count) <= 0) {
                base.m_mapItems.erase(item);
            }
        }
        link.Send(used);
    } else {
        SCHeroInfoChanged removed;
        removed.m_nKind = SCHeroInfoChanged::KIND_HEROES_REMOVED;
        for (const HeroGuid& guid : ask.m_vecHeroes) {
            base.m_mapHeroes.erase(guid);
            removed.m_vecGuids.push_back(guid);
        }
        link.Send(removed);
    }
    base.m_SimpleInfo.m_nGold -= gold;
    SendResources(link);
    return true;
}

}  // namespace testpeer
