#pragma once

#include <cstdint>

#include "base/Packet.h"

// Keeps the connection alive; the client sends both values as 0.
class HeartBeatMsg : public Packet {
public:
    static const PacketID_t PACKET_ID = 0;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return 8; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nValue1 = 0;
    int32_t m_nValue2 = 0;
};
