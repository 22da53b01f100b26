/*
 * Checks Game on a started game: the order of work in update, the building-message pool, the
 * per-server flags saved in CCUserDefault, the server clock, channel login and the log address.
 * Fakes for the network manager, data center, a game state and an event handler all append to one
 * shared Log, so a test reads the order of calls from it. The fakes reach the game through
 * AdoptNetworkManager, AdoptDataCenter and the state machine's _AddState. Heart-beat packets from
 * CountingFactory feed the building pool. The factory's list of destroyed tags shows which packets
 * the pool freed and which it handed over.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Game/GameParts.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PlayerData.h"
#include "Classes/gamestate/GameStateTransition.h"
#include "Classes/network/NetWorkManager.h"
#include "Public/Packets/HeartBeatMsg.h"
#include "Public/TableLookups.h"
#include "base/PacketFactory.h"
#include "base/PacketFactoryManager.h"
#include "extensions/network/CCHttpClient.h"
#include "tests/Classes/Game/GameFixture.h"
#include "tests/peer/HttpPeer.h"
#include "tests/support/HangDeadline.h"

using engine::CCUserDefault;
using gametest::RecordingHandler;

namespace {

// Each entry is one call or one delivered event, in the order it happened.
typedef std::vector<std::string> Log;

// A network front end that writes its calls into a log and answers packets from a script.
class FakeNetwork : public NetWorkManager {
public:
    explicit FakeNetwork(Log* log) : m_log(log) {}

    void Update(float) override
    {
        m_log->push_back("network");
        // This queues an event during the network step, to show it is delivered in the same frame.
        Game::sharedGame()->TransformEvent(EVENT_BEGIN_LOGIN, 0, 0, 0);
    }
    MSG_HANDLER_RETURN OnMsg(Packet* packet) override
    {
        // The pool tests only feed HeartBeatMsg packets, so m_nValue1 tells the packets apart.
        const int tag = static_cast<HeartBeatMsg*>(packet)->m_nValue1;
        m_log->push_back("packet " + std::to_string(tag));
        auto scripted = results.find(tag);
        // An unscripted tag is answered with MSG_RETURN_OK.
        return scripted != results.end() ? scripted->second : MSG_RETURN_OK;
    }
    bool IsConnected() override { return connected; }
    // Logged so the foreground test can see the reconnect attempt.
    bool ReConnectPlayerDataServer() override
    {
        m_log->push_back("reconnect");
        return false;
    }

    std::map<int, MSG_HANDLER_RETURN> results;
    bool connected = true;

private:
    Log* m_log;
};

class FakeDataCenter : public DataCenter {
public:
    explicit FakeDataCenter(Log* log) : m_log(log) {}

    void logicUpdate(float) override
    {
        m_log->push_back("data");
        // The data step runs after event delivery, so this event arrives one frame later.
        Game::sharedGame()->TransformEvent(EVENT_SIGNIN_CHANGED, 0, 0, 0);
    }

private:
    Log* m_log;
};

// A game state that writes its updates and queues an event from them.
class LoggingState : public BaseState {
public:
    explicit LoggingState(Log* log) : m_log(log) {}

    void Update(float) override
    {
        m_log->push_back("state");
        Game::sharedGame()->TransformEvent(EVENT_SYSTEM_TIP, "from the state");
    }

private:
    Log* m_log;
};

// Writes the events it receives into the shared log.
class LoggingHandler : public EventHandler {
public:
    explicit LoggingHandler(Log* log) : m_log(log) {}

    int HandlerEvent(EventDefine const& event) override
    {
        m_log->push_back("event " + std::to_string(event.index));
        return 1;
    }

private:
    Log* m_log;
};

// Counts the heart-beat packets it destroys, so that the pool's replay can be checked.
class CountingFactory : public PacketFactory_T<HeartBeatMsg> {
public:
    void DestroyPacket(Packet* packet) override
    {
        // The tag is read before the base factory destroys the packet.
        destroyed.push_back(static_cast<HeartBeatMsg*>(packet)->m_nValue1);
        PacketFactory_T<HeartBeatMsg>::DestroyPacket(packet);
    }

    std::vector<int> destroyed;
};

class GameObject : public gametest::GameFixture {
protected:
    // The game's packet table, made anew by every start, has no class for id 0: the test's
    // heart beats take that place.
    CountingFactory* heartBeatFactory()
    {
        // The factory is made and registered once per test, on first use.
        if (m_heartBeats == nullptr) {
            m_heartBeats = new CountingFactory();
            PacketFactoryManager::GetInstancePtr()->RegisterFactory(m_heartBeats, nullptr);
        }
        return m_heartBeats;
    }

    Packet* heartBeat(int tag)
    {
        auto* packet = static_cast<HeartBeatMsg*>(heartBeatFactory()->CreatePacket());
        packet->m_nValue1 = tag;
        return packet;
    }

    FakeNetwork* adoptNetwork()
    {
        auto* network = new FakeNetwork(&calls);
        game->AdoptNetworkManager(network);
        return network;
    }

    std::string setting(const std::string& key)
    {
        return CCUserDefault::sharedUserDefault()->getStringForKey(key.c_str(), "<none>");
    }

    Log calls;

private:
    CountingFactory* m_heartBeats = nullptr;
};

TEST_F(GameObject, UpdateRunsTheStateMachineTheNetworkTheEventsAndTheDataTimersInThatOrder)
{
    states()->_AddState(new LoggingState(&calls), "LoggingState");
    states()->SwitchState("LoggingState");
    // The first update enters LoggingState. The fakes are adopted after it, and calls is cleared
    // so only the next update's order is checked.
    game->update(0.016f);
    adoptNetwork();
    game->AdoptDataCenter(new FakeDataCenter(&calls));
    LoggingHandler handler(&calls);
    handler.beginHandler();
    calls.clear();

    game->update(0.016f);
    // The state's and the network's events are delivered between the network and data steps.
    EXPECT_EQ(calls, (Log{"state", "network", "event 3", "event 15", "data"}))
        << "events of the state and network steps reach their subscribers in the same frame";

    calls.clear();
    game->update(0.016f);
    // Entry 2 follows state and network: it is the event the data step queued in the frame before.
    EXPECT_EQ(calls[2], "event 118") << "the data step's event waits for the next frame";
    handler.endHandler();
    // A final update drains what the data step queued after the handler unsubscribed.
    game->update(0);
}

TEST_F(GameObject, UpdateSkipsThePartsNotHandedOverYet)
{
    game->update(0.016f);
    // Before any part is adopted, the game runs splash with its own unconnected network manager, a
    // data center and a building manager.
    EXPECT_TRUE(states()->IsInState(kGameStateSplash));
    ASSERT_NE(game->GetNetworkManager(), nullptr) << "the start makes the network manager";
    EXPECT_FALSE(game->GetNetworkManager()->IsConnected());
    ASSERT_NE(game->GetDataCenter(), nullptr) << "the start makes the data center";
    EXPECT_NE(game->GetDataCenter()->getPlayerData(), nullptr);
    EXPECT_NE(game->GetBuildingObjManager(), nullptr) << "the start makes the building manager";
}

TEST_F(GameObject, TheBuildingPoolReplaysInOrderAndStopsAtABreak)
{
    FakeNetwork* network = adoptNetwork();
    CountingFactory* factory = heartBeatFactory();
    factory->destroyed.clear();
    // Packet 2's handler answers BREAK.
    network->results = {{2, MSG_RETURN_BREAK}};
    for (int tag : {1, 2, 3}) {
        game->AppendMsgToPoolForBuildings(heartBeat(tag));
    }
    game->AppendMsgToPoolForBuildings(nullptr);

    game->ProcessBufferedMsgForBuildings();
    // Replay stops after packet 2. Packets 1 and 2 are destroyed, while 3 and the null entry stay
    // for the next call.
    EXPECT_EQ(calls, (Log{"packet 1", "packet 2"}));
    EXPECT_EQ(factory->destroyed, (std::vector<int>{1, 2}));
    EXPECT_EQ(game->GetBufferedMsgCountForBuildings(), 2u) << "the third and the null entry stay";

    calls.clear();
    game->ProcessBufferedMsgForBuildings();
    // The second call replays 3 and clears the null entry without passing it on.
    EXPECT_EQ(calls, (Log{"packet 3"}));
    EXPECT_EQ(factory->destroyed, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(game->GetBufferedMsgCountForBuildings(), 0u);
}

TEST_F(GameObject, AKeptPacketBelongsToItsHandlerAndAPoolWithoutNetworkWaits)
{
    game->AdoptNetworkManager(nullptr);
    CountingFactory* factory = heartBeatFactory();
    factory->destroyed.clear();
    Packet* kept = heartBeat(7);
    game->AppendMsgToPoolForBuildings(kept);
    game->ProcessBufferedMsgForBuildings();
    // With no network manager, processing leaves the packet queued.
    EXPECT_EQ(game->GetBufferedMsgCountForBuildings(), 1u);

    FakeNetwork* network = adoptNetwork();
    network->results = {{7, MSG_RETURN_KEEP}};
    game->ProcessBufferedMsgForBuildings();
    EXPECT_EQ(calls, (Log{"packet 7"}));
    EXPECT_TRUE(factory->destroyed.empty());
    EXPECT_EQ(game->GetBufferedMsgCountForBuildings(), 0u);
    // KEEP hands the packet to the handler, so the pool drops it without destroying it and the
    // test destroys it here.
    factory->DestroyPacket(kept);
}

TEST_F(GameObject, PerServerKeysCarryTheServerAndTheStoredAccount)
{
    struct Case {
        const char* name;
        int serverId;
        int guid;  // -2: none stored
        const char* expected;
    };
    // Keys take the form prefix_server_guid. With no stored GUID the account part is -1, and a
    // negative server id is written as it is.
    const Case cases[] = {
        {"nothing chosen yet", 0, -2, "unlock_0_-1"},
        {"server and account", 3, 1005, "unlock_3_1005"},
        {"negative server id", -4, 7, "unlock_-4_7"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        game->m_nServerId = row.serverId;
        // A GUID is set only when the case has one, and it stays for the cases after it.
        if (row.guid != -2) {
            CCUserDefault::sharedUserDefault()->setIntegerForKey("GUID", row.guid);
        }
        EXPECT_EQ(game->keyStrWithSrvId("unlock"), row.expected);
    }
}

TEST_F(GameObject, TheFirstRunMarksUnlocksThreeFourAndNineAsShownAndSavesOneEntryPerRow)
{
    game->m_nServerId = 2;
    game->InitUnlockLv();
    for (int id = 1; id <= kUnlockRows; ++id) {
        EXPECT_EQ(game->getUnlockById(id), id == 3 || id == 4 || id == 9) << "unlock " << id;
    }
    // The saved value has one true or false entry per unlock row, joined by semicolons, under that
    // server's key.
    EXPECT_EQ(setting("unlock_2_-1"), "false;false;true;true;false;false;false;false;true;false");

    game->setUnlockById(5);
    // Setting unlock 5 rewrites the whole list.
    EXPECT_EQ(setting("unlock_2_-1"), "false;false;true;true;true;false;false;false;true;false");
    EXPECT_EQ(setting("unlock_1_-1"), "<none>") << "another server keeps its own flags";
}

TEST_F(GameObject, AShortStoredTextReadsFalseForTheRestAndTheNextSaveCoversEveryRow)
{
    // Three entries and a trailing separator are stored for ten rows.
    CCUserDefault::sharedUserDefault()->setStringForKey("unlock_0_-1", "true;false;true;");
    game->InitUnlockLv();
    EXPECT_TRUE(game->getUnlockById(1));
    EXPECT_FALSE(game->getUnlockById(2));
    EXPECT_TRUE(game->getUnlockById(3));
    EXPECT_FALSE(game->getUnlockById(9));
    EXPECT_EQ(setting("unlock_0_-1"), "true;false;true;") << "loading writes nothing back";

    game->setUnlockById(0);
    game->setUnlockById(-3);
    EXPECT_EQ(setting("unlock_0_-1"), "true;false;true;") << "ids below 1 change nothing";

    // The next save writes all ten rows, with the missing ones as false and id 10 as true.
    game->setUnlockById(10);
    EXPECT_EQ(setting("unlock_0_-1"), "true;false;true;false;false;false;false;false;false;true");
}

TEST_F(GameObject, StoryAndPassBattleFlagsAreKeptPerServer)
{
    game->m_nServerId = 1;
    EXPECT_FALSE(game->getShowStoryById(10001));
    game->setShowStoryById(10001);
    game->setShowPassBattleById(10203);
    EXPECT_TRUE(game->getShowStoryById(10001));
    EXPECT_TRUE(game->getShowPassBattleById(10203));
    EXPECT_FALSE(game->getShowPassBattleById(10001));
    // The key holds the id, server and account, so server 2 below sees neither flag. Story and
    // pass-battle flags of one id are separate.
    EXPECT_TRUE(CCUserDefault::sharedUserDefault()->getBoolForKey("story_10001_1_-1"));

    game->m_nServerId = 2;
    EXPECT_FALSE(game->getShowStoryById(10001));
    EXPECT_FALSE(game->getShowPassBattleById(10203));
}

TEST_F(GameObject, TheServerClockFollowsTheDeviceClockFromTheServersTime)
{
    EXPECT_EQ(game->GetServerTimeNow(), 1700000000) << "no offset before the server's time";
    // The offset is server time minus device time, 1699999000 - 1700000000 = -1000, so 60 device
    // seconds later the clock reads 1699999060.
    game->OnReceiveServerTime(1699999000);
    EXPECT_EQ(game->GetServerTimeNow(), 1699999000);
    deviceSeconds += 60;
    EXPECT_EQ(game->GetServerTimeNow(), 1699999060);
}

TEST_F(GameObject, AChannelLoginStartsTheLoginOncePerSecond)
{
    RecordingHandler handler;
    handler.beginHandler();
    game->callback_ChannelAccountLogin("acc1", "token1");
    // A second call in the same device second is ignored. The token stays token1 and only one
    // waiting and login pair is queued.
    game->callback_ChannelAccountLogin("acc1", "token2");
    game->GetEventManager()->Update(0);
    EXPECT_EQ(handler.indexes(), (std::vector<int>{EVENT_WAITING, EVENT_BEGIN_LOGIN}));
    EXPECT_EQ(game->m_strChannelToken, "token1") << "the call in the same second is ignored";

    deviceSeconds += 1;
    game->callback_ChannelAccountLogin("acc1", "token3");
    EXPECT_EQ(game->m_strChannelToken, "token3");
    handler.endHandler();
    game->GetEventManager()->Update(0);
}

TEST_F(GameObject, AnotherAccountsLoginLeadsBackToTheSplashStateFromHome)
{
    enterState(kGameStateHomestead);
    game->callback_ChannelAccountLogin("acc1", "token1");
    deviceSeconds += 1;
    // In home, a login by another account in a later second clears the stored channel user. It
    // also queues the transition state with splash as its next state.
    game->callback_ChannelAccountLogin("acc2", "token2");

    EXPECT_EQ(game->m_strChannelUserId, "");
    EXPECT_EQ(states()->GetPendingState(), states()->GetState(kGameStateTransition));
    auto* transition = static_cast<GameStateTransition*>(states()->GetState(kGameStateTransition));
    EXPECT_EQ(transition->GetNextState(), kGameStateSplash);
}

TEST_F(GameObject, BackToSplashOutsideHomeAndBattleOnlyForgetsTheChannelAccount)
{
    enterState(kGameStateLogin);
    game->m_strChannelUserId = "acc1";
    // Outside home and battle, backToSplash clears the account and switches no state.
    game->backToSplash();
    EXPECT_EQ(game->m_strChannelUserId, "");
    EXPECT_EQ(states()->GetPendingState(), nullptr);
}

TEST_F(GameObject, ComingBackToTheForegroundRunsOneStepAndReconnectsALostConnection)
{
    FakeNetwork* network = adoptNetwork();
    // The foreground call runs one game step, in which the network update is logged and the state
    // machine enters splash.
    game->onGameWillEnterForeground();
    EXPECT_EQ(calls, (Log{"network"}));
    EXPECT_TRUE(states()->IsInState(kGameStateSplash)) << "the step ran the state machine";

    calls.clear();
    network->connected = false;
    // With the connection lost, the step also asks the network manager to reconnect.
    game->onGameWillEnterForeground();
    EXPECT_EQ(calls, (Log{"network", "reconnect"}));
}

TEST_F(GameObject, TheLogAddressCarriesTypeParameterAndAccountAndNeedsItsBase)
{
    gSetSendUrl("");
    // With an empty base, the address is empty.
    EXPECT_EQ(game->logAddress(1, 5), "");
    game->sendLog(1, 5);  // nothing to send to, nothing sent

    gSetSendUrl("http://127.0.0.1:9");
    CCUserDefault::sharedUserDefault()->setIntegerForKey("GUID", 1005);
    // The type, parameter and stored GUID are appended to the base.
    EXPECT_EQ(game->logAddress(2, 40),
              "http://127.0.0.1:9/GMTool/gmtollssqlhandle?type=2&parm=40&guid=1005");
    // The base is cleared so later tests send nothing.
    gSetSendUrl("");
}

TEST_F(GameObject, TheLogCallReachesTheLogEndpointWithAGet)
{
    testpeer::HttpPeer peer(
        [](const testpeer::HttpPeerRequest&) { return testpeer::HttpPeerReply(); });
    gSetSendUrl(peer.url(""));
    game->m_nServerId = 4;
    game->sendLog(1, 5);
    const auto deadline = std::chrono::steady_clock::now() + kHangDeadline;
    // Frames pump the HTTP client until the request arrives or kHangDeadline passes.
    while (peer.requests().empty() && std::chrono::steady_clock::now() < deadline) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    gSetSendUrl("");
    engine::extension::CCHttpClient::destroyInstance();

    const std::vector<testpeer::HttpPeerRequest> requests = peer.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    // With no stored GUID, the guid is -1; server id 4 does not appear in the target.
    EXPECT_EQ(requests[0].target, "/GMTool/gmtollssqlhandle?type=1&parm=5&guid=-1");
}

}  // namespace

TEST_F(GameObject, AFloodOfBuildingMessagesKeepsTheNewestAndLogsOneLine)
{
    adoptNetwork();
    CountingFactory* factory = heartBeatFactory();
    factory->destroyed.clear();
    // Three times the pool's limit is appended.
    const int flood = static_cast<int>(Game::kMaxBufferedBuildingMsgs) * 3;
    testing::internal::CaptureStdout();
    for (int tag = 1; tag <= flood; ++tag) {
        game->AppendMsgToPoolForBuildings(heartBeat(tag));
    }
    const std::string said = testing::internal::GetCapturedStdout();
    // With 3N packets appended, the oldest 2N are destroyed and only N stay queued.
    EXPECT_EQ(game->GetBufferedMsgCountForBuildings(), Game::kMaxBufferedBuildingMsgs);
    EXPECT_EQ(factory->destroyed.size(), flood - Game::kMaxBufferedBuildingMsgs)
        << "the dropped packets are destroyed, not leaked";
    EXPECT_NE(said.find("oldest are dropped"), std::string::npos) << said;
    EXPECT_EQ(said.find("oldest are dropped"), said.rfind("oldest are dropped"))
        << "one line for the whole flood";

    game->ProcessBufferedMsgForBuildings();
    ASSERT_FALSE(calls.empty());
    // The kept packets replay oldest first, from 2N+1 to 3N; with a limit of 100 that is 201 to
    // 300.
    EXPECT_EQ(calls.front(), "packet " + std::to_string(flood - Game::kMaxBufferedBuildingMsgs + 1))
        << "the newest wait, oldest first";
    EXPECT_EQ(calls.back(), "packet " + std::to_string(flood));
}
