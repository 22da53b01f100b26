// The replies that keep the player record, the base record and the hero collection in step
// with the game server: partial player updates, the base record and its summary, items, hero
// parts, the handbook, the super-item bag, hero and team changes, achievement progress and the
// decomposition result. None of them touches the waiting indicator.
#include <map>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/resolve/UI_HeroResolveResult.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/HeldCounts.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/network/MsgHandler.h"
#include "Public/Packets/HeroPackets.h"
#include "Public/Packets/PlayerPackets.h"
#include "Public/Packets/TownPackets.h"
#include "base/Utility.h"

namespace {

// Keys of the slot maps: team x positions + position, and team x cells + cell.
const int kTeamSlotKeys = PersonalBaseInfo::TEAMS * PersonalBaseInfo::TEAM_POSITIONS;
// CheckedSlots keeps only keys from 0 to this count minus one, so a key equal to TEAMS *
// DESTINY_CELLS is logged and dropped.
const int kDestinySlotKeys = PersonalBaseInfo::TEAMS * PersonalBaseInfo::DESTINY_CELLS;

// The guide steps that follow one another once the first cell of the world treasure opens.
const std::map<int, int> kWorldTreasureGuideSteps = {
    {207, 208}, {209, 210}, {210, 211}, {211, 212}, {212, 213}};
// Only reaching this step records the guide as done in the beginner data; the later pairs in the
// map only move the guide on.
const int kWorldTreasureGuideStart = 207;

// Every handler below reads and writes one shared personal base record through this call, so a
// change made by one handler is seen by the next.
PersonalBaseData* Base()
{
    return Game::sharedGame()->GetDataCenter()->getPersonalBaseData();
}

// True for 0 <= value < count; anything else is logged and rejected. Worked example: with count 3,
// a value of 3 logs "outside 0 to 2" and returns false.
bool InRange(int value, int count, const char* what)
{
    if (value >= 0 && value < count) {
        return true;
    }
    SDK_Log("hero change: %s %d outside 0 to %d, ignored", what, value, count - 1);
    return false;
}

// The server's slot entries whose keys name a real slot.
std::map<int, HeroGuid> CheckedSlots(const std::map<int32_t, HeroGuid>& received, int keys,
                                     const char* what)
{
    // Built fresh, so only the validated entries are passed on; a bad key drops that entry alone,
    // not the whole change.
    std::map<int, HeroGuid> slots;
    for (const auto& slot : received) {
        if (InRange(slot.first, keys, what)) {
            slots.insert(slot);
        }
    }
    return slots;
}

// Moves the guide one step only when the current step is a key of the map; for example, step 210
// shows 211. Steps such as 208 or 213 are not keys and are left alone.
void AdvanceWorldTreasureGuide()
{
    const int step = BeginnerGuideLayer::getCurStepId();
    const auto next = kWorldTreasureGuideSteps.find(step);
    if (next == kWorldTreasureGuideSteps.end()) {
        return;
    }
    if (step == kWorldTreasureGuideStart) {
        Game::sharedGame()->GetDataCenter()->getBeginnerData()->SetWorldTreasureGuided();
    }
    BeginnerGuideLayer::ShowBeginnerGuide(next->second, nullptr);
}

// operator[] inserts or overwrites by guid, so an update for a guid that is not yet held adds that
// hero. With markNew set, the guid is also passed to AddNewHero.
void StoreHeroes(const std::vector<HeroDynamicData>& heroes, bool markNew)
{
    PersonalBaseData* base = Base();
    std::map<HeroGuid, HeroDynamicData>& owned = base->getHeroesRef();
    for (const HeroDynamicData& hero : heroes) {
        owned[hero.m_Guid] = hero;
        if (markNew) {
            base->AddNewHero(hero.m_Guid);
        }
    }
}

// Erasing a guid that is not held does nothing, so a duplicate removal has no effect.
void EraseHeroes(const std::vector<HeroGuid>& guids)
{
    std::map<HeroGuid, HeroDynamicData>& owned = Base()->getHeroesRef();
    for (const HeroGuid& guid : guids) {
        owned.erase(guid);
    }
}

void ChangeTeamSlots(const SCHeroInfoChanged& change)
{
    Game* game = Game::sharedGame();
    std::map<int, HeroGuid> slots = CheckedSlots(change.m_mapSlots, kTeamSlotKeys, "team slot");
    Base()->setHeroTeam(slots);
    // The team formation screen shows the old team until it is rebuilt.
    if (game->checkFrushTeam()) {
        game->TransformEvent(EVENT_REPLACE_PANEL, PANEL_HERO_TEAM_MGR, 0, 0);
    }
}

void ChangeDestinyChains(const SCHeroInfoChanged& change)
{
    std::map<int, HeroGuid> chains =
        CheckedSlots(change.m_mapSlots, kDestinySlotKeys, "destiny slot");
    Base()->setHeroDestinyChain(chains);
}

// Applies one hero change; false for a kind the client does not know.
bool ApplyHeroChange(const SCHeroInfoChanged& change)
{
    Game* game = Game::sharedGame();
    // Kinds that reach break also send EVENT_HERO_INFO_CHANGED at the end. The active-team and
    // team-leader cases return before that event is sent, and an unknown kind returns false.
    switch (change.m_nKind) {
        case SCHeroInfoChanged::KIND_HEROES_GAINED:
            StoreHeroes(change.m_vecHeroes, true);
            break;
        case SCHeroInfoChanged::KIND_HEROES_REMOVED:
            EraseHeroes(change.m_vecGuids);
            break;
        case SCHeroInfoChanged::KIND_HEROES_UPDATED:
            StoreHeroes(change.m_vecHeroes, false);
            break;
        case SCHeroInfoChanged::KIND_TEAM_SLOTS:
            ChangeTeamSlots(change);
            break;
        case SCHeroInfoChanged::KIND_ACTIVE_TEAM:
            // A bad team index is logged but still counts as handled, so the reply is not reported
            // as failed; nothing changes and no event is sent.
            if (!InRange(change.m_nValue, PersonalBaseInfo::TEAMS, "active team")) {
                return true;
            }
            Base()->setActiveHeroTeam(change.m_nValue);
            break;
        case SCHeroInfoChanged::KIND_TEAM_LEADER:
            // The leader value is checked against the team slot key range, not against the team
            // count.
            if (InRange(change.m_nValue, kTeamSlotKeys, "team leader")) {
                Base()->setAsTeamLeader(change.m_nValue);
                game->TransformEvent(EVENT_TEAM_LEADER_CHANGED, 0, 0, 0);
            }
            return true;
        case SCHeroInfoChanged::KIND_DESTINY_SLOTS:
            ChangeDestinyChains(change);
            game->TransformEvent(EVENT_DESTINY_CHAIN_CHANGED, 0, 0, 0);
            break;
        case SCHeroInfoChanged::KIND_DESTINY_CELL:
            // Unlike the other index values, this cell value is passed on without a range check.
            Base()->onDestinyCellUnlocked(change.m_nValue);
            game->TransformEvent(EVENT_DESTINY_CELL_UNLOCKED, 0, 0, 0);
            break;
        default:
            return false;
    }
    game->TransformEvent(EVENT_HERO_INFO_CHANGED, 0, 0, 0);
    return true;
}

}  // namespace

namespace MSG_HANDLER {

MSG_HANDLER_RETURN OnPlayerInfoChange(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* change = static_cast<SCPlayerInfoChange*>(packet);
    // The change bits go over as an int together with the full player info; setPlayerInfoChanged
    // decides which fields to take.
    Game::sharedGame()->GetDataCenter()->getPlayerData()->setPlayerInfoChanged(
        static_cast<int>(change->m_nChangeBits), change->m_PlayerInfo);
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN OnSCEnterPersonalBaseRet(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCEnterPersonalBaseRet*>(packet);
    // Nothing is stored here; the result and the second value reach the listening screen only as
    // the event's first two parameters.
    Game::sharedGame()->TransformEvent(EVENT_ENTER_BASE_RET, reply->m_nResult,
                                       reply->m_nSecondValue, 0);
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN OnSendPersonalBaseInfo(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCSendPersonalBaseInfo*>(packet);
    PersonalBaseData* base = Base();
    // Back to back, so that observers only ever see the whole new record.
    base->CleanUp();
    base->setPersonalBaseData(reply->m_BaseInfo);
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN OnSCPersonalBaseInfoChanged(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* change = static_cast<SCPersonalBaseInfoChanged*>(packet);
    Base()->updatePersonalBaseSimpleInfo(change->GetData());
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN OnSCHeropartOperationRet(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCHeropartOperateionRet*>(packet);
    // Kind 1 removes parts and kind 0 adds them; any other kind is dropped silently.
    if (reply->m_nKind == 1) {
        Base()->delHeroparts(reply->m_mapParts);
    } else if (reply->m_nKind == 0) {
        Base()->addHeroparts(reply->m_mapParts);
    }
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN OnSCTreasureInfoChanged(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* change = static_cast<SCTreasureInfoChanged*>(packet);
    std::map<int32_t, int32_t>& stored = Base()->getTreasuresRef();
    if (change->m_nKind == 1) {
        TakeHeldCounts(stored, change->m_mapItems);
    } else if (change->m_nKind == 0) {
        AddHeldCounts(stored, change->m_mapItems);
    }
    // Sent for every kind, including one that changed nothing.
    Game::sharedGame()->TransformEvent(EVENT_TREASURES_CHANGED, 0, 0, 0);
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN onSCHeroesManualChanged(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* change = static_cast<SCHeroesManualChanged*>(packet);
    std::map<int32_t, int32_t>& handbook = Base()->getHeroesManualRef();
    // Checked before the write below, so a hero id joins firstTimeHeroes only on its first entry
    // into the handbook.
    if (handbook.count(change->m_nHeroId) == 0) {
        Game::sharedGame()->firstTimeHeroes().insert(change->m_nHeroId);
    }
    handbook[change->m_nHeroId] = change->m_nValue;
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN OnSCSuperItemBagInfoChanged(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* change = static_cast<SCSuperItemInfoChanged*>(packet);
    PersonalBaseData* base = Base();
    const int bag = change->m_ucItemIndex;
    const int cell = change->m_ucCellIndex;
    const SuperItemBag* bags = base->getSuperItemBagRef();
    // The guide goes on when the first cell of the first bag opens.
    const bool firstCellOpens = bag == 0 && cell < SuperItemBag::CELLS &&
                                bags[0].m_anCellLevel[cell] == 0 && change->m_ucCellLevel > 0;
    // firstCellOpens was computed before this call, because the update overwrites the old level 0
    // that it tests. The cell < CELLS test bounds the array read; bag is only compared with 0.
    base->updateSuperItemBagLevel(bag, cell, change->m_ucItemLevel, change->m_ucCellLevel);
    if (firstCellOpens) {
        AdvanceWorldTreasureGuide();
    }
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN OnSCHeroSplitResult(IMsgHandler* /*handler*/, Packet* packet)
{
    // The whole packet is copied into a static, so the result screen reads it when the event
    // arrives.
    UI_HeroResolveResult::s_Result = *static_cast<SCHeroSplitResult*>(packet);
    Game::sharedGame()->TransformEvent(EVENT_HERO_SPLIT_RESULT, 0, 0, 0);
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN OnSCSendAchievementDataChanged(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* change = static_cast<SCSendAchievementDataChanged*>(packet);
    AchievementItem* item =
        Game::sharedGame()->GetDataCenter()->getAchievementItemById(change->m_nAchievementId);
    if (item == nullptr) {
        SDK_Log("achievement %d is not in the player's list: ignored", change->m_nAchievementId);
        return MSG_RETURN_OK;
    }
    // Kind 0 sets progress, 1 sets state (cut to 8 bits) and 2 marks a reward step taken; other
    // kinds are ignored.
    switch (change->m_nChangeKind) {
        case 0:
            item->m_nProgress = change->m_nValue;
            break;
        case 1:
            item->m_ucState = static_cast<uint8_t>(change->m_nValue);
            break;
        case 2:
            // For example, if REWARD_STEPS is 3, steps 0 to 2 are marked and 3 is logged.
            if (change->m_nValue >= 0 && change->m_nValue < AchievementItem::REWARD_STEPS) {
                item->m_aucRewardTaken[change->m_nValue] = 1;
            } else {
                SDK_Log("achievement %d: reward step %d does not exist, ignored",
                        change->m_nAchievementId, change->m_nValue);
            }
            break;
        default:
            break;
    }
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN OnSCHeroInfoChanged(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* change = static_cast<SCHeroInfoChanged*>(packet);
    // Only an unknown kind yields MSG_RETURN_FAILED; changes with out-of-range values still return
    // OK.
    if (!ApplyHeroChange(*change)) {
        SDK_Log("hero change of unknown kind %d", change->m_nKind);
        return MSG_RETURN_FAILED;
    }
    return MSG_RETURN_OK;
}

}  // namespace MSG_HANDLER
