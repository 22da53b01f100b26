// The login road's replies (login server, game login, player record), the resumed session, the
// generic operation result and the broadcast ticker.
#include <cstdio>
#include <string>
#include <vector>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/UI_Notice.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/data/PlayerStateData.h"
#include "Classes/network/MsgHandler.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/shell/StatisticsBridge.h"
#include "Classes/table/WordDictory.h"
#include "Public/Packets/PlayerPackets.h"
#include "Public/Packets/SessionPackets.h"
#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/support/user_default/CCUserDefault.h"

namespace {

// Broadcasts about the player are released to the ticker one at a time, this far apart.
const float kSelfNoticeInterval = 30.0f;

void SetPlayerState(playerstate_types state)
{
    DataCenter* center = Game::sharedGame()->GetDataCenter();
    if (center != nullptr) {
        center->getPlayerStateData()->setPlayerState(state);
    }
}

PlayerData* Player()
{
    DataCenter* center = Game::sharedGame()->GetDataCenter();
    return center != nullptr ? center->getPlayerData() : nullptr;
}

// Whether the game server was reached or not, the account's settings for this server are read
// and the guide starts afresh.
void StartPerServerState()
{
    DataCenter* center = Game::sharedGame()->GetDataCenter();
    if (center != nullptr) {
        center->getPersonalBaseData()->LoadLocalStorageForServer();
    }
    BeginnerGuideLayer::CleanUp();
    if (center != nullptr) {
        center->getBeginnerData()->CleanUp();
    }
}

// The game server named by the login server cannot be reached: the player is back at the
// login screen, told so, with nothing left to wait for.
void GameServerUnreachable()
{
    SetPlayerState(PLAYER_STATE_NOT_LOGGED_IN);
    Game* game = Game::sharedGame();
    game->endWaitingSeverResponse();
    const std::string text =
        WordDictory::sharedWordDictory()->GetWordDictoryByKey("IDS_20140812_NETWORK_DISCONNECT");
    game->PopupSystemTips(text.c_str());
}

std::string Decimal(int value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

}  // namespace

namespace MSG_HANDLER {

MSG_HANDLER_RETURN OnLCAskLoginRet(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<LCAskLoginRet*>(packet);
    Game* game = Game::sharedGame();
    NetWorkManager* network = game->GetNetworkManager();
    // The login server's part is over, whatever it said.
    if (network != nullptr) {
        network->Close();
    }
    if (reply->m_nGuid <= 0) {
        // A refusal: the login screen must not keep waiting for a game server.
        SetPlayerState(PLAYER_STATE_NOT_LOGGED_IN);
        game->endWaitingSeverResponse();
        return MSG_RETURN_OK;
    }
    engine::CCUserDefault* settings = engine::CCUserDefault::sharedUserDefault();
    settings->setIntegerForKey("GUID", reply->m_nGuid);
    settings->flush();

    const std::string address = reply->GetAddress();
    if (network != nullptr &&
        network->Connect(address.c_str(), reply->m_nPort, GameServerUnreachable)) {
        network->AskLoginGameServer(reply->m_nGuid, reply->GetKey());
        SetPlayerState(PLAYER_STATE_SERVER_CONNECTED);
        game->beginWaitingSeverResponse();
    } else {
        GameServerUnreachable();
    }
    StartPerServerState();
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN onSCAskLoginGameRet(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCAskLoginGameRet*>(packet);
    NetWorkManager* network = Game::sharedGame()->GetNetworkManager();
    if (network != nullptr) {
        network->SendAskPlayerInfo(reply->m_nGuid);
    }
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN onSCAskReconnectGameRet(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCAskReconnectGameRet*>(packet);
    Game* game = Game::sharedGame();
    if (reply->m_nResult != 0) {
        game->endWaitingSeverResponse();
        game->onNetworkClose();
        return MSG_RETURN_OK;
    }
    PlayerData* player = Player();
    NetWorkManager* network = game->GetNetworkManager();
    if (player != nullptr && network != nullptr && player->m_playerInfo.m_nGuid > 0) {
        network->SendAskPlayerInfo(player->m_playerInfo.m_nGuid);
    }
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN OnSendPlayerInfo(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCSendPlayerInfo*>(packet);
    Game* game = Game::sharedGame();
    PlayerData* player = Player();
    if (player != nullptr) {
        player->playerInfo(reply->m_PlayerInfo);
    }
    SetPlayerState(PLAYER_STATE_PLAYER_ARRIVED);
    game->OnReceiveServerTime(reply->m_nServerTime);
    game->beginWaitingSeverResponse();
    const std::string guid = Decimal(reply->m_PlayerInfo.m_nGuid);
    const std::string level = Decimal(reply->m_PlayerInfo.m_nLevel);
    StatisticsBridge::sharedStatisticsBridge()->TriggerEvent("entergame", "guid", guid.c_str(),
                                                             "level", level.c_str());
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN OnSCOperationResponse(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCOperationResponse*>(packet);
    Game* game = Game::sharedGame();
    game->TransformEvent(EVENT_OPERATION_RESPONSE, reply->m_nResult, reply->m_nOperationData, 0);
    game->endWaitingSeverResponse();
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN onSCSendBroadcast(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* broadcast = static_cast<SCSendBroadcast*>(packet);
    Game* game = Game::sharedGame();
    const std::vector<std::string> params = broadcast->getParams();
    PlayerData* player = Player();
    const std::string nickName = player != nullptr ? player->GetNickName() : std::string();
    WordDictory* words = WordDictory::sharedWordDictory();
    for (const std::string& param : params) {
        // Before the player's record has arrived there is no name, and an empty text names
        // nobody.
        if (nickName.empty() || words->ToUTF8(param.c_str()) != nickName) {
            continue;
        }
        UI_Notice::addNoticeDataBySelf(broadcast->m_nKind, params);
        engine::CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
            schedule_selector(Game::noticeBySelf), game, kSelfNoticeInterval, false);
        return MSG_RETURN_OK;
    }
    UI_Notice::addNoticeData(broadcast->m_nKind, params);
    game->TransformEvent(EVENT_SHOW_NOTICE, 1, 0, 0);
    return MSG_RETURN_OK;
}

}  // namespace MSG_HANDLER
