#pragma once

#include <memory>

#include "base/PacketFactory.h"
#include "base/PacketHandler.h"
#include "base/Singleton.h"

// The table from packet id to the factory that builds its class and the reply
// handler that consumes it. Filled once at start-up, read for every frame.
class PacketFactoryManager : public Singleton<PacketFactoryManager>, public IPacketCreator {
public:
    PacketFactoryManager();
    ~PacketFactoryManager() override;

    // Makes room for ids 0 to count - 1, each without factory and handler.
    bool Init(unsigned short count);

    // Takes ownership of the factory in every case. A second registration of
    // one id is a programming error and stops the program.
    bool RegisterFactory(PacketFactory* factory, PacketHandlerFunc handler);

    Packet* CreatePacket(unsigned short id) override;
    void DestroyPacket(Packet* packet) override;
    MSG_HANDLER_RETURN ExcutePacket(IMsgHandler* handler, Packet* packet);

    unsigned short GetMaxPacketID() const { return m_nMaxPID; }

private:
    struct Entry {
        std::unique_ptr<PacketFactory> factory;
        PacketHandlerFunc pFunc = nullptr;
    };

    Entry* FindEntry(unsigned short id) const;

    std::unique_ptr<Entry[]> m_ppFactorys;
    unsigned short m_nMaxPID;
};
