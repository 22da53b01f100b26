#include "Classes/network/NetWorkManager.h"

#include "Classes/network/NetworkGameSide.h"
#include "Public/Packets/HeartBeatMsg.h"
#include "Public/Packets/SessionPackets.h"
#include "base/ClientTcpConnection.h"
#include "base/PacketFactoryManager.h"
#include "base/Utility.h"
#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"

namespace {

const char* const kDisconnectTipKey = "IDS_20140812_NETWORK_DISCONNECT";

}  // namespace

NetWorkManager::NetWorkManager(std::unique_ptr<NetworkGameSide> side)
    : m_pSide(side ? std::move(side) : std::make_unique<GameNetworkSide>()),
      m_pConnection(nullptr),
      m_pScheduler(nullptr),
      m_nPort(0),
      m_uConnectCount(0),
      m_bReconnectAllowed(false),
      m_bConnecting(false),
      m_fConnectWaited(0),
      m_fConnectTimeout(CONNECT_TIMEOUT)
{
}

NetWorkManager::~NetWorkManager()
{
    if (m_pScheduler != nullptr) {
        m_pScheduler->unscheduleSelector(schedule_selector(NetWorkManager::sendHeartBeat), this);
        m_pScheduler->release();
    }
    if (m_pConnection != nullptr) {
        // Nobody is left to tell about this close.
        m_pConnection->SetMsgHanler(nullptr);
        m_pConnection->Close();
        delete m_pConnection;
    }
}

bool NetWorkManager::Instance()
{
    return Instance(new ClientTcpConnection(-1, INPUT_STREAM_SIZE, OUTPUT_STREAM_SIZE),
                    engine::CCDirector::sharedDirector()->getScheduler());
}

bool NetWorkManager::Instance(CNetConnection* connection, engine::CCScheduler* scheduler)
{
    if (m_pConnection != nullptr) {
        SDK_Log("NetWorkManager::Instance called again: ignored");
        delete connection;
        return false;
    }
    m_pConnection = connection;
    m_pConnection->SetMsgHanler(this);
    RegisterAllPacket();
    // Held, so that the heart beat can be stopped whichever of the two goes first.
    m_pScheduler = scheduler;
    m_pScheduler->retain();
    m_pScheduler->scheduleSelector(schedule_selector(NetWorkManager::sendHeartBeat), this,
                                   HEART_BEAT_INTERVAL, engine::kCCRepeatForever,
                                   HEART_BEAT_INTERVAL, false);
    return true;
}

bool NetWorkManager::IsConnected()
{
    return m_pConnection != nullptr && m_pConnection->IsConnected();
}

void NetWorkManager::Update(float dt)
{
    if (m_bConnecting && !StepConnect(dt)) {
        return;
    }
    if (!IsConnected()) {
        return;
    }
    const CNetConnection::Readiness ready = m_pConnection->Poll(SELECT_TIMEOUT_MILLIS);
    if (!ready.Any()) {
        return;
    }
    const unsigned int connectsBefore = m_uConnectCount;
    if (ready.readable) {
        m_pConnection->ProcessInput();
    }
    m_pConnection->ProcessNetMsg();
    // A handler may have closed the connection, or reopened it to another server; then the
    // readiness seen above belongs to a socket that is gone.
    if (!m_pConnection->IsConnected() || m_uConnectCount != connectsBefore) {
        return;
    }
    if (ready.writable) {
        m_pConnection->ProcessOutput();
    }
    if (ready.failed) {
        m_pConnection->Close();
    }
}

bool NetWorkManager::Connect(const char* host, int port, ConnectFailed onFailed)
{
    if (m_pConnection == nullptr) {
        SDK_Log("NetWorkManager::Connect before Instance: refused");
        return false;
    }
    m_strHost = host != nullptr ? host : "";
    m_nPort = port;
    ++m_uConnectCount;
    // An earlier connect under way is replaced, and its caller no longer waits for it.
    m_bConnecting = false;
    m_onConnectFailed = nullptr;
    if (port <= 0 || port > 0xFFFF) {
        SDK_Log("NetWorkManager::Connect: port %d is outside the port range", port);
        m_pConnection->Close();
        return false;
    }
    if (m_pConnection->Connect(m_strHost.c_str(), static_cast<unsigned short>(port))) {
        return true;
    }
    // A refusal is often known at once; a server that does not answer is followed by Update.
    switch (m_pConnection->PollConnect(0)) {
        case CNetConnection::CONNECT_DONE:
            return true;
        case CNetConnection::CONNECT_FAILED:
            return false;
        case CNetConnection::CONNECT_PENDING:
            break;
    }
    m_bConnecting = true;
    m_fConnectWaited = 0;
    m_onConnectFailed = std::move(onFailed);
    return true;
}

bool NetWorkManager::StepConnect(float dt)
{
    switch (m_pConnection->PollConnect(0)) {
        case CNetConnection::CONNECT_DONE:
            m_bConnecting = false;
            m_onConnectFailed = nullptr;
            return true;
        case CNetConnection::CONNECT_FAILED:
            FailConnect();
            return false;
        case CNetConnection::CONNECT_PENDING:
            break;
    }
    m_fConnectWaited += dt;
    if (m_fConnectWaited < m_fConnectTimeout) {
        return false;
    }
    SDK_Log("NetWorkManager::Connect: %s:%d did not answer", m_strHost.c_str(), m_nPort);
    // A connect that completes after the game gave up would leave a session nobody uses.
    m_pConnection->Close();
    m_pSide->EndWaiting();
    FailConnect();
    return false;
}

void NetWorkManager::FailConnect()
{
    m_bConnecting = false;
    // Taken first: the call may start another connect.
    const ConnectFailed failed = std::move(m_onConnectFailed);
    m_onConnectFailed = nullptr;
    if (failed) {
        failed();
    }
}

bool NetWorkManager::Close()
{
    m_bConnecting = false;
    m_onConnectFailed = nullptr;
    if (m_pConnection != nullptr) {
        m_pConnection->Close();
    }
    return true;
}

bool NetWorkManager::ReConnectPlayerDataServer()
{
    if (!m_bReconnectAllowed || m_pConnection == nullptr) {
        return false;
    }
    if (m_bConnecting) {
        return true;  // the connect under way to the game server goes on
    }
    // A connect that fails later gives the request up as one that found no way to reconnect.
    if (!Connect(m_strHost.c_str(), m_nPort, [this] { DropForLostConnection(); })) {
        return false;
    }
    CSAskReconnectGame ask;
    ask.m_nGuid = m_pSide->GetPlayerGuid();
    ask.m_strDeviceId = m_pSide->GetDeviceUniqueId();
    return m_pConnection->SendMsg(&ask);
}

MSG_HANDLER_RETURN NetWorkManager::OnMsg(Packet* packet)
{
    return PacketFactoryManager::GetInstancePtr()->ExcutePacket(this, packet);
}

bool NetWorkManager::SendMsg(Packet* packet)
{
    if (IsConnected() || m_bConnecting) {
        return m_pConnection->SendMsg(packet);
    }
    if (ReConnectPlayerDataServer()) {
        return m_pConnection->SendMsg(packet);
    }
    DropForLostConnection();
    return false;
}

void NetWorkManager::DropForLostConnection()
{
    m_pSide->ShowTipByKey(kDisconnectTipKey);
    m_pSide->EndWaiting();
    // Neither a battle nor a game session the server does not take back can go on; Game leaves
    // only home and battle for the splash state.
    if (m_pSide->IsInBattle() || m_bReconnectAllowed) {
        m_pSide->BackToSplash();
    }
}

void NetWorkManager::sendHeartBeat(float /*dt*/)
{
    // A heart beat never reopens a lost connection: that waits for the next request.
    if (!IsConnected()) {
        return;
    }
    HeartBeatMsg beat;
    SendMsg(&beat);
}
