#ifndef TESTS_PEER_PEERFRAMES_H
#define TESTS_PEER_PEERFRAMES_H

// Frames as the servers put them on the wire, built through the project's own
// packet classes, and raw frames for the cases no well-behaved server sends.

#include <cstdint>
#include <memory>
#include <string>

#include "base/Packet.h"
#include "base/PacketFrame.h"

class PacketFactoryManager;

namespace testpeer {

// The whole frame (header and body) that the packet's Write produces.
std::string FrameBytes(const Packet& packet);

// A header with any values, for frames that break the rules.
std::string RawHeader(uint16_t id, uint32_t length, uint16_t index = 0, uint8_t exFlag1 = 0,
                      uint8_t exFlag2 = 0);
std::string RawFrame(uint16_t id, const std::string& body, uint16_t index = 0);

// Little-endian field bytes, for writing golden frames by hand.
std::string Int32Bytes(int32_t value);
std::string StringBytes(const std::string& text);

// A packet table of every class a client sends, which is what a server reads.
std::unique_ptr<PacketFactoryManager> MakeClientPacketCreator();

// Reads one whole frame (header and body) through the creator's classes; the caller owns the
// packet, which is null unless the body read as one.
PacketFrameResult ReadWholeFrame(const std::string& frame, IPacketCreator& creator);

// The class name of a packet, for reports.
std::string PacketName(const Packet& packet);

}  // namespace testpeer

#endif  // TESTS_PEER_PEERFRAMES_H
