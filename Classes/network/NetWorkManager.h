#ifndef CLASSES_NETWORK_NETWORKMANAGER_H
#define CLASSES_NETWORK_NETWORKMANAGER_H

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Classes/Game/GameParts.h"
#include "Classes/network/NetworkGameSide.h"
#include "Public/Packets/CampaignPackets.h"
#include "Public/Packets/HeroGuid.h"
#include "Public/Packets/TownPackets.h"
#include "base/PacketHandler.h"
#include "engine/cocoa/CCObject.h"

class CNetConnection;
class PacketFactoryManager;
struct Mail;

namespace engine {
class CCScheduler;
}

// The game's one network front end. It owns the TCP connection, which it connects first to the
// login server and then to the game server, drives it once per frame, keeps it alive with a
// heart beat, reopens it to the game server when a request finds it closed, and hands every
// received packet to its reply handler. Screens send requests only through its typed senders.
class NetWorkManager : public engine::CCObject, public IMsgHandler, public GameNetworkPart {
public:
    // The client's stream sizes; each may grow to 8 times its size.
    static const int INPUT_STREAM_SIZE = 0x80000;
    static const int OUTPUT_STREAM_SIZE = 0x10000;
    static constexpr float HEART_BEAT_INTERVAL = 180.0f;
    static const int SELECT_TIMEOUT_MILLIS = 5;
    // Seconds of frame time a connect may take before it is given up.
    static constexpr float CONNECT_TIMEOUT = 10.0f;

    // Told when a connect under way fails later: refused, or no answer in time.
    using ConnectFailed = std::function<void()>;

    // The game side defaults to Game's own.
    explicit NetWorkManager(std::unique_ptr<NetworkGameSide> side = nullptr);
    ~NetWorkManager() override;

    NetWorkManager(const NetWorkManager&) = delete;
    NetWorkManager& operator=(const NetWorkManager&) = delete;

    // Makes the game's TCP connection, fills the packet table and starts the heart beat on the
    // director's scheduler.
    bool Instance();
    // The same with a connection of the caller's, which the manager owns from then on, and
    // the scheduler the heart beat runs on.
    bool Instance(CNetConnection* connection, engine::CCScheduler* scheduler);
    // Fills the process-wide packet table with every packet a server sends the client.
    static void RegisterAllPacket();
    static void RegisterAllPacket(PacketFactoryManager& table);

    // One network step: the connect under way, reading, the reply handlers, writing. Nothing
    // without a connection.
    void Update(float dt) override;
    // Starts connecting without waiting, so that the frames go on: true when connected or
    // under way (requests sent meanwhile leave once connected), false when it failed at once.
    // A connect that fails later closes the connection and calls onFailed from Update; one
    // that gets no answer in time also ends the waiting indicator.
    bool Connect(const char* host, int port, ConnectFailed onFailed = nullptr);
    // Closes the connection; a connect under way is abandoned without its failure call.
    bool Close();
    bool IsConnected() override;
    bool IsConnecting() const { return m_bConnecting; }
    // Reopens the connection to the last game server and asks to resume the session; true when
    // that request was buffered.
    bool ReConnectPlayerDataServer() override;

    // IMsgHandler
    MSG_HANDLER_RETURN OnMsg(Packet* packet) override;
    void onClose() override {}
    // Buffers the packet, reopening a closed game-server connection first when allowed.
    bool SendMsg(Packet* packet) override;

    void sendHeartBeat(float dt);

    // Tests shorten the wait for a server that does not answer.
    void SetConnectTimeout(float seconds) { m_fConnectTimeout = seconds; }
    NetworkGameSide& GetGameSide() { return *m_pSide; }
    CNetConnection* GetConnection() { return m_pConnection; }
    bool IsReconnectAllowed() const { return m_bReconnectAllowed; }

    // ---- Session senders
    bool AskLogin(int guid, const std::string& uniqueId, const std::string& deviceName,
                  const std::string& systemName, const std::string& systemVersion,
                  const std::string& model, const std::string& localizedModel,
                  const std::string& channelUserId, const std::string& channelToken);
    bool AskLoginGameServer(int guid, const std::string& key);
    bool SendAskPlayerInfo(int playerId);
    bool AskEnterPersonalBase(int id);
    bool SendNickName(const std::string& name);
    bool askUpdateBeginnerGuideFlags(int flags);

    // ---- Town, campaign and tower senders
    bool SendBuildingOperation(int buildingId, CSBuildingOperation::eBOType type, int a, int b);
    bool AskPVEInfo(int stageId);
    bool AskPvpInfo(int a, int b, int c);
    bool AskCalcBattleResult(const std::string& key, const std::vector<ONE_BATTLE_DATA>& rounds,
                             BATTLE_RESULT result, int a, int b, int c);
    bool askSweepPVE(int stageId, int times);
    bool askLottery(int draws, int currency);
    bool askBuyShopItem(int kind, int parameter);
    // goodsId: the row of the timed-shop table, or CSAskBuyItemInTimerShop::RENEW_GOODS.
    bool askBuyItemInTimerShop(kTimerShopTab tab, int goodsId);
    bool askBabelInfo();
    bool askBabelSetTeam(const HeroGuid (&team)[4]);
    bool askBabelGetReward(bool daily, int level);
    bool askBabelCalc(bool flag, const std::map<HeroGuid, float>& heroHp, int level,
                      const std::vector<float>& enemyHp);
    bool askBabelReset(int kind);
    bool askGetDailyQuestReward(int id);
    bool askGetQuestReward(int id);
    bool askGetOpenServerReward(int id);
    bool askGetContinuousSignInReward(int id);
    bool askPayCDKey(const std::string& code);

    // ---- Hero and item senders
    bool AddHeroToTeam(int slotKey, const HeroGuid& hero);
    bool HeroSellRequest(const std::set<HeroGuid>& heroes);
    bool HeroUpgradeRequest(const HeroGuid& target, const std::vector<HeroGuid>& materials);
    bool HeroEvolveRequest(const HeroGuid& target, int index,
                           const std::vector<HeroGuid>* materials = nullptr);
    bool HeroSplitRequest(const std::vector<HeroGuid>& heroes);
    bool HeroBloodAwakeRequest(const HeroGuid& target, const std::vector<HeroGuid>& materials);
    bool HeroBloodBringupRequest(const HeroGuid& target, const std::vector<int>& items);
    bool HeroSkillLvupRequest(const HeroGuid& hero, int skill);
    bool HeroSkillUpgradeRequest(const HeroGuid& hero, int skill);
    bool AddHeroToDestinyChain(int slotKey, const HeroGuid& hero);
    bool ChangeActiveHeroTeam(int team);
    bool askChangeHeroTeamLeader(int leader);
    bool RemoveAllFromHeroTeam(int team);
    bool RemoveAllFromDestinyChain(int chain);
    bool askUnlockDestinyCell(int cell);
    bool askExchangeHeropart(int heropart, int universalParts);
    bool askSynthesizeItem(int itemId);
    bool askLevelUpSuperItemCell(int item, int cell);

    // ---- Social senders
    bool searchPlayer(int searchedPlayerId, int ownPlayerId);
    bool askMakeFriends(int playerId);
    bool makeFriendApprove(const PlayerPrimInfoWithAssisHero& player, bool approve);
    bool deleteFriend(int playerId);
    bool askFriendList();
    bool askFriendMsg();
    bool askFriendRequestMsg();
    bool askFriendMsgAllRead();
    bool askClearMakeFriendsMsg();
    bool askGetMailPrize(const Mail& mail);
    bool askSetMailReadFlag(const Mail& mail);
    bool sendEnergyGift(int playerId);
    bool takeEnergyGift(int playerId);
    bool askRankingList(int type);

private:
    // Follows the connect under way by the frame's time; true once connected.
    bool StepConnect(float dt);
    void FailConnect();
    // Gives up a request that found no connection: tip, waiting indicator, and a battle or a
    // game session without its server goes back to the splash state after the tip.
    void DropForLostConnection();
    bool SendReward(int kind, int id);
    bool SendHeroOperation(int operation, const HeroGuid& target,
                           const std::vector<HeroGuid>& heroes);
    bool SendHeroCountOperation(int operation, const HeroGuid& hero, int count);
    bool SendChangeTeam(int command, int value);

    std::unique_ptr<NetworkGameSide> m_pSide;
    CNetConnection* m_pConnection;
    engine::CCScheduler* m_pScheduler;
    std::string m_strHost;
    int m_nPort;
    // Tells the socket step that a handler reconnected while it ran.
    unsigned int m_uConnectCount;
    bool m_bReconnectAllowed;
    bool m_bConnecting;
    float m_fConnectWaited;
    float m_fConnectTimeout;
    ConnectFailed m_onConnectFailed;
};

#endif
