#pragma once

#include <cstdint>

#include "base/Packet.h"

class IPacketCreator;
class InputPacketStream;
class OutputPacketStream;

// The 12-byte little-endian header in front of every body on the wire.
struct PacketHeader {
    static const int SIZE = 12;
    static const uint8_t MARK1 = 0xFF;
    static const uint8_t MARK2 = 0xEE;
    // A longer body is a fatal stream error.
    static const uint32_t MAX_BODY_LENGTH = 0x40000;

    uint8_t ucMark1 = MARK1;
    uint8_t ucMark2 = MARK2;
    uint8_t ucExFlag1 = 0;
    uint8_t ucExFlag2 = 0;
    uint16_t usIndex = 0;
    uint16_t usPacketID = 0;
    uint32_t uiLength = 0;

    void Encode(unsigned char bytes[SIZE]) const;
    static PacketHeader Decode(const unsigned char bytes[SIZE]);
};

enum PacketFrameStatus {
    FRAME_NEED_MORE,       // no whole frame is buffered yet; nothing was consumed
    FRAME_TOO_LARGE,       // the header announces a body above the limit; the stream is unusable
    FRAME_PACKET,          // a packet was read; the caller owns it
    FRAME_CREATE_FAILED,   // no class for the id; the frame was skipped
    FRAME_READ_ERROR,      // the body was malformed; packet destroyed, frame skipped
    FRAME_READ_SIZE_ERROR  // the body was not the class's size; packet destroyed, frame skipped
};

struct PacketFrameResult {
    PacketFrameStatus status = FRAME_NEED_MORE;
    PacketHeader header;
    Packet* packet = nullptr;
    int consumed = 0;  // body bytes the packet read
    int claimed = 0;   // the packet's own GetPacketSize()
};

// Cuts the next frame from an input stream. Every body is read within its
// frame's length, so a malformed body never takes bytes of the next frame and
// the stream stays in step at the frame boundary.
PacketFrameResult ReadPacketFrame(InputPacketStream& stream, IPacketCreator& creator);

struct PacketFrameWriteResult {
    bool headerWritten = false;
    int bodyWritten = 0;  // bytes the packet's Write appended
};

// Writes the header (with GetPacketSize() as its length) and the body.
PacketFrameWriteResult WritePacketFrame(OutputPacketStream& stream, const Packet& packet,
                                        uint8_t exFlag1 = 0, uint8_t exFlag2 = 0);
