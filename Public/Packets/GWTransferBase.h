#pragma once

#include <cstdint>

#include "base/Packet.h"

// A packet that a server relays for another party. Its routing field precedes
// the subclass's own fields: subclasses call the base Read, Write and
// GetPacketSize first and add their own.
class GWTransferBase : public Packet {
public:
    static const int ROUTING_SIZE = 4;

    int GetPacketSize() const override { return ROUTING_SIZE; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t GetRouting() const { return m_nRouting; }

protected:
    explicit GWTransferBase(int32_t routing = -1) : m_nRouting(routing) {}

    int32_t m_nRouting;
};
