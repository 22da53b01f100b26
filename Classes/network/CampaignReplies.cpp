// The replies that carry a stage battle from its request to its settlement and keep the
// campaign current: the stage about to be played, the battle's result, the stage and fight
// logs, sweeps, the assistants offered before a stage and the tower.
#include <list>
#include <string>
#include <vector>

#include "Classes/Game/Game.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/saodang/UI_SaoDang.h"
#include "Classes/data/BattleAssistantListData.h"
#include "Classes/data/CopySceneData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/gamestate/GameStateTransition.h"
#include "Classes/gamestate/StateMachine.h"
#include "Classes/network/MsgHandler.h"
#include "Classes/table/WordDictory.h"
#include "Public/Packets/CampaignPackets.h"
#include "Public/Packets/TowerPackets.h"

namespace {

DataCenter* Center()
{
    return Game::sharedGame()->GetDataCenter();
}

// The battle is over whatever its outcome: back home through the loading screen.
void LeaveBattleForHome()
{
    // SetNextState must come before SwitchState so the transition state knows it leads to the
    // homestead.
    StateManager* states = Game::sharedGame()->GetStateManager();
    // The static_cast relies on the state registered under kGameStateTransition being a
    // GameStateTransition.
    auto* transition = static_cast<GameStateTransition*>(states->GetState(kGameStateTransition));
    transition->SetNextState(kGameStateHomestead);
    states->SwitchState(kGameStateTransition);
}

void StoreTowerState(const SCAskBabelInfoRet& reply)
{
    PersonalBaseData* base = Center()->getPersonalBaseData();
    BabelBattleData state;
    reply.GetBabelBattleData(state);
    base->SetBabelData(state);
    base->SetBabelTargetHpPercent(reply.m_vecEnemyHp);
}

void ShowTowerReply(const SCAskBabelInfoRet& reply)
{
    Game* game = Game::sharedGame();
    // Any reply kind not named here, including an unknown one, pushes the tower battle panel.
    switch (reply.m_ucReplyKind) {
        case SCAskBabelInfoRet::REPLY_NEXT_LEVEL:
            game->TransformEvent(EVENT_BABEL_NEXT_LEVEL, 0, 0, 0);
            break;
        case SCAskBabelInfoRet::REPLY_REWARD_TAKEN: {
            const std::string text =
                WordDictory::sharedWordDictory()->GetWordDictoryByKey("IDS_20141212_GETREWARD");
            game->TransformEvent(EVENT_SYSTEM_TIP, text.c_str());
            break;
        }
        case SCAskBabelInfoRet::REPLY_FLOOR_SETTLED: {
            std::vector<_Babel_Reward_Info_> drops;
            reply.GetCalcDropItem(drops);
            Center()->getPersonalBaseData()->SetBabelCalcDropItem(drops);
            game->TransformEvent(EVENT_BABEL_LEVEL_GIFT, 0, 0, 0);
            break;
        }
        default:
            game->TransformEvent(EVENT_PUSH_PANEL, PANEL_BABEL_BATTLE, 0, 0);
            break;
    }
}

}  // namespace

namespace MSG_HANDLER {

MSG_HANDLER_RETURN OnSCSendCopysceneInfo(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCSendCopysceneInfo*>(packet);
    Game* game = Game::sharedGame();
    // Stored before the event, so listeners read the new stage data.
    Center()->getCopysceneData()->setCopysceneData(reply->m_Data);
    game->endWaitingSeverResponse();
    game->TransformEvent(EVENT_COPYSCENE_INFO_RECEIVED, 0, 0, 0);
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN OnSCBattleResult(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCBattleResult*>(packet);
    Game::sharedGame()->endWaitingSeverResponse();
    // Runs for every battle result before the stage-type check, so special stages also go home;
    // only an ordinary stage stores its result.
    LeaveBattleForHome();
    CopySceneData* stage = Center()->getCopysceneData();
    // Only an ordinary stage has a result screen to come back to.
    if (stage->getCopySceneType() != 0) {
        return MSG_RETURN_OK;
    }
    stage->setBattleResultData(reply->m_Result);
    // Only a win sets the home return code, which marks the homestead as returning from a battle
    // result.
    if (reply->m_Result.m_nResult == BATTLE_RESULT_WIN) {
        Center()->getPersonalBaseData()->m_nHomeReturnCode =
            PersonalBaseData::HOME_RETURN_BATTLE_RESULT;
    }
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN OnSendFightLogInfo(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCSendFightLog*>(packet);
    // Copies the vector into a list and keeps its order.
    const std::list<FightLogDefine> logs(reply->m_vecLogs.begin(), reply->m_vecLogs.end());
    Center()->getPersonalBaseData()->setFightLogData(logs);
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN OnScAddBattleLog(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCAddBattleLog*>(packet);
    PersonalBaseData* base = Center()->getPersonalBaseData();
    const int stage = reply->GetCopysceneID();
    const Battle_Log& log = reply->GetBattletLog();
    // A passed stage is marked as passed before its log is added.
    if (log.m_ucPassed == 1) {
        base->OnCopyScenePassed(stage, false);
    }
    base->addBattleLog(stage, log);
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN OnSCSweepResult(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCSweepResult*>(packet);
    Game* game = Game::sharedGame();
    game->endWaitingSeverResponse();
    // Results are copied into a static for the sweep popup that the event opens.
    UI_SaoDang::saoDangData = reply->m_vecResults;
    game->TransformEvent(EVENT_SHOW_POPUP_PANEL, PANEL_SAODANG, 0, 0);
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN onSCAskBabelInfo(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCAskBabelInfoRet*>(packet);
    StoreTowerState(*reply);
    ShowTowerReply(*reply);
    // Ends the wait after the tower events are sent, where the other handlers end it first.
    Game::sharedGame()->endWaitingSeverResponse();
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN onSCAskBattleAssistantListRet(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCAskBattleAssistantListRet*>(packet);
    Game* game = Game::sharedGame();
    game->endWaitingSeverResponse();
    // The copy lives until the function returns, which covers setData's use of the pointer and
    // count; an empty list passes a count of 0.
    const std::vector<PlayerPrimInfoWithAssisHero> players = reply->getPlayers();
    Center()->getBattleAssistantListData()->setData(players.data(),
                                                    static_cast<int>(players.size()));
    game->TransformEvent(EVENT_PUSH_PANEL, PANEL_INVITE_FRIENDS_FOR_ATTACK, 0, 0);
    return MSG_RETURN_OK;
}

}  // namespace MSG_HANDLER
