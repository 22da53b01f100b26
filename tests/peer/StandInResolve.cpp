#include <set>
#include <string>

#include "Public/Packets/SessionPackets.h"
#include "tests/peer/DemoHeroes.h"
#include "tests/peer/DemoResolve.h"
#include "tests/peer/StandIn.h"

namespace testpeer {

namespace {

const size_t kMostHeroes = 6;

// The quality of a demo hero: its stars, as the demo's hero rows give it.
int QualityOf(int heroId)
{
    for (const demoworld::Hero& hero : demoresolve::kHeroes) {
        if (hero.id == heroId) {
            return hero.stars;
        }
    }
    for (const demoworld::Hero& hero : demoworld::kSpareHeroes) {
        if (hero.id == heroId) {
            return demoworld::kSpareHeroQuality;
        }
    }
    for (const demoworld::Hero& hero : demoworld::kHeroes) {
        if (hero.id == heroId) {
            return hero.stars;
        }
    }
    return 1;
}

bool Bound(const PersonalBaseInfo& base, const HeroGuid& guid)
{
    for (const auto& slot : base.m_mapTeamSlots) {
        if (slot.second == guid) {
            return true;
        }
    }
    for (const auto& slot : base.m_mapDestinySlots) {
        if (slot.second == guid) {
            return true;
        }
    }
    return false;
}

void Refuse(PeerLink& link)
{
    SCOperationResponse refused;
    refused.m_nResult = 0;
    link.Send(refused);
}

}  // namespace

void AddDemoResolve(GameAccount& account)
{
    for (const demoworld::Hero& spare : demoresolve::kHeroes) {
        HeroDynamicData hero;
        hero.m_Guid = HeroGuid(0, spare.id);
        hero.m_nHeroId = spare.id;
        hero.m_nLevel = spare.level;
        account.base.m_mapHeroes[hero.m_Guid] = hero;
        account.base.m_mapHandbook[spare.id] = 1;
    }
}

// Every hero named must be the player's, named once, and in no team or destiny chain: the client
// offers no other, so anything else is refused whole. The new gold and points are announced after
// the result, as the client shows the points it gained added to the balance it had.
void StandIn::SplitHeroes(const CSHeroOperation& ask, PeerLink& link)
{
    PersonalBaseInfo& base = m_account.base;
    std::set<HeroGuid> named;
    bool valid = !ask.m_vecHeroes.empty() && ask.m_vecHeroes.size() <= kMostHeroes;
    for (const HeroGuid& guid : ask.m_vecHeroes) {
        valid = valid && base.m_mapHeroes.count(guid) != 0 && named.insert(guid).second &&
                !Bound(base, guid);
    }
    if (!valid) {
        Log("game: a decomposition names a hero the player cannot give up");
        Refuse(link);
        return;
    }
    SCHeroSplitResult result;
    SCHeroInfoChanged removed;
    removed.m_nKind = SCHeroInfoChanged::KIND_HEROES_REMOVED;
    int points = 0;
    for (const HeroGuid& guid : ask.m_vecHeroes) {
        const int quality = QualityOf(base.m_mapHeroes[guid].m_nHeroId);
        points += demoresolve::PointsFor(quality);
        result.m_nGold += demoresolve::GoldFor(quality);
        base.m_mapHeroes.erase(guid);
        removed.m_vecGuids.push_back(guid);
    }
    result.m_usSecondAmount = static_cast<uint16_t>(points);
    result.m_mapItems[demoresolve::kItem] = demoresolve::kItemCount;
    base.m_SimpleInfo.m_nGold += result.m_nGold;
    base.m_SimpleInfo.m_nHeroPartPoints += points;
    base.m_mapItems[demoresolve::kItem] += demoresolve::kItemCount;
    link.Send(removed);
    SCTreasureInfoChanged gained;
    gained.m_nKind = 0;
    gained.m_mapItems = result.m_mapItems;
    link.Send(gained);
    link.Send(result);
    SendResources(link);
    Log("game: " + std::to_string(ask.m_vecHeroes.size()) + " heroes decomposed for " +
        std::to_string(points) + " points");
}

}  // namespace testpeer
