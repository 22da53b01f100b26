/*
 * Builds a list of the owned heroes taken from the personal base data, optionally filtered, and
 * sorts it by a chosen property with team members first. It then hands the heroes out one at a
 * time for loading. init rebuilds the list and a map from each guid to its position in init order.
 * sortHero reorders the list and moves the hand-out cursor back to the front. popHeroToLoad walks
 * forward from the cursor, skipping heroes already handed out since the last init.
 */
#include "Classes/data/SortedHeroList.h"

#include <algorithm>
#include <cstdio>

#include "Classes/Game/Game.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Public/PublicFunc.h"
#include "base/Utility.h"

namespace {

// A hero counts as a member when both tag and serial match a guid in the team; the check is linear
// in team size.
bool IsTeamMember(const HeroGuid& guid, const std::map<int, HeroDynamicData>& team)
{
    for (const auto& member : team) {
        if (member.second.m_Guid.m_ucTag == guid.m_ucTag &&
            member.second.m_Guid.m_nSerial == guid.m_nSerial) {
            return true;
        }
    }
    return false;
}

PersonalBaseData* Base()
{
    DataCenter* center = Game::sharedGame()->GetDataCenter();
    // Gives null while there is no data center yet, and callers check for that.
    return center != nullptr ? center->getPersonalBaseData() : nullptr;
}

}  // namespace

// Each position holds the comparator for the property with that index, and two adjacent positions
// both use compareForHeroGuid.
SortedHeroList::SortedHeroList()
    : m_pHeroes(new std::vector<Entry>()),
      m_comparators{compareForNatureProperty, compareForHP,       compareForAttack,
                    compareForSpeed,          compareForHeroGuid, compareForHeroGuid,
                    compareForHeroBattleScore},
      m_nextToLoad(0)
{
}

int SortedHeroList::init(HeroFilter filter)
{
    // Everything from an earlier init is dropped, including the record of heroes handed out, so
    // every hero can be popped again.
    m_pHeroes.reset(new std::vector<Entry>());
    m_heroTags.clear();
    m_handedOut.clear();
    m_nextToLoad = 0;
    PersonalBaseData* base = Base();
    if (base == nullptr) {
        SDK_Log("SortedHeroList: no base data yet, the list is empty");
        // Returns 1 on both paths, also when nothing was loaded.
        return 1;
    }
    for (const auto& owned : base->getHeroesRef()) {
        const HeroDynamicData& hero = owned.second;
        if (filter != nullptr && !filter(hero)) {
            continue;
        }
        // A hero without a row in the static table is skipped after a tip is shown, so it gets no
        // tag and no place in the list.
        if (GetHeroStaticData(hero.m_nHeroId) == nullptr) {
            char text[64];
            std::snprintf(text, sizeof text, "No %d in t_Hero.txt", hero.m_nHeroId);
            Game::sharedGame()->PopupSystemTips(text);
            continue;
        }
        // The tag is the hero's index in init order, read before the push.
        m_heroTags[owned.first] = static_cast<int>(m_pHeroes->size());
        m_pHeroes->emplace_back(owned.first, hero);
    }
    return 1;
}

void SortedHeroList::sortHero(HeroListCardForSelectProperty property)
{
    const int index = static_cast<int>(property);
    // An out-of-range property leaves both the list and the cursor as they were.
    if (index < 0 || index >= kProperties) {
        SDK_Log("SortedHeroList: no sort order %d, the list keeps its order", index);
        return;
    }
    std::map<int, HeroDynamicData> team;
    PersonalBaseData* base = Base();
    if (base != nullptr) {
        base->getHeroTeam(team);
    }
    const Comparator compare = m_comparators[index];
    // Team membership is looked up once per hero, not once per comparison.
    std::vector<std::pair<bool, Entry>> keyed;
    keyed.reserve(m_pHeroes->size());
    for (Entry& entry : *m_pHeroes) {
        // Entries are moved out here and all moved back below, so m_pHeroes keeps its size.
        keyed.emplace_back(IsTeamMember(entry.first, team), std::move(entry));
    }
    // Stable, so that heroes the order cannot tell apart stay in the owned heroes' order and a
    // list looks the same each time it is opened.
    std::stable_sort(keyed.begin(), keyed.end(), [compare](const auto& a, const auto& b) {
        if (a.first != b.first) {
            // When exactly one of the two is in the team, that one comes first.
            return a.first;
        }
        return compare(a.second, b.second);
    });
    for (size_t i = 0; i < keyed.size(); ++i) {
        (*m_pHeroes)[i] = std::move(keyed[i].second);
    }
    // Popping restarts from the front, and m_handedOut still skips heroes already handed out.
    m_nextToLoad = 0;
}

int SortedHeroList::getHeroTag(const HeroGuid& guid)
{
    // operator[] inserts 0 for an unknown guid, so that guid reads as the first position.
    return m_heroTags[guid];
}

HeroDynamicData SortedHeroList::popHeroToLoad()
{
    const std::vector<Entry>& heroes = *m_pHeroes;
    // Example: with heroes A, B and C, B handed out and the cursor at 1, B is skipped and C is
    // returned, leaving the cursor at 3.
    while (m_nextToLoad < heroes.size() && m_handedOut.count(heroes[m_nextToLoad].first) > 0) {
        ++m_nextToLoad;
    }
    if (m_nextToLoad == heroes.size()) {
        // Past the end, a default HeroDynamicData is returned, and every later call returns it
        // too.
        return HeroDynamicData();
    }
    const Entry& next = heroes[m_nextToLoad++];
    // Recording the guid keeps a hero that a later sort moves behind the cursor from being handed
    // out twice.
    m_handedOut.insert(next.first);
    return next.second;
}
