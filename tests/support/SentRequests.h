#ifndef TESTS_SUPPORT_SENTREQUESTS_H
#define TESTS_SUPPORT_SENTREQUESTS_H

// A network manager for the started game whose connection keeps in memory what the requests
// put on the wire, read back as frames: packet id, body bytes and the request they decode to.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Game/Game.h"
#include "Classes/network/NetWorkManager.h"
#include "base/PacketFactoryManager.h"
#include "base/PacketFrame.h"
#include "engine/CCDirector.h"
#include "tests/peer/MemoryConnection.h"
#include "tests/peer/PeerFrames.h"

namespace testing_support {

struct SentFrame {
    int id;
    std::string body;
    // What the body reads as through the protocol's own message classes; null when no request
    // has that id or the body does not read whole as one.
    std::shared_ptr<Packet> request;

    // The request as its message class, or null when it is not one.
    template <typename Message>
    const Message* as() const
    {
        return dynamic_cast<const Message*>(request.get());
    }
};

class SentRequests {
public:
    // Hands the game a network manager on a memory connection; the game owns both.
    explicit SentRequests(Game* game)
        : m_connection(new testpeer::MemoryConnection(PacketFactoryManager::GetInstancePtr()))
    {
        auto* network = new NetWorkManager();
        network->Instance(m_connection, engine::CCDirector::sharedDirector()->getScheduler());
        game->AdoptNetworkManager(network);
    }

    // Every frame sent so far, in order.
    std::vector<SentFrame> frames()
    {
        m_connection->ProcessOutput();
        std::vector<SentFrame> result;
        const std::string& bytes = m_connection->sent;
        size_t at = 0;
        while (at + PacketHeader::SIZE <= bytes.size()) {
            const PacketHeader header =
                PacketHeader::Decode(reinterpret_cast<const unsigned char*>(bytes.data() + at));
            const size_t frameLength = PacketHeader::SIZE + header.uiLength;
            const PacketFrameResult read =
                testpeer::ReadWholeFrame(bytes.substr(at, frameLength), requestReader());
            result.push_back({header.usPacketID,
                              bytes.substr(at + PacketHeader::SIZE, header.uiLength),
                              std::shared_ptr<Packet>(read.packet)});
            at += frameLength;
        }
        return result;
    }

    // The requests of one packet id sent so far, in order, as their message class.
    template <typename Message>
    std::vector<std::shared_ptr<const Message>> decoded(int id)
    {
        std::vector<std::shared_ptr<const Message>> result;
        for (const SentFrame& frame : frames()) {
            if (frame.id == id) {
                result.push_back(std::dynamic_pointer_cast<const Message>(frame.request));
            }
        }
        return result;
    }

    // The ids of the frames sent so far.
    std::vector<int> ids()
    {
        std::vector<int> result;
        for (const SentFrame& frame : frames()) {
            result.push_back(frame.id);
        }
        return result;
    }

    void clear()
    {
        m_connection->ProcessOutput();
        m_connection->sent.clear();
    }

private:
    // The classes of every request a client sends, as the server reads them.
    static PacketFactoryManager& requestReader()
    {
        static const std::unique_ptr<PacketFactoryManager> reader =
            testpeer::MakeClientPacketCreator();
        return *reader;
    }

    testpeer::MemoryConnection* m_connection;
};

inline std::string Int32(int32_t value)
{
    return testpeer::Int32Bytes(value);
}

inline std::string GuidBytes(const HeroGuid& guid)
{
    return std::string(1, static_cast<char>(guid.m_ucTag)) + std::string(3, '\0') +
           Int32(guid.m_nSerial);
}

}  // namespace testing_support

#endif
