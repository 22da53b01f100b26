#pragma once

#include "base/Packet.h"

class PacketFactory {
public:
    virtual ~PacketFactory() {}
    virtual PacketID_t GetPacketID() const = 0;
    virtual Packet* CreatePacket() = 0;
    virtual void DestroyPacket(Packet* packet) = 0;
};

// Creates default-constructed packets of one class.
template <typename T>
class PacketFactory_T : public PacketFactory {
public:
    PacketID_t GetPacketID() const override { return T().GetPacketID(); }
    Packet* CreatePacket() override { return new T(); }
    void DestroyPacket(Packet* packet) override { delete packet; }
};

// What the connection asks for a packet object when a frame arrives.
class IPacketCreator {
public:
    virtual Packet* CreatePacket(unsigned short id) = 0;
    virtual void DestroyPacket(Packet* packet) = 0;
    virtual ~IPacketCreator() {}
};
