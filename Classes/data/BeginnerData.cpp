/*
 * Reads and advances the beginner-guide progress kept in the player's guide word, whose low 16
 * bits hold the step and whose higher bits hold extra flags. setBeginnerFlagVal writes a new step,
 * reports it to analytics and sends it to the server. SendToGuide picks the guide that the
 * player's current level opens, first from the unlock table and then from a fixed list of levels.
 * ShowGuide hands that guide to the current game state.
 */
#include "Classes/data/BeginnerData.h"

#include <cstdint>
#include <cstdio>

#include "Classes/Game/Game.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PlayerData.h"
#include "Classes/gamestate/StateMachine.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/shell/StatisticsBridge.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/UnlockType.h"
#include "Public/TableRows.h"
#include "base/Utility.h"

namespace {

const int kNoStep = -1;

// What closing a level-up popup starts: a guide step to set (or none) and the guide to show.
struct LevelGuide {
    int step;
    int guide;
};

// Unlock rows in the order they are tried; the first whose level is the player's wins.
const struct {
    UNLOCK_TYPE row;
    LevelGuide action;
} kUnlockGuides[] = {
    {UNLOCK_HERO_ENHANCE, {9, 80}},
    {UNLOCK_HERO_EVOLUTION, {11, 100}},
    {UNLOCK_ACTIVITY_COPYSCENE, {kNoStep, 150}},
    {UNLOCK_ELITE_COPYSCENE, {kNoStep, 170}},
    {UNLOCK_TOWN, {23, 190}},
    {UNLOCK_SKILL_LVUP, {27, 1000}},
    {UNLOCK_TIMER_SHOP, {37, 1300}},
    {UNLOCK_BLOODLINE, {31, 1100}},
    {UNLOCK_DESTINY, {35, 1200}},
    {UNLOCK_BABEL, {39, 1400}},
};

PlayerData* playerData()
{
    DataCenter* center = Game::sharedGame()->GetDataCenter();
    return center != nullptr ? center->getPlayerData() : nullptr;
}

bool unlockRowAtLevel(UNLOCK_TYPE id, int level)
{
    const FIELD* row = FindTableRow(TABLE_UNLOCKLEVEL, id);
    return row != nullptr && row[kUnlockLevelColumn].iValue == level;
}

}  // namespace

// m_nLastShownGuide is set only here and in ShowGuide, so CleanUp keeps it.
BeginnerData::BeginnerData() : m_nLastShownGuide(-1)
{
    CleanUp();
}

void BeginnerData::CleanUp()
{
    m_bGuide5Pending = false;
    m_bGuide27Pending = false;
    m_bGuide7Pending = false;
    m_bGoldmineGuiding = false;
    m_bHeroSellGuiding = false;
    m_bActivityGuiding = false;
}

unsigned int BeginnerData::word()
{
    const PlayerData* player = playerData();
    // 0 while no player record exists, which reads as step 0.
    return player != nullptr ? static_cast<uint32_t>(player->m_playerInfo.m_nBeginnerGuideFlags)
                             : 0u;
}

void BeginnerData::setBeginnerFlagVal(unsigned short step, eBeginnerFlagOffset flag)
{
    PlayerData* player = playerData();
    if (player == nullptr) {
        SDK_Log("beginner guide step %d not set: no player record", step);
        return;
    }
    PlayerInfo info = player->m_playerInfo;
    // Flag bits above the step are kept and the step is replaced: word 0x00020005 with step 30 and
    // flag 0 gives 0x0002001E | 0x00010000 = 0x0003001E.
    uint32_t value = (static_cast<uint32_t>(info.m_nBeginnerGuideFlags) & 0xFFFF0000u) | step;
    if (flag != eBFO_None) {
        value |= 1u << (16 + flag);
    }
    info.m_nBeginnerGuideFlags = static_cast<int32_t>(value);
    // The change is made on a local copy of the info and written back through playerInfo.
    player->playerInfo(info);

    char event[32];
    // The analytics event name carries the whole word as a signed decimal, and it fires even when
    // the network check below fails.
    std::snprintf(event, sizeof event, "xs_%d", info.m_nBeginnerGuideFlags);
    StatisticsBridge::sharedStatisticsBridge()->TriggerEvent(event);

    NetWorkManager* network = Game::sharedGame()->GetNetworkManager();
    if (network == nullptr) {
        SDK_Log("beginner guide word %d not sent: no network", info.m_nBeginnerGuideFlags);
        return;
    }
    network->askUpdateBeginnerGuideFlags(info.m_nBeginnerGuideFlags);
}

void BeginnerData::SkipCurrentGuide()
{
    CleanUp();
    // Clears the level marks and sets the step to kSkippedStep, keeping the flag bits.
    setBeginnerFlagVal(kSkippedStep, eBFO_None);
}

void BeginnerData::SendToGuide()
{
    const PlayerData* player = playerData();
    if (player == nullptr) {
        return;
    }
    const int level = player->m_playerInfo.m_nLevel;
    for (const auto& entry : kUnlockGuides) {
        // A row matches only when its level equals the player's exactly, so a guide opens at the
        // level reached and not later.
        if (unlockRowAtLevel(entry.row, level)) {
            if (entry.action.step != kNoStep) {
                setBeginnerFlagVal(static_cast<unsigned short>(entry.action.step), eBFO_None);
            }
            ShowGuide(entry.action.guide);
            return;
        }
    }
    // Levels with no matching unlock row fall back here; e.g. at level 5 the guide-5 mark is set
    // and guide 180 shown, and the stored step is left unchanged.
    switch (level) {
        case 5:
            m_bGuide5Pending = true;
            ShowGuide(180);
            break;
        case 7:
            m_bGuide7Pending = true;
            ShowGuide(400);
            break;
        case 8:
            setBeginnerFlagVal(41, eBFO_None);
            ShowGuide(1500);
            break;
        case 11:
            m_bHeroSellGuiding = true;
            ShowGuide(110);
            break;
        case 13:
            setBeginnerFlagVal(17, eBFO_None);
            ShowGuide(140);
            break;
        case 25:
            setBeginnerFlagVal(25, eBFO_None);
            ShowGuide(200);
            break;
        case 27:
            m_bGuide27Pending = true;
            ShowGuide(220);
            break;
        case 35:
            m_bGoldmineGuiding = true;
            ShowGuide(230);
            break;
        default:
            break;
    }
}

void BeginnerData::ShowGuide(int guide)
{
    // Recorded before the state check, so it changes even when no state can show the guide.
    m_nLastShownGuide = guide;
    StateManager* states = Game::sharedGame()->GetStateManager();
    BaseState* state = states != nullptr ? states->GetCurrentState() : nullptr;
    if (state == nullptr) {
        SDK_Log("beginner guide %d not shown: no current state", guide);
        return;
    }
    state->ShowIndicator(guide);
}
