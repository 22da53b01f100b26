/*
 * Runs one process-wide game object that owns the state, network, event, data and building
 * managers. Instance loads tables and configuration and starts those parts, once; restart shuts
 * the parts down and starts them again with the loaded configuration. Each frame, update ticks the
 * parts in a fixed order. Every event goes through the TransformEvent overloads to the event
 * manager. The object also keeps a bounded buffer of building packets, the offset between device
 * and server time, and flags stored in user defaults under keys tied to the server and stored
 * account. It also sends log requests over HTTP.
 */
#include "Classes/Game/Game.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "Classes/Game/GameParts.h"
#include "Classes/UI/UI_Notice.h"
#include "Classes/data/BuildingObjManager.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PlayerData.h"
#include "Classes/gamestate/GameStateBattle.h"
#include "Classes/gamestate/GameStateHomestead.h"
#include "Classes/gamestate/GameStateLogin.h"
#include "Classes/gamestate/GameStateSplash.h"
#include "Classes/gamestate/GameStateTransition.h"
#include "Classes/layers/TipsLayer.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/network/NetworkGameSide.h"
#include "Classes/shell/IAPAndNotificationBridge.h"
#include "Classes/shell/PlatformHelper.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Public/DataConfigs.h"
#include "Public/GameConfig.h"
#include "Public/TableLookups.h"
#include "base/PacketFactoryManager.h"
#include "base/TableSystem.h"
#include "base/TimeSystem.h"
#include "base/Utility.h"
#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/support/user_default/CCUserDefault.h"
#include "extensions/network/CCHttpClient.h"

using engine::CCUserDefault;

namespace {

const char* const kLogAddressFormat = "%s/GMTool/gmtollssqlhandle?type=%d&parm=%d&guid=%d";
const char* const kUnlockKey = "unlock";
// Unlock ids 3, 4 and 9 start as already shown.
bool unlockShownOnFirstRun(int index)
{
    return index == 2 || index == 3 || index == 8;
}

int unlockTableRows()
{
    CDataTable* table = CTableSystem::GetInstancePtr()->GetTableById(TABLE_UNLOCKLEVEL);
    return table != nullptr ? table->GetRecordsNum() : 0;
}

// -1 when no GUID was ever stored, so keys then end in "_-1".
int storedGuid()
{
    return CCUserDefault::sharedUserDefault()->getIntegerForKey("GUID", -1);
}

// snprintf cuts a key longer than 63 characters.
std::string numberedKey(const char* format, int id)
{
    char key[64];
    std::snprintf(key, sizeof key, format, id);
    return key;
}

// Deletes the old part only when it differs from the new one, so adopting the pointer already held
// keeps it alive; passing null deletes the part and clears the field.
template <typename Part>
void replaceOwned(Part*& field, Part* value)
{
    if (field != value) {
        delete field;
        field = value;
    }
}

Game s_game;

}  // namespace

Game* Game::sharedGame()
{
    return &s_game;
}

Game::Game()
    : m_nServerId(0),
      m_nChannelId(0),
      m_pStateManager(nullptr),
      m_pNetworkManager(nullptr),
      m_pEventManager(nullptr),
      m_pDataCenter(nullptr),
      m_pBuildingManager(nullptr),
      m_nServerTimeOffset(0),
      m_bInitialised(false),
      m_lastChannelLoginSecond(0)
{
}

// The owned parts live until the process ends unless shutdown ran: destroying them here,
// after the engine's own statics may be gone, is not safe.
Game::~Game() = default;

void Game::Instance()
{
    if (m_bInitialised) {
        SDK_Log("Game::Instance called again: ignored");
        return;
    }
    // Ignoring SIGPIPE keeps a write to a closed socket from ending the process; the rand seed
    // changes with the start time.
    std::signal(SIGPIPE, SIG_IGN);
    std::srand(static_cast<unsigned int>(std::time(nullptr)));

    engine::CCFileUtils* files = engine::CCFileUtils::sharedFileUtils();
    std::vector<std::string> paths = files->getSearchPaths();
    // Put first in the search path, so a file in the writable "res_<version>/" folder is found
    // before the bundled one.
    paths.insert(paths.begin(), files->getWritablePath() + "res_" + GetVersionName() + "/");
    files->setSearchPaths(paths);

    InitConfig();
    StartParts();
}

// restart runs this again without InitConfig or the search-path change; the server time offset
// goes back to zero.
void Game::StartParts()
{
    m_nChannelId = PlatformHelper::defaultHelper()->getChannelId();
    InitStateManager();
    m_pNetworkManager = new NetWorkManager();
    m_pNetworkManager->Instance();
    m_pEventManager = new EventManager();
    m_pDataCenter = new DataCenter();
    m_pDataCenter->Instance();
    WirePlayerGuid();
    m_pBuildingManager = new BuildingObjManager();
    m_pBuildingManager->Instance();
    m_nServerTimeOffset = 0;
    m_bInitialised = true;
}

// Calls shutdown, which deletes every part and clears the login and unlock state, then rebuilds
// the parts; the state manager starts again at splash.
void Game::restart()
{
    shutdown();
    StartParts();
}

void Game::InitConfig()
{
    if (gLoadAllTables() == 0) {
        SDK_Log("some tables are missing; the game runs without them");
    }
    WordDictory::sharedWordDictory()->Initial();
    GameConfig::GetInstancePtr()->Init();
    StoryConfig::getSingleton()->init();
}

void Game::InitStateManager()
{
    m_pStateManager = new StateManager();
    m_pStateManager->_AddState(new GameStateSplash(), kGameStateSplash);
    m_pStateManager->_AddState(new GameStateLogin(), kGameStateLogin);
    m_pStateManager->_AddState(new GameStateTransition(), kGameStateTransition);
    m_pStateManager->_AddState(new GameStateBattle(), kGameStateBattle);
    m_pStateManager->_AddState(new GameStateHomestead(), kGameStateHomestead);
    m_pStateManager->SwitchState(kGameStateSplash);
}

// Cached file lookups are purged so the reload resolves every path afresh before the tables are
// loaded again.
void Game::ReloadConfig()
{
    engine::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    gUnloadAllTables();
    InitConfig();
}

// The two timers are unscheduled first, so neither fires on parts that are being deleted.
void Game::shutdown()
{
    engine::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(Game::noticeBySelf), this);
    engine::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(Game::backToSplashOnceTipRead), this);
    replaceOwned(m_pStateManager, static_cast<StateManager*>(nullptr));
    replaceOwned(m_pNetworkManager, static_cast<NetWorkManager*>(nullptr));
    replaceOwned(m_pEventManager, static_cast<EventManager*>(nullptr));
    replaceOwned(m_pDataCenter, static_cast<DataCenter*>(nullptr));
    replaceOwned(m_pBuildingManager, static_cast<BuildingObjManager*>(nullptr));
    DestroyBufferedMsgs();
    m_bDroppingBuildingMsgs = false;
    m_firstTimeHeroes.clear();
    m_unlockShown.clear();
    m_nServerTimeOffset = 0;
    m_nServerId = 0;
    m_nChannelId = 0;
    m_strChannelUserId.clear();
    m_strChannelToken.clear();
    m_lastChannelLoginSecond = 0;
    m_deviceClock = nullptr;
    m_bInitialised = false;
}

// Events queued by the state or network update in this frame are delivered in the same frame,
// before the data center's logic runs; any part that is missing is skipped.
void Game::update(float dt)
{
    if (m_pStateManager != nullptr) {
        m_pStateManager->Update(dt);
    }
    if (m_pNetworkManager != nullptr) {
        m_pNetworkManager->Update(dt);
    }
    if (m_pEventManager != nullptr) {
        m_pEventManager->Update(dt);
    }
    if (m_pDataCenter != nullptr) {
        m_pDataCenter->logicUpdate(dt);
    }
}

// The previous network manager is deleted; the new game side has no player-id source until one is
// wired here.
void Game::AdoptNetworkManager(NetWorkManager* network)
{
    replaceOwned(m_pNetworkManager, network);
    WirePlayerGuid();
}

void Game::AdoptDataCenter(DataCenter* dataCenter)
{
    replaceOwned(m_pDataCenter, dataCenter);
}

// Requests carry the player's id from the record of whichever data center Game holds when they
// are sent.
void Game::WirePlayerGuid()
{
    if (m_pNetworkManager == nullptr) {
        return;
    }
    // Only a GameNetworkSide takes a player-id source; with any other side the wiring is skipped.
    auto* side = dynamic_cast<GameNetworkSide*>(&m_pNetworkManager->GetGameSide());
    if (side == nullptr) {
        return;
    }
    // The lambda looks up the data center on every call, so AdoptDataCenter needs no rewiring; the
    // id is -1 without a data center or player record.
    side->SetPlayerGuidSource([] {
        DataCenter* center = Game::sharedGame()->GetDataCenter();
        PlayerData* player = center != nullptr ? center->getPlayerData() : nullptr;
        return player != nullptr ? player->m_playerInfo.m_nGuid : -1;
    });
}

void Game::AdoptBuildingObjManager(BuildingObjManager* buildings)
{
    replaceOwned(m_pBuildingManager, buildings);
}

bool Game::checkFrushTeam()
{
    // False unless the homestead state is current.
    if (m_pStateManager == nullptr || !m_pStateManager->IsInState(kGameStateHomestead)) {
        return false;
    }
    auto* home = static_cast<GameStateHomestead*>(m_pStateManager->GetState(kGameStateHomestead));
    return home->checkFrushTeam();
}

void Game::onGameWillEnterForeground()
{
    if (m_bInitialised) {
        update(0.001f);
    }
    // Reconnects only when the network manager exists and reports it is not connected.
    if (m_pNetworkManager != nullptr && !m_pNetworkManager->IsConnected()) {
        m_pNetworkManager->ReConnectPlayerDataServer();
    }
}

void Game::backToSplash()
{
    // The channel user is always forgotten, so the next channel login is accepted for any account;
    // the state changes only from homestead or battle.
    m_strChannelUserId.clear();
    if (m_pStateManager == nullptr) {
        return;
    }
    if (m_pStateManager->IsInState(kGameStateHomestead) ||
        m_pStateManager->IsInState(kGameStateBattle)) {
        SwitchToSplashThroughTransition();
    }
}

void Game::backToSplashAfterTip()
{
    // Fires once, after the tip's hold and fade time; the callback also unschedules itself.
    engine::CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(Game::backToSplashOnceTipRead), this,
        TipsLayer::kTipHold + TipsLayer::kTipFade, 0, 0, false);
}

void Game::backToSplashOnceTipRead(float /*dt*/)
{
    engine::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(Game::backToSplashOnceTipRead), this);
    backToSplash();
}

void Game::Logout()
{
    PlatformHelper::defaultHelper()->logout();
}

void Game::SwitchToSplashThroughTransition()
{
    auto* transition =
        static_cast<GameStateTransition*>(m_pStateManager->GetState(kGameStateTransition));
    transition->SetNextState(kGameStateSplash);
    m_pStateManager->SwitchState(kGameStateTransition);
}

// It names the download folder and the version files of the resource updater.
std::string Game::GetVersionName() const
{
    return IapAndNofiticationBridge::sharedBridge()->getAppVersionName();
}

void Game::callback_ChannelAccountLogin(const char* userId, const char* token)
{
    const long long now = DeviceSeconds();
    // A second callback within the same device second is dropped.
    if (now == m_lastChannelLoginSecond) {
        return;
    }
    m_lastChannelLoginSecond = now;
    const std::string user = userId != nullptr ? userId : "";
    // If user "a" is logged in and the callback names "b", the game goes back to splash and clears
    // the stored user; a later callback for "b" then logs in.
    if (!m_strChannelUserId.empty() && m_strChannelUserId != user) {
        backToSplash();
        return;
    }
    m_strChannelUserId = user;
    m_strChannelToken = token != nullptr ? token : "";
    // The waiting screen goes up before the login begins.
    TransformEvent(EVENT_WAITING, 1, 0, 0);
    TransformEvent(EVENT_BEGIN_LOGIN, 0, 0, 0);
}

int Game::TransformEvent(EVENT_INDEX_DEFINE index, int nParam1, int nParam2, int nParam3)
{
    // Fields that are not passed keep the EventDefine defaults: zero, an empty string and null
    // pointers.
    return TransformEvent(index, nParam1, nParam2, nParam3, 0, 0);
}

int Game::TransformEvent(EVENT_INDEX_DEFINE index, const char* text)
{
    EventDefine event;
    event.index = index;
    event.strParam = text != nullptr ? text : "";
    return TransformEvent(event);
}

int Game::TransformEvent(EVENT_INDEX_DEFINE index, int nParam1, int nParam2, float fParam1,
                         float fParam2)
{
    // Here the third int stays zero, and the two floats are set.
    return TransformEvent(index, nParam1, nParam2, 0, fParam1, fParam2);
}

int Game::TransformEvent(EVENT_INDEX_DEFINE index, int nParam1, int nParam2, int nParam3,
                         float fParam1, float fParam2)
{
    EventDefine event;
    event.index = index;
    event.nParam1 = nParam1;
    event.nParam2 = nParam2;
    event.nParam3 = nParam3;
    event.fParam1 = fParam1;
    event.fParam2 = fParam2;
    return TransformEvent(event);
}

int Game::TransformEvent(EventDefine const& event)
{
    return m_pEventManager != nullptr ? m_pEventManager->TransformEvent(event) : 0;
}

int Game::PopupSystemTips(const char* text)
{
    return TransformEvent(EVENT_SYSTEM_TIP, text);
}

int Game::PopupSystemMsgBox(const char* text)
{
    return TransformEvent(EVENT_SHOW_MSGBOX, text);
}

int Game::PopupSystemMsgBox(MSGBOXTYPE kind, std::vector<std::string>* args)
{
    switch (kind) {
        case MSGBOX_DAILY_QUEST:
        case MSGBOX_GROW_QUEST:
            // A quest reward box needs the quest id as its first argument, parsed as a decimal
            // number; the other kinds carry only the kind, and any unknown kind returns 0.
            if (args == nullptr || args->empty()) {
                SDK_Log("quest reward box %d without its quest id: not shown", kind);
                return 0;
            }
            return TransformEvent(EVENT_SHOW_REWARD_BOX, kind,
                                  ParseDecimalInt(args->front().c_str()), 0);
        case MSGBOX_GIFT_CODE:
        case MSGBOX_SIGN_IN:
        case MSGBOX_OPEN_REWARD:
            return TransformEvent(EVENT_SHOW_REWARD_BOX, kind, 0, 0);
    }
    return 0;
}

int Game::beginWaitingSeverResponse()
{
    // EVENT_WAITING with 1 raises the waiting screen, and with 0 it lowers it.
    return TransformEvent(EVENT_WAITING, 1, 0, 0);
}

int Game::endWaitingSeverResponse()
{
    return TransformEvent(EVENT_WAITING, 0, 0, 0);
}

void Game::AppendMsgToPoolForBuildings(Packet* packet)
{
    m_buildingMsgPool.push_back(packet);
    // While the pool is within the cap, the overflow flag is reset, so the next overflow is logged
    // again.
    if (m_buildingMsgPool.size() <= kMaxBufferedBuildingMsgs) {
        m_bDroppingBuildingMsgs = false;
        return;
    }
    // Each push over the cap drops the single oldest packet, but only the first of a run of such
    // pushes writes a log line.
    if (!m_bDroppingBuildingMsgs) {
        SDK_Log("building messages: more than %zu wait; the oldest are dropped",
                kMaxBufferedBuildingMsgs);
        m_bDroppingBuildingMsgs = true;
    }
    if (Packet* oldest = m_buildingMsgPool.front()) {
        PacketFactoryManager::GetInstancePtr()->DestroyPacket(oldest);
    }
    m_buildingMsgPool.pop_front();
}

void Game::ProcessBufferedMsgForBuildings()
{
    if (m_pNetworkManager == nullptr) {
        SDK_Log("building messages stay buffered: there is no network manager to dispatch them");
        return;
    }
    // A handler that keeps a packet again puts it back at the end of the pool: only the packets
    // waiting when the replay began are replayed, so such a packet waits for the next replay
    // instead of coming round again and again.
    for (size_t waiting = m_buildingMsgPool.size(); waiting > 0; --waiting) {
        Packet* packet = m_buildingMsgPool.front();
        m_buildingMsgPool.pop_front();
        if (packet == nullptr) {
            continue;
        }
        // MSG_RETURN_KEEP leaves the packet to its handler: it is not destroyed here.
        const MSG_HANDLER_RETURN result = m_pNetworkManager->OnMsg(packet);
        if (result == MSG_RETURN_KEEP) {
            continue;
        }
        PacketFactoryManager::GetInstancePtr()->DestroyPacket(packet);
        // After a BREAK, the packets not yet replayed stay in the pool for the next replay.
        if (result == MSG_RETURN_BREAK) {
            return;
        }
    }
}

void Game::DestroyBufferedMsgs()
{
    for (Packet* packet : m_buildingMsgPool) {
        if (packet != nullptr) {
            PacketFactoryManager::GetInstancePtr()->DestroyPacket(packet);
        }
    }
    m_buildingMsgPool.clear();
}

long long Game::DeviceSeconds() const
{
    // An injected clock takes precedence; without one the time system's seconds are used.
    return m_deviceClock ? m_deviceClock() : CTimeSystem::Instance()->GetBigSecond();
}

void Game::SetDeviceClock(DeviceClock clock)
{
    m_deviceClock = std::move(clock);
}

void Game::noticeBySelf(float /*dt*/)
{
    // Each call moves one held batch of notices into the notice panel and fires EVENT_SHOW_NOTICE;
    // the timer stops once none remain.
    std::deque<std::map<int, std::vector<std::string>>>& held = UI_Notice::NoticeDataBySelf;
    if (!held.empty()) {
        for (const auto& notice : held.front()) {
            UI_Notice::addNoticeData(notice.first, notice.second);
        }
        held.pop_front();
        TransformEvent(EVENT_SHOW_NOTICE, 1, 0, 0);
    }
    if (held.empty()) {
        engine::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            schedule_selector(Game::noticeBySelf), this);
    }
}

int Game::GetServerTimeNow() const
{
    // 32-bit arithmetic, wrapping as the server's does.
    return static_cast<int>(static_cast<unsigned int>(DeviceSeconds()) -
                            static_cast<unsigned int>(m_nServerTimeOffset));
}

void Game::OnReceiveServerTime(int serverSeconds)
{
    // Offset is device time minus server time: with the device at 1000 and the server at 900 the
    // offset is 100, so when the device later reads 1010, GetServerTimeNow gives 910.
    m_nServerTimeOffset = static_cast<int>(static_cast<unsigned int>(DeviceSeconds()) -
                                           static_cast<unsigned int>(serverSeconds));
}

std::string Game::keyStrWithSrvId(std::string const& key) const
{
    char suffix[32];
    // Key "unlock" for server 3 and stored GUID 42 becomes "unlock_3_42", so flags are kept apart
    // per server and account.
    std::snprintf(suffix, sizeof suffix, "_%d_%d", m_nServerId, storedGuid());
    return key + suffix;
}

void Game::InitUnlockLv()
{
    const std::string key = keyStrWithSrvId(kUnlockKey);
    const std::string stored = CCUserDefault::sharedUserDefault()->getStringForKey(key.c_str(), "");
    m_unlockShown.clear();
    if (!stored.empty()) {
        std::vector<std::string> pieces;
        StringToSubStrings(stored, ";", pieces);
        for (size_t i = 0; i < pieces.size(); ++i) {
            // Entry i becomes the flag for index i; any text other than "true" reads false.
            m_unlockShown[static_cast<int>(i)] = pieces[i] == "true";
        }
        return;
    }
    // With nothing stored, the first-run defaults cover every row of the unlock table, and they
    // are saved at once.
    const int rows = unlockTableRows();
    for (int i = 0; i < rows; ++i) {
        m_unlockShown[i] = unlockShownOnFirstRun(i);
    }
    SaveUnlockFlags();
}

bool Game::getUnlockById(int id)
{
    // A missing index reads false and is kept so that the next save writes it.
    return m_unlockShown[id - 1];
}

void Game::setUnlockById(int id)
{
    // Ids of zero or below are ignored; a valid id is saved straight away.
    if (id <= 0) {
        return;
    }
    m_unlockShown[id - 1] = true;
    SaveUnlockFlags();
}

void Game::SaveUnlockFlags()
{
    std::string text;
    const int rows = unlockTableRows();
    // Exactly one entry per table row is written, so indices beyond the table's rows are not
    // saved.
    for (int i = 0; i < rows; ++i) {
        if (i > 0) {
            text += ";";
        }
        text += m_unlockShown[i] ? "true" : "false";
    }
    CCUserDefault* settings = CCUserDefault::sharedUserDefault();
    settings->setStringForKey(keyStrWithSrvId(kUnlockKey).c_str(), text);
    settings->flush();
}

bool Game::getShowStoryById(int id) const
{
    // The key is "story_<id>" plus the server and GUID suffix; a key never set reads false.
    return CCUserDefault::sharedUserDefault()->getBoolForKey(
        keyStrWithSrvId(numberedKey("story_%d", id)).c_str(), false);
}

void Game::setShowStoryById(int id)
{
    CCUserDefault* settings = CCUserDefault::sharedUserDefault();
    settings->setBoolForKey(keyStrWithSrvId(numberedKey("story_%d", id)).c_str(), true);
    settings->flush();
}

bool Game::getShowPassBattleById(int id) const
{
    return CCUserDefault::sharedUserDefault()->getBoolForKey(
        keyStrWithSrvId(numberedKey("passBattle_%d", id)).c_str(), false);
}

void Game::setShowPassBattleById(int id)
{
    CCUserDefault* settings = CCUserDefault::sharedUserDefault();
    settings->setBoolForKey(keyStrWithSrvId(numberedKey("passBattle_%d", id)).c_str(), true);
    settings->flush();
}

std::string Game::logAddress(int type, int parm) const
{
    const std::string& base = gGetSendUrl();
    if (base.empty()) {
        return std::string();
    }
    // The first snprintf only measures the text; the buffer gets one extra byte for the
    // terminator, which the resize then trims.
    const int size =
        std::snprintf(nullptr, 0, kLogAddressFormat, base.c_str(), type, parm, storedGuid());
    std::string address(static_cast<size_t>(size) + 1, '\0');
    std::snprintf(&address[0], address.size(), kLogAddressFormat, base.c_str(), type, parm,
                  storedGuid());
    address.resize(static_cast<size_t>(size));
    return address;
}

void Game::sendLog(int type, int parm)
{
    const std::string address = logAddress(type, parm);
    // When no send address is configured, no request is made.
    if (address.empty()) {
        return;
    }
    auto* request = new engine::extension::CCHttpRequest();
    request->setUrl(address.c_str());
    request->setRequestType(engine::extension::CCHttpRequest::kCCHttpRequestGet);
    request->setTag("Log");
    request->setRequestData(address.c_str(), static_cast<unsigned int>(address.size()));
    engine::extension::CCHttpClient::getInstance()->send(request);
    // This drops only this function's reference once the request has been handed to the client.
    request->release();
}
