#include <algorithm>
#include <string>

#include "Public/Packets/HeroPackets.h"
#include "Public/Packets/SessionPackets.h"
#include "tests/peer/DemoObtain.h"
#include "tests/peer/StandIn.h"

namespace testpeer {

namespace {

// What the server answers a request it refuses: the client's waiting ends on it.
void Refuse(PeerLink& link)
{
    SCOperationResponse refused;
    refused.m_nResult = 0;
    link.Send(refused);
}

int HeldOf(const std::map<int32_t, int32_t>& held, int id)
{
    const auto found = held.find(id);
    return found != held.end() ? found->second : 0;
}

}  // namespace

void AddDemoObtain(GameAccount& account)
{
    for (const demoobtain::Part& part : demoobtain::kParts) {
        account.base.m_mapHeroParts[part.id] = part.held;
    }
    for (const demoobtain::Item& item : demoobtain::kItems) {
        if (item.held > 0) {
            account.base.m_mapItems[item.id] = item.held;
        }
    }
    account.base.m_SimpleInfo.m_nHeroPartPoints = demoobtain::kPartPoints;
}

PeerScript& StandIn::AnswerObtain(PeerScript& script)
{
    return script
        .Answer<CSExchangeHeropart>(
            [this](const CSExchangeHeropart& ask, PeerLink& link) { CompoundHero(ask, link); })
        .Answer<CSTreasureOperate>(
            [this](const CSTreasureOperate& ask, PeerLink& link) { SynthesizeItem(ask, link); });
}

// The parts a compound uses are those needed less the points standing in, at least one of them
// a real part; the points may not pass the kind's cap. The hero comes first, then the purse, and
// last the parts used, on which the client shows the hero.
void StandIn::CompoundHero(const CSExchangeHeropart& ask, PeerLink& link)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const demoobtain::Part* part = demoobtain::FindPart(ask.m_nHeropartId);
    PersonalBaseInfo& base = m_account.base;
    PersonalBaseSimpleInfo& values = base.m_SimpleInfo;
    const int points = ask.m_nUniversalParts;
    const int used = part != nullptr ? part->need - points : 0;
    if (part == nullptr || points < 0 || points > part->pointsCap ||
        points > values.m_nHeroPartPoints || used < 1 ||
        HeldOf(base.m_mapHeroParts, part->id) < used || values.m_nGold < part->gold) {
        Log("game: compound of part " + std::to_string(ask.m_nHeropartId) + " with " +
            std::to_string(points) + " points refused");
        Refuse(link);
        return;
    }
    base.m_mapHeroParts[part->id] -= used;
    if (base.m_mapHeroParts[part->id] == 0) {
        base.m_mapHeroParts.erase(part->id);
    }
    values.m_nHeroPartPoints -= points;
    values.m_nGold -= part->gold;
    GainHero(part->hero, 1, link);
    SendResources(link);
    SCHeropartOperateionRet consumed;
    consumed.m_nKind = 1;
    consumed.m_mapParts[part->id] = used;
    link.Send(consumed);
    Log("game: hero " + std::to_string(part->hero) + " compounded from part " +
        std::to_string(part->id));
}

// A synthesis takes the material and the gold and gives one item; the answer comes last.
void StandIn::SynthesizeItem(const CSTreasureOperate& ask, PeerLink& link)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const demoobtain::Item* item = demoobtain::FindItem(ask.m_nItemId);
    PersonalBaseInfo& base = m_account.base;
    if (ask.m_nMode != 0 || item == nullptr || item->gold < 0 ||
        HeldOf(base.m_mapItems, item->material) < item->materialCount ||
        base.m_SimpleInfo.m_nGold < item->gold) {
        Log("game: synthesis of item " + std::to_string(ask.m_nItemId) + " refused");
        Refuse(link);
        return;
    }
    if (item->material != -1 && item->materialCount > 0) {
        base.m_mapItems[item->material] -= item->materialCount;
        if (base.m_mapItems[item->material] == 0) {
            base.m_mapItems.erase(item->material);
        }
        SCTreasureInfoChanged used;
        used.m_nKind = 1;
        used.m_mapItems[item->material] = item->materialCount;
        link.Send(used);
    }
    base.m_mapItems[item->id] += 1;
    SCTreasureInfoChanged made;
    made.m_nKind = 0;
    made.m_mapItems[item->id] = 1;
    link.Send(made);
    base.m_SimpleInfo.m_nGold -= item->gold;
    SendResources(link);
    SCOperationResponse done;
    done.m_nResult = 1;
    link.Send(done);
    Log("game: item " + std::to_string(item->id) + " synthesised");
}

}  // namespace testpeer
