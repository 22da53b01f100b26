#ifndef CLASSES_GAME_GAME_H
#define CLASSES_GAME_GAME_H

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Classes/Game/EventHandler.h"
#include "engine/cocoa/CCObject.h"

class BuildingObjManager;
class DataCenter;
class NetWorkManager;
class Packet;
class StateManager;

// Kinds of the reward message boxes.
enum MSGBOXTYPE {
    MSGBOX_DAILY_QUEST = 0,
    MSGBOX_GROW_QUEST = 1,
    MSGBOX_GIFT_CODE = 2,
    MSGBOX_SIGN_IN = 3,
    MSGBOX_OPEN_REWARD = 4,
};

// The one object that owns the game core: the state machine, the event queue, and the network
// manager, data center and building manager once they are handed over. It drives them once per
// frame and offers the services every screen shares: events, tips, the waiting indicator, the
// server clock, per-account settings keys and feature-unlock flags.
class Game : public engine::CCObject {
public:
    // The device clock in whole seconds since the epoch.
    typedef std::function<long long()> DeviceClock;

    static Game* sharedGame();

    Game();
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The start-up: file search path, tables and configuration, the five states, the event
    // manager. Runs once; a second call is logged and ignored.
    void Instance();
    void InitConfig();
    void InitStateManager();
    // After a resource update: forget cached paths, reload every table and the configuration.
    void ReloadConfig();
    // Destroys what Game owns and returns it to its state before Instance. The program calls it
    // after the frame loop has ended, while the engine still stands.
    void shutdown();
    // A fresh game on the configuration already read: what shutdown destroys is made anew, as
    // Instance makes it, while the tables and the configuration stay loaded.
    void restart();

    // The state machine, the network, the events, then the data timers; a part not handed over
    // yet is skipped.
    void update(float dt) override;

    void onGameEnterBackground() {}
    void onGameWillEnterForeground();
    void onNetworkClose() { backToSplash(); }
    void backToSplash();
    // The server lost for good at home or in a battle: the tip just queued is left on screen
    // for its time, then the game goes back to the splash state and on to the login.
    void backToSplashAfterTip();
    // Logs the player out of the channel account service.
    void Logout();

    StateManager* GetStateManager() { return m_pStateManager; }
    NetWorkManager* GetNetworkManager() { return m_pNetworkManager; }
    EventManager* GetEventManager() { return m_pEventManager; }
    DataCenter* GetDataCenter() { return m_pDataCenter; }
    BuildingObjManager* GetBuildingObjManager() { return m_pBuildingManager; }

    // Instance makes the network manager, the data center and the building manager. Game owns
    // them; handing over another one destroys the previous.
    void AdoptNetworkManager(NetWorkManager* network);
    void AdoptDataCenter(DataCenter* dataCenter);
    void AdoptBuildingObjManager(BuildingObjManager* buildings);

    std::string GetVersionName() const;

    void callback_ChannelAccountLogin(const char* userId, const char* token);

    // Each queues one event and returns 1, or 0 before the event manager exists.
    int TransformEvent(EVENT_INDEX_DEFINE index, int nParam1, int nParam2, int nParam3);
    int TransformEvent(EVENT_INDEX_DEFINE index, const char* text);
    int TransformEvent(EVENT_INDEX_DEFINE index, int nParam1, int nParam2, float fParam1,
                       float fParam2);
    int TransformEvent(EVENT_INDEX_DEFINE index, int nParam1, int nParam2, int nParam3,
                       float fParam1, float fParam2);
    int TransformEvent(EventDefine const& event);

    int PopupSystemTips(const char* text);
    int PopupSystemMsgBox(const char* text);
    int PopupSystemMsgBox(MSGBOXTYPE kind, std::vector<std::string>* args);
    int beginWaitingSeverResponse();
    int endWaitingSeverResponse();

    // At most this many building messages wait; a flood of them while the home state is away
    // drops the oldest.
    static constexpr size_t kMaxBufferedBuildingMsgs = 256;

    // Game owns a kept packet until the building objects have taken it.
    void AppendMsgToPoolForBuildings(Packet* packet);
    // Hands each packet waiting when it is called to its handler once, in arrival order; a
    // packet kept again waits for the next call. A break leaves the rest waiting.
    void ProcessBufferedMsgForBuildings();
    size_t GetBufferedMsgCountForBuildings() const { return m_buildingMsgPool.size(); }

    int GetServerTimeNow() const;
    void OnReceiveServerTime(int serverSeconds);
    // Tests step the clock; the default reads the system clock.
    void SetDeviceClock(DeviceClock clock);
    // The device clock now, in whole seconds.
    long long DeviceSeconds() const;

    // key + "_" + server id + "_" + the stored "GUID".
    std::string keyStrWithSrvId(std::string const& key) const;

    void InitUnlockLv();
    bool getUnlockById(int id);
    void setUnlockById(int id);
    bool getCheckUnLock() const { return true; }

    bool getShowStoryById(int id) const;
    void setShowStoryById(int id);
    bool getShowPassBattleById(int id) const;
    void setShowPassBattleById(int id);

    // Reports a milestone to the log endpoint; nothing is sent without its address.
    void sendLog(int type, int parm);
    // The address sendLog requests; empty without a log endpoint.
    std::string logAddress(int type, int parm) const;

    // Releases the oldest broadcast about the player to the ticker; scheduled every 30 s while
    // such broadcasts wait, and unscheduled by the call that releases the last.
    void noticeBySelf(float dt);
    // Scheduled once by backToSplashAfterTip.
    void backToSplashOnceTipRead(float dt);

    // In the home state, whether the main panel shows the team formation screen; false in every
    // other state.
    bool checkFrushTeam();

    // Heroes obtained for the first time and not yet revealed, by hero table id.
    std::set<int>& firstTimeHeroes() { return m_firstTimeHeroes; }

    int m_nServerId;
    int m_nChannelId;
    std::string m_strChannelUserId;
    std::string m_strChannelToken;

private:
    // The parts Instance makes after the configuration: states, network, events, data, buildings.
    void StartParts();
    void SwitchToSplashThroughTransition();
    void WirePlayerGuid();
    void SaveUnlockFlags();
    void DestroyBufferedMsgs();

    StateManager* m_pStateManager;
    NetWorkManager* m_pNetworkManager;
    EventManager* m_pEventManager;
    DataCenter* m_pDataCenter;
    BuildingObjManager* m_pBuildingManager;
    std::set<int> m_firstTimeHeroes;
    std::deque<Packet*> m_buildingMsgPool;
    // Whether the pool is dropping messages, so that a flood logs one line.
    bool m_bDroppingBuildingMsgs = false;
    int m_nServerTimeOffset;
    std::map<int, bool> m_unlockShown;
    bool m_bInitialised;
    long long m_lastChannelLoginSecond;
    DeviceClock m_deviceClock;
};

#endif
