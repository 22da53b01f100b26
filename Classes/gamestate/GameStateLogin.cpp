/*
 * Gets the player from the server list to a logged-in session. Enter opens the login screen and
 * sends one HTTP request for the list. onHttpRequestCompleted parses the list into m_servers and
 * shows one zone, and the screen's events let the player pick another zone or begin. doLogin
 * connects to the shown zone and sends the login, then keeps the waiting indicator up so that
 * Update can give up when no answer comes. The state observes the player state and switches
 * through the transition state to the home state once the player has arrived; Exit undoes the
 * handler and the observer that Enter began.
 */
#include "Classes/gamestate/GameStateLogin.h"

#include <vector>

#include "Classes/Game/Game.h"
#include "Classes/Game/ScreenRegistry.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerStateData.h"
#include "Classes/gamestate/ClientConfig.h"
#include "Classes/gamestate/GameStateTransition.h"
#include "Classes/gamestate/LoginViews.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/shell/IAPAndNotificationBridge.h"
#include "Classes/table/WordDictory.h"
#include "base/Utility.h"
#include "engine/layers_scenes_transitions_nodes/CCScene.h"
#include "engine/support/user_default/CCUserDefault.h"
#include "extensions/json/Json.h"
#include "extensions/network/CCHttpClient.h"

using engine::CCUserDefault;
using engine::extension::CCHttpClient;
using engine::extension::CCHttpRequest;
using engine::extension::CCHttpResponse;
using engine::extension::Json;

namespace {

// The user-default key under which the id of the zone last logged into is kept; 0 means none was
// saved.
const char* const kLastServerKey = "serverId1";
const char* const kGuidKey = "GUID";
const char* const kServerErrorTip = "IDS_2013_0723_LOGINSERVERERROR";
const char* const kDisconnectTip = "IDS_20140812_NETWORK_DISCONNECT";
// Stands where the zone's name goes when the server list gave none.
const char* const kNoServerText = "IDS_SERVER_LIST_UNREAD";
const int kHttpOk = 200;
// How many leading strings a zone's value must have: name, state, address and port, in that order.
const int kServerFields = 4;

// The zone of one member of the list's root, or false when its first four values are not all
// strings.
bool readZone(const Json* member, ServerInfo& zone)
{
    // A member whose value is a plain string or number has no children to read, so it is rejected
    // here.
    if (member->kind != engine::extension::kJsonKindObject &&
        member->kind != engine::extension::kJsonKindArray) {
        return false;
    }
    std::vector<const char*> values;
    // Reading stops after four values; any extra children, of any kind, are never looked at.
    for (const Json* value = member->firstChild;
         value != nullptr && static_cast<int>(values.size()) < kServerFields;
         value = value->nextSibling) {
        if (value->kind != engine::extension::kJsonKindString) {
            return false;
        }
        values.push_back(value->stringValue);
    }
    // A value with three strings, such as ["East", "1", "host"], fails here even though each value
    // read was a string.
    if (static_cast<int>(values.size()) < kServerFields) {
        return false;
    }
    // The id comes from the member's key, so "3": ["East", "1", "host", "8000"] gives id 3, name
    // East, state 1 and port "8000".
    zone.id = ParseDecimalInt(member->key);
    zone.name = values[0];
    zone.state = ParseDecimalInt(values[1]);
    zone.address = values[2];
    zone.port = values[3];
    return true;
}

// Null when the game has no data center yet, so each caller checks the result before using it.
PlayerStateData* playerStateData()
{
    DataCenter* center = Game::sharedGame()->GetDataCenter();
    return center != nullptr ? center->getPlayerStateData() : nullptr;
}

}  // namespace

GameStateLogin::GameStateLogin()
    : m_pLoginScreen(nullptr), m_bHasShownServer(false), m_nLastServerId(0)
{
}

void GameStateLogin::Loading()
{
    SetScene(engine::CCScene::create());
}

void GameStateLogin::Enter()
{
    DataCenter* center = Game::sharedGame()->GetDataCenter();
    if (center != nullptr && center->getPersonalBaseData() != nullptr) {
        center->getPersonalBaseData()->m_nHomeReturnCode = PersonalBaseData::HOME_RETURN_NOTHING;
    }
    // A saved id of 0 is never matched against the list, because the choice of zone also requires
    // an id above 0.
    m_nLastServerId = CCUserDefault::sharedUserDefault()->getIntegerForKey(kLastServerKey, 0);
    // The new login screen shows no zone until the list arrives.
    m_bHasShownServer = false;
    // The scene is built only when none exists, so entering again reuses the one already running.
    if (GetScene() == nullptr) {
        Loading();
        RunScene();
    }
    m_pLoginScreen = OpenScreenInTouchGroup(SCREEN_GAME_LOGIN);
    beginHandler();
    sendHttp();
    BeginObserver(SUBJECT_PLAYER_STATE_DATA);
    showAnnouncement();
    BaseState::Enter();
}

void GameStateLogin::sendHttp()
{
    const std::string address = readClientConfig("network", "serverlist_url");
    auto* request = new CCHttpRequest();
    request->setUrl(address.c_str());
    request->setRequestType(CCHttpRequest::kCCHttpRequestGet);
    request->setResponseCallback(this,
                                 httpresponse_selector(GameStateLogin::onHttpRequestCompleted));
    request->setTag(kServerListRequestTag);
    CCHttpClient::getInstance()->send(request);
    request->release();
    // Every request begins the wait, and the reply handler ends it first thing, so the two stay
    // paired.
    Game::sharedGame()->beginWaitingSeverResponse();
}

bool GameStateLogin::ParseServerList(const char* text, ServerInfoMap& servers)
{
    Json* root = engine::extension::Json_create(text);
    // Only an object can be read as a list; an array or a bare value at the root is refused as a
    // whole.
    if (root == nullptr || root->kind != engine::extension::kJsonKindObject) {
        engine::extension::Json_dispose(root);
        return false;
    }
    for (const Json* member = root->firstChild; member != nullptr; member = member->nextSibling) {
        ServerInfo zone;
        if (!readZone(member, zone)) {
            SDK_Log(
                "server list: zone %s left out: it needs four strings (name, state, address, "
                "port)",
                member->key != nullptr ? member->key : "");
            continue;
        }
        servers.emplace(zone.id, zone);  // a repeated id keeps its first entry
    }
    engine::extension::Json_dispose(root);
    return true;
}

void GameStateLogin::onHttpRequestCompleted(CCHttpClient* /*client*/, CCHttpResponse* response)
{
    // The wait ends before the active check, so a reply that comes after the state has left still
    // closes it.
    Game::sharedGame()->endWaitingSeverResponse();
    // A list that arrives after the state has left has no screen to go to.
    if (response == nullptr || !IsActive()) {
        return;
    }
    SDK_Log("%s completed", response->getHttpRequest() != nullptr
                                ? response->getHttpRequest()->getTag()
                                : kServerListRequestTag);
    SDK_Log("response code:%d", response->getResponseCode());
    if (!ArrivedWhole(response)) {
        PopupTipByKey(kServerErrorTip);
        ShowNoServer();
        return;
    }
    const std::vector<char>& data = *response->getResponseData();
    // Copied into a string because the response bytes carry no terminating zero and the parser
    // reads a C string.
    const std::string body(data.begin(), data.end());
    // The map is cleared before parsing, so a list that fails to parse leaves no zones behind.
    m_servers.clear();
    if (!ParseServerList(body.c_str(), m_servers)) {
        SDK_Log("server list: the answer is not a list of zones; it is not read");
        PopupTipByKey(kServerErrorTip);
        ShowNoServer();
        return;
    }
    if (m_servers.empty()) {
        SDK_Log("server list: the list names no zone that can be shown");
        ShowNoServer();
        return;
    }
    // If the saved id is 5 and the list has zone 5, that zone is shown. Otherwise the last entry
    // of the map is shown.
    const auto last = m_servers.find(m_nLastServerId);
    ShowServer(m_nLastServerId > 0 && last != m_servers.end() ? last->second
                                                              : m_servers.rbegin()->second);
}

bool GameStateLogin::ArrivedWhole(CCHttpResponse* response)
{
    if (!response->isSucceed()) {
        SDK_Log("server list: the request failed (%s); the list is not read",
                response->getErrorBuffer());
        return false;
    }
    if (response->getResponseCode() != kHttpOk) {
        SDK_Log("server list: the server answered %d; the list is not read",
                response->getResponseCode());
        return false;
    }
    return true;
}

void GameStateLogin::ShowNoServer()
{
    if (auto* view = dynamic_cast<GameLoginView*>(m_pLoginScreen)) {
        view->showNoServer(
            WordDictory::sharedWordDictory()->GetWordDictoryByKey(kNoServerText).c_str());
    }
}

void GameStateLogin::ShowServer(const ServerInfo& server)
{
    m_shownServer = server;
    m_bHasShownServer = true;
    if (auto* view = dynamic_cast<GameLoginView*>(m_pLoginScreen)) {
        view->changeSeverInfo(&m_shownServer);
    }
}

int GameStateLogin::HandlerEvent(EventDefine const& event)
{
    // Each event hides the waiting indicator first. EVENT_WAITING with a positive value, and
    // doLogin, are what show it again.
    SetWaiting(false);
    switch (event.index) {
        case EVENT_SYSTEM_TIP:
            ShowSystemTip(event.strParam, kTagTips);
            break;
        case EVENT_LOGIN_SERVER_ERROR:
            TipAndClose(kServerErrorTip);
            break;
        case EVENT_LOGIN_PLAYER_ONLINE:
            TipAndClose("IDS_2013_0723_LOGINPLAYERONLINE");
            break;
        case EVENT_LOGIN_PLAYER_IN_BATTLE:
            TipAndClose("IDS_2013_0723_LOGINPLAYERBEBATTLING");
            break;
        case EVENT_BEGIN_LOGIN:
            doLogin();
            break;
        case EVENT_OPEN_SERVER_LIST:
            OpenServerList();
            break;
        case EVENT_SERVER_SELECTED: {
            const auto found = m_servers.find(event.nParam1);
            if (found != m_servers.end()) {
                ShowServer(found->second);
            }
            break;
        }
        case EVENT_WAITING:
            SetWaiting(event.nParam1 > 0);
            break;
        default:
            break;
    }
    // Every event is reported as handled, whatever its index.
    return 1;
}

void GameStateLogin::Update(float dt)
{
    // Giving up needs an indicator that is showing; a state that is not waiting never times out
    // here.
    if (HandleWaitTimeout(dt)) {
        GiveUpLogin();
    }
}

void GameStateLogin::GiveUpLogin()
{
    SDK_Log("login: no answer while waiting; the attempt is given up");
    // A connection still opening after the login was sent counts as the server failing. Anything
    // else is shown as a lost network.
    TipAndClose(LoginServerUnanswered() ? kServerErrorTip : kDisconnectTip);
    if (PlayerStateData* state = playerStateData()) {
        state->setPlayerState(PLAYER_STATE_NOT_LOGGED_IN);
    }
}

// The login server has not yet taken the connection: to the player it cannot be reached, as when
// the connect fails.
bool GameStateLogin::LoginServerUnanswered()
{
    NetWorkManager* network = Game::sharedGame()->GetNetworkManager();
    PlayerStateData* state = playerStateData();
    return network != nullptr && network->IsConnecting() && state != nullptr &&
           state->getPlayerState() == PLAYER_STATE_LOGIN_SENT;
}

void GameStateLogin::TipAndClose(const char* key)
{
    PopupTipByKey(key);
    if (NetWorkManager* network = Game::sharedGame()->GetNetworkManager()) {
        network->Close();
    }
}

void GameStateLogin::OpenServerList()
{
    // The list panel goes beside the login screen, or onto the scene itself when there is no
    // screen.
    engine::CCNode* parent = m_pLoginScreen != nullptr ? m_pLoginScreen->getParent() : GetScene();
    if (parent == nullptr) {
        return;
    }
    // The panel is found by its tag, so opening the list twice reuses one panel rather than
    // stacking a second.
    engine::CCNode* panel = parent->getChildByTag(kTagServerList);
    if (panel == nullptr) {
        panel = ScreenRegistry::Open(SCREEN_GAME_SERVER_LIST, ScreenArgs());
        if (panel == nullptr) {
            return;
        }
        parent->addChild(panel, 0, kTagServerList);
    }
    if (auto* view = dynamic_cast<GameServerListView*>(panel)) {
        // The view gets a pointer to the state's own map, which is refilled in place when a new
        // list arrives.
        view->initList(&m_servers);
    }
}

void GameStateLogin::doLogin()
{
    Game* game = Game::sharedGame();
    NetWorkManager* network = game->GetNetworkManager();
    PlayerStateData* state = playerStateData();
    // Begin pressed before any zone was shown sends the list request again, so a failed fetch can
    // be retried this way.
    if (!m_bHasShownServer || network == nullptr) {
        SDK_Log("login: no zone is chosen; nothing to connect to; the server list is asked again");
        PopupTipByKey(kServerErrorTip);
        sendHttp();
        return;
    }
    // The game records the zone before the connect, so it is already set when the login reply
    // arrives.
    game->m_nServerId = m_shownServer.id;
    // A failure reported later comes through the callback, and a failure at once through the false
    // return. Both end in the same handler.
    if (!network->Connect(m_shownServer.address.c_str(),
                          ParseDecimalInt(m_shownServer.port.c_str()),
                          [this] { LoginServerUnreachable(); })) {
        LoginServerUnreachable();
        return;
    }
    // -1 is sent when no GUID has been saved on this device.
    const int guid = CCUserDefault::sharedUserDefault()->getIntegerForKey(kGuidKey, -1);
    std::string name, systemName, systemVersion, model, localizedModel, uniqueId;
    IapAndNofiticationBridge::sharedBridge()->getDeviceInfo(name, systemName, systemVersion, model,
                                                            localizedModel, uniqueId);
    if (state != nullptr) {
        // Set before the login is sent, so a timeout can tell a login that was sent but unanswered
        // from a connect that never finished.
        state->setPlayerState(PLAYER_STATE_LOGIN_SENT);
    }
    network->AskLogin(guid, uniqueId, name, systemName, systemVersion, model, localizedModel,
                      game->m_strChannelUserId, game->m_strChannelToken);
    // The zone is saved once the login has been sent, whether or not the login then succeeds.
    saveNowLoginServer();
    // The event that began this login hid the indicator, as every event does: shown again, its
    // deadline also ends a login whose reply never comes whole.
    SetWaiting(true);
}

void GameStateLogin::LoginServerUnreachable()
{
    // The connect callback can fire after the state has left; without this check it would change
    // the player state and show a tip on another screen.
    if (!IsActive()) {
        return;
    }
    if (PlayerStateData* state = playerStateData()) {
        state->setPlayerState(PLAYER_STATE_NOT_LOGGED_IN);
    }
    SetWaiting(false);
    PopupTipByKey(kServerErrorTip);
}

void GameStateLogin::saveNowLoginServer()
{
    CCUserDefault* settings = CCUserDefault::sharedUserDefault();
    // The store is written and flushed only when the id has changed, so logging into the same zone
    // again costs no write.
    if (settings->getIntegerForKey(kLastServerKey, 0) != m_shownServer.id) {
        settings->setIntegerForKey(kLastServerKey, m_shownServer.id);
        settings->flush();
    }
}

void GameStateLogin::DataUpdate(DATA_SUBJECT_TYPE type, int code)
{
    PlayerStateData* state = playerStateData();
    // Only a state change that reaches PLAYER_STATE_PLAYER_ARRIVED leads on; every other notice is
    // ignored.
    if (type != SUBJECT_PLAYER_STATE_DATA || code != PlayerStateData::CHANGE_STATE ||
        state == nullptr || state->getPlayerState() != PLAYER_STATE_PLAYER_ARRIVED) {
        return;
    }
    auto* transition =
        static_cast<GameStateTransition*>(GetManager()->GetState(kGameStateTransition));
    // The transition's target must be set before the switch, because the transition state reads it
    // when entered.
    transition->SetNextState(kGameStateHomestead);
    GetManager()->SwitchState(kGameStateTransition);
}

void GameStateLogin::Exit()
{
    // The screen pointer is only cleared, not freed, because the scene tree owns the screen.
    BaseState::Exit();
    endHandler();
    EndObserver(SUBJECT_PLAYER_STATE_DATA);
    m_pLoginScreen = nullptr;
}
