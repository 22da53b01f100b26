/*
 * Holds the single stage in play. clear puts every field back to its no-stage value: result 0,
 * round 0, assistant guid -1 and empty texts. Only storing the stage record and storing the battle
 * outcome announce a change. The server's result data and the assistant hero are stored silently.
 */
#include "Classes/data/CopySceneData.h"

namespace {

// The battle has reported no outcome.
const BATTLE_RESULT kNoResult = static_cast<BATTLE_RESULT>(0);

}  // namespace

CopySceneData::CopySceneData()
{
    // Starting from clear gives every member, including the plain ints and the bool, a defined
    // value.
    clear();
}

void CopySceneData::clear()
{
    m_copysceneData.clear();
    m_battleResult = kNoResult;
    m_nNowRound = 0;
    m_battleResultData.clear();
    m_assistantHero = HeroDynamicData();
    m_nAssistantPlayerGuid = -1;
    m_strAssistantPlayerName.clear();
    m_nAssistantPlayerLevel = 0;
    m_nAssistantVipLv = 0;
    m_nAssistantExtra = 0;
    m_bAssistantIsFriend = false;
}

void CopySceneData::setPVEReady(int stage)
{
    clear();
    // Kind 0 marks an ordinary stage. Everything else keeps clear's defaults until the server's
    // record arrives.
    m_copysceneData.m_nKind = 0;
    m_copysceneData.m_nStageId = stage;
}

void CopySceneData::setCopysceneData(const COPYSCENE_DATA& data)
{
    m_copysceneData.clear();
    m_copysceneData = data;
    DataUpdate(CHANGE_STAGE);
}

void CopySceneData::setBattleResult(BATTLE_RESULT result, int round)
{
    m_battleResult = result;
    m_nNowRound = round;
    DataUpdate(CHANGE_RESULT);
}

void CopySceneData::setBattleResultData(const CopyScene_Result_By_Server& result)
{
    m_battleResultData = result;
}

void CopySceneData::setAssistantHero(const HeroDynamicData& hero, int playerGuid,
                                     const char* playerName, int playerLevel, int vipLevel,
                                     int extra, bool isFriend)
{
    m_assistantHero = hero;
    m_nAssistantPlayerGuid = playerGuid;
    // Building a std::string from a null pointer is undefined, so a null name is stored as empty.
    m_strAssistantPlayerName = playerName != nullptr ? playerName : "";
    m_nAssistantPlayerLevel = playerLevel;
    m_nAssistantVipLv = vipLevel;
    m_nAssistantExtra = extra;
    m_bAssistantIsFriend = isFriend;
}
