/*
 * Converts packets to and from length-prefixed frames: PacketHeader encodes and decodes the
 * 12-byte header field by field, and ReadPacketFrame and WritePacketFrame wrap a packet's own Read
 * and Write around it. Reading peeks at the header, waits until the whole frame is buffered, then
 * reads the body under a bound set by BeginBody, so the stream ends at the next frame whatever the
 * packet consumed. Writing takes the body length from GetPacketSize and reports how many body
 * bytes Write actually appended, leaving the comparison to the caller.
 */
#include "base/PacketFrame.h"

#include "base/PacketFactory.h"
#include "base/PacketStream.h"

// The frame header, 12 bytes, little-endian (offsets in bytes):
//
//    0  0xFF        mark
//    1  0xEE        mark
//    2  ex flag 1   0 for every message; non-zero sends the body to Packet::ReadEx
//    3  ex flag 2
//    4  index       16 bits
//    6  packet id   16 bits, the key of the packet factories
//    8  body length 32 bits, at most MAX_BODY_LENGTH
//
// The body, as the packet class writes it, follows at once; the next header follows the body.
void PacketHeader::Encode(unsigned char bytes[SIZE]) const
{
    bytes[0] = ucMark1;
    bytes[1] = ucMark2;
    bytes[2] = ucExFlag1;
    bytes[3] = ucExFlag2;
    // Low byte first: an index of 0x1234 is written as 0x34, then 0x12.
    bytes[4] = static_cast<unsigned char>(usIndex);
    bytes[5] = static_cast<unsigned char>(usIndex >> 8);
    bytes[6] = static_cast<unsigned char>(usPacketID);
    bytes[7] = static_cast<unsigned char>(usPacketID >> 8);
    for (int i = 0; i < 4; ++i) {
        bytes[8 + i] = static_cast<unsigned char>(uiLength >> (8 * i));
    }
}

PacketHeader PacketHeader::Decode(const unsigned char bytes[SIZE])
{
    PacketHeader header;
    header.ucMark1 = bytes[0];
    header.ucMark2 = bytes[1];
    header.ucExFlag1 = bytes[2];
    header.ucExFlag2 = bytes[3];
    header.usIndex = static_cast<uint16_t>(bytes[4] | (bytes[5] << 8));
    header.usPacketID = static_cast<uint16_t>(bytes[6] | (bytes[7] << 8));
    // Each byte is widened to uint32_t before shifting, so byte 11 can fill the top bits without a
    // signed int overflow.
    header.uiLength = static_cast<uint32_t>(bytes[8]) | (static_cast<uint32_t>(bytes[9]) << 8) |
                      (static_cast<uint32_t>(bytes[10]) << 16) |
                      (static_cast<uint32_t>(bytes[11]) << 24);
    return header;
}

namespace {

bool HasExtensionFlags(const PacketHeader& header)
{
    return header.ucExFlag1 != 0 || header.ucExFlag2 != 0;
}

// Reads the body within its length and skips what the packet left unread.
bool ReadBody(InputPacketStream& stream, Packet& packet, const PacketHeader& header, int& consumed)
{
    const int length = static_cast<int>(header.uiLength);
    // From here reads cannot pass length bytes, and the stream's read error flag is cleared.
    stream.BeginBody(length);
    bool ok;
    if (HasExtensionFlags(header)) {
        ok = packet.ReadEx(stream, length, header.ucExFlag1, header.ucExFlag2);
    } else {
        ok = packet.Read(stream);
    }
    // A Read that returns true can still have hit a failed typed read, which only the stream's
    // error flag shows.
    ok = ok && !stream.HasReadError();
    consumed = stream.EndBody();
    // The unread rest of the body is skipped: with length 20 and 14 consumed, 6 are skipped, so
    // the head lands on the next header.
    if (consumed < length) {
        stream.Skip(length - consumed);
    }
    return ok;
}

}  // namespace

PacketFrameResult ReadPacketFrame(InputPacketStream& stream, IPacketCreator& creator)
{
    PacketFrameResult result;
    unsigned char bytes[PacketHeader::SIZE];
    // Peek does not move the head, so FRAME_NEED_MORE leaves the stream as it was.
    if (!stream.Peek(reinterpret_cast<char*>(bytes), PacketHeader::SIZE)) {
        return result;
    }
    result.header = PacketHeader::Decode(bytes);
    const PacketHeader& header = result.header;
    // The length is checked before waiting for the body, so an oversized claim is reported at once
    // rather than waited on.
    if (header.uiLength > PacketHeader::MAX_BODY_LENGTH) {
        result.status = FRAME_TOO_LARGE;
        return result;
    }
    // A body of 20 bytes makes a frame of 32.
    const int frameLength = PacketHeader::SIZE + static_cast<int>(header.uiLength);
    if (stream.GetLength() < frameLength) {
        return result;
    }
    Packet* packet = creator.CreatePacket(header.usPacketID);
    stream.Skip(PacketHeader::SIZE);
    if (!packet) {
        // The body is skipped as well, so the next frame still starts at the head.
        stream.Skip(static_cast<int>(header.uiLength));
        result.status = FRAME_CREATE_FAILED;
        return result;
    }
    packet->SetPacketIndex(header.usIndex);
    const bool ok = ReadBody(stream, *packet, header, result.consumed);
    result.claimed = packet->GetPacketSize();
    if (!ok) {
        creator.DestroyPacket(packet);
        result.status = FRAME_READ_ERROR;
        return result;
    }
    // Frames with extension flags carry bodies no class describes; their size
    // is not checked.
    const bool sizeMatches =
        result.consumed == result.claimed && result.consumed == static_cast<int>(header.uiLength);
    // Without extension flags, the packet must have read exactly the header's length, and that
    // must equal its GetPacketSize; header 20, read 20, size 24 is a size error.
    if (!HasExtensionFlags(header) && !sizeMatches) {
        creator.DestroyPacket(packet);
        result.status = FRAME_READ_SIZE_ERROR;
        return result;
    }
    result.packet = packet;
    result.status = FRAME_PACKET;
    return result;
}

PacketFrameWriteResult WritePacketFrame(OutputPacketStream& stream, const Packet& packet,
                                        uint8_t exFlag1, uint8_t exFlag2)
{
    PacketFrameWriteResult result;
    PacketHeader header;
    header.ucExFlag1 = exFlag1;
    header.ucExFlag2 = exFlag2;
    header.usIndex = packet.GetPacketIndex();
    header.usPacketID = packet.GetPacketID();
    header.uiLength = static_cast<uint32_t>(packet.GetPacketSize());
    unsigned char bytes[PacketHeader::SIZE];
    header.Encode(bytes);
    // A failed header write returns with bodyWritten 0, and no body write is attempted.
    result.headerWritten = stream.Write(bytes, PacketHeader::SIZE);
    if (!result.headerWritten) {
        return result;
    }
    const int before = stream.GetLength();
    if (HasExtensionFlags(header)) {
        packet.WriteEx(stream, exFlag1, exFlag2);
    } else {
        packet.Write(stream);
    }
    // The body length is measured on the stream rather than taken from GetPacketSize, so the
    // caller can compare it with the header's length.
    result.bodyWritten = stream.GetLength() - before;
    return result;
}
