#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Public/Packets/SessionPackets.h"
#include "Public/Packets/TownPackets.h"
#include "Public/PublicFunc.h"
#include "tests/peer/DemoHeroes.h"
#include "tests/peer/StandIn.h"

namespace testpeer {

namespace {

// The most materials one enhancement may name.
const int kEnhanceMaterials = 5;

bool InTeam(const PersonalBaseInfo& base, const HeroGuid& guid)
{
    for (const auto& slot : base.m_mapTeamSlots) {
        if (slot.second == guid) {
            return true;
        }
    }
    return false;
}

// The bare result some operations answer with: 1 when done, 0 when refused.
void SendResult(int result, PeerLink& link)
{
    SCOperationResponse response;
    response.m_nResult = result;
    link.Send(response);
}

}  // namespace

void AddSpareHeroes(GameAccount& account)
{
    for (const demoworld::Hero& spare : demoworld::kSpareHeroes) {
        HeroDynamicData hero;
        // The serial is the hero's id, so two spares of one kind would share a guid and the later
        // would replace the earlier.
        hero.m_Guid = HeroGuid(0, spare.id);
        hero.m_nHeroId = spare.id;
        hero.m_nLevel = spare.level;
        account.base.m_mapHeroes[hero.m_Guid] = hero;
        account.base.m_mapHandbook[spare.id] = 1;
    }
}

PeerScript& StandIn::AnswerHeroes(PeerScript& script)
{
    return script.Answer<CSHeroOperation>(
        [this](const CSHeroOperation& ask, PeerLink& link) { OperateHero(ask, link); });
}

void StandIn::OperateHero(const CSHeroOperation& ask, PeerLink& link)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    switch (ask.m_ucOperation) {
        case HERO_OP_ADD_TO_TEAM:
            SeatHero(ask, link);
            return;
        case HERO_OP_UPGRADE:
            EnhanceHero(ask, link);
            return;
        case HERO_OP_ADD_TO_DESTINY:
            PlaceInDestinyChain(ask, link);
            return;
        case HERO_OP_BLOOD_AWAKE:
            AwakenHero(ask, link);
            return;
        case HERO_OP_BLOOD_BRINGUP:
            BringUpHero(ask, link);
            return;
        case HERO_OP_SPLIT:
            SplitHeroes(ask, link);
            return;
        case HERO_OP_EVOLVE:
            // Evolving answers with its bool turned into a result; the other cases send their own
            // packets.
            SendResult(EvolveHero(ask, link) ? 1 : 0, link);
            return;
        default:
            // Operation codes not listed fall to the skill and sale handler; one it also declines
            // is only logged, with no reply.
            if (!OperateSkillsOrSale(ask, link)) {
                Log("game: hero operation " + std::to_string(ask.m_ucOperation) +
                    " is not played here");
            }
            return;
    }
}

// A material must be the player's, fed once, neither the target nor a team member: the client
// offers no other, so anything else is refused whole.
void StandIn::EnhanceHero(const CSHeroOperation& ask, PeerLink& link)
{
    PersonalBaseInfo& base = m_account.base;
    const auto target = base.m_mapHeroes.find(ask.m_Target);
    std::set<HeroGuid> fed;
    std::vector<HeroDynamicData> materials;
    // From one to kEnhanceMaterials materials; valid then gates the loop, so it stops at the first
    // bad one.
    bool valid = target != base.m_mapHeroes.end() && !ask.m_vecHeroes.empty() &&
                 static_cast<int>(ask.m_vecHeroes.size()) <= kEnhanceMaterials;
    for (size_t i = 0; valid && i < ask.m_vecHeroes.size(); ++i) {
        const HeroGuid& guid = ask.m_vecHeroes[i];
        const auto material = base.m_mapHeroes.find(guid);
        valid = material != base.m_mapHeroes.end() && guid != ask.m_Target &&
                fed.insert(guid).second && !InTeam(base, guid);
        if (valid) {
            materials.push_back(material->second);
        }
    }
    if (!valid) {
        Log("game: an enhancement names a hero the player cannot feed");
        SendResult(0, link);
        return;
    }
    // The work is done on a copy, so a refusal from the tables or the gold leaves the target as it
    // was.
    HeroDynamicData enhanced = target->second;
    int exp = 0;
    int gold = 0;
    // gLevelupHero fills in the exp and gold the materials bring; the gold is checked only once it
    // is known.
    if (!gLevelupHero(enhanced, materials, exp, gold, 1.0f) || base.m_SimpleInfo.m_nGold < gold) {
        Log("game: an enhancement the tables or the gold do not allow is refused");
        SendResult(0, link);
        return;
    }
    base.m_SimpleInfo.m_nGold -= gold;
    SCHeroInfoChanged removed;
    removed.m_nKind = SCHeroInfoChanged::KIND_HEROES_REMOVED;
    for (const HeroGuid& guid : ask.m_vecHeroes) {
        base.m_mapHeroes.erase(guid);
        removed.m_vecGuids.push_back(guid);
    }
    // Erasing the materials leaves the target's iterator valid, and the target is never among them
    // since each differs from it.
    target->second = enhanced;
    link.Send(removed);
    SCHeroInfoChanged updated;
    updated.m_nKind = SCHeroInfoChanged::KIND_HEROES_UPDATED;
    updated.m_vecHeroes.push_back(enhanced);
    link.Send(updated);
    SendResources(link);
    CountQuests(demoworld::kCodeEnhance, link);
    SendResult(1, link);
}

// Returns the hero it adds, so a caller can put it in its own reply.
HeroDynamicData StandIn::GainHero(int heroId, int level, PeerLink& link)
{
    PersonalBaseInfo& base = m_account.base;
    int serial = 0;
    // The new serial is one past the highest owned: with serials 3 and 7 it is 8, and with no
    // heroes it is 1.
    for (const auto& owned : base.m_mapHeroes) {
        serial = std::max(serial, static_cast<int>(owned.first.m_nSerial));
    }
    HeroDynamicData hero;
    hero.m_Guid = HeroGuid(0, serial + 1);
    hero.m_nHeroId = heroId;
    hero.m_nLevel = level;
    base.m_mapHeroes[hero.m_Guid] = hero;
    SCHeroInfoChanged gained;
    gained.m_nKind = SCHeroInfoChanged::KIND_HEROES_GAINED;
    gained.m_vecHeroes.push_back(hero);
    link.Send(gained);
    // The handbook entry and its packet come only with the first hero of the kind.
    if (base.m_mapHandbook.count(heroId) == 0) {
        base.m_mapHandbook[heroId] = 1;
        SCHeroesManualChanged handbook;
        handbook.m_nHeroId = heroId;
        handbook.m_nValue = 1;
        link.Send(handbook);
    }
    return hero;
}

}  // namespace testpeer
