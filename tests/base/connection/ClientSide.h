#pragma once

// The client's half of the connection tests: a packet table of the server
// classes the tests use, a handler that records what it is given, and pumps
// that drive a connection the way the network manager does, each bounded.

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "Public/Packets/HeartBeatMsg.h"
#include "Public/Packets/SessionPackets.h"
#include "base/ClientTcpConnection.h"
#include "base/PacketFactoryManager.h"
#include "tests/support/HangDeadline.h"

inline std::unique_ptr<PacketFactoryManager> MakeServerPacketCreator()
{
    auto creator = std::make_unique<PacketFactoryManager>();
    creator->Init(150);
    creator->RegisterFactory(new PacketFactory_T<LCAskLoginRet>(), nullptr);
    creator->RegisterFactory(new PacketFactory_T<SCAskLoginGameRet>(), nullptr);
    creator->RegisterFactory(new PacketFactory_T<SCErrorCode>(), nullptr);
    creator->RegisterFactory(new PacketFactory_T<SCSendBroadcast>(), nullptr);
    return creator;
}

// Records every packet handed to it (error codes by their code) and returns
// what the test asks for.
class RecordingHandler : public IMsgHandler {
public:
    MSG_HANDLER_RETURN OnMsg(Packet* packet) override
    {
        ids.push_back(packet->GetPacketID());
        if (auto* error = dynamic_cast<SCErrorCode*>(packet)) {
            codes.push_back(error->m_nErrorCode);
        }
        return react ? react(packet) : MSG_RETURN_OK;
    }
    bool SendMsg(Packet*) override { return false; }
    void onClose() override { ++closes; }

    std::function<MSG_HANDLER_RETURN(Packet*)> react;
    std::vector<PacketID_t> ids;
    std::vector<int32_t> codes;
    int closes = 0;
};

using Clock = std::chrono::steady_clock;
constexpr auto kWait = kHangDeadline;

// Waits for a connect in progress to end; the connection's own outcome.
inline CNetConnection::ConnectState FinishConnect(CNetConnection& connection)
{
    const Clock::time_point deadline = Clock::now() + kWait;
    CNetConnection::ConnectState state = CNetConnection::CONNECT_PENDING;
    while (state == CNetConnection::CONNECT_PENDING && Clock::now() < deadline) {
        state = connection.PollConnect(50);
    }
    return state;
}

// Calls receive() whenever the socket is readable, until it returns true or
// the wait runs out.
inline bool ReceiveUntil(CNetConnection& connection, const std::function<bool()>& receive)
{
    const Clock::time_point deadline = Clock::now() + kWait;
    while (Clock::now() < deadline) {
        if (connection.Poll(5).readable && receive()) {
            return true;
        }
    }
    return false;
}

// One network step as the game runs it, repeated until done() or the wait runs out.
inline bool PumpUntil(CNetConnection& connection, const std::function<bool()>& done)
{
    const Clock::time_point deadline = Clock::now() + kWait;
    while (!done() && Clock::now() < deadline) {
        const CNetConnection::Readiness ready = connection.Poll(5);
        if (ready.readable) {
            connection.ProcessInput();
        }
        connection.ProcessNetMsg();
        if (ready.writable && connection.IsConnected()) {
            connection.ProcessOutput();
        }
    }
    return done();
}
