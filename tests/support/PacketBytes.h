/*
 * Helpers for checking packets against hand-built bytes. Bytes builds the expected wire bytes
 * through chained calls. ReadBodyInto feeds given bytes to a record's Read as one bounded body.
 * BytesOf and BodyOf capture what a write method appends, so a test can compare that with Bytes.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/Packet.h"
#include "base/PacketStream.h"

typedef std::vector<unsigned char> ByteVector;

// Builds expected wire bytes by hand, independently of the packet writers.
class Bytes {
public:
    Bytes& u8(unsigned value) { return put(value, 1); }
    Bytes& i16(int value) { return put(static_cast<uint16_t>(value), 2); }
    Bytes& i32(int64_t value) { return put(static_cast<uint32_t>(value), 4); }
    Bytes& i64(int64_t value) { return put(static_cast<uint64_t>(value), 8); }
    // Copies the float's bits: 1.0f is 0x3F800000, written 00 00 80 3F.
    Bytes& f32(float value)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        return put(bits, 4);
    }
    Bytes& fill(size_t count, unsigned char byte)
    {
        data.insert(data.end(), count, byte);
        return *this;
    }
    Bytes& zeros(size_t count) { return fill(count, 0); }
    Bytes& text(const std::string& bytes)
    {
        data.insert(data.end(), bytes.begin(), bytes.end());
        return *this;
    }
    // A uint32 byte count and the bytes.
    Bytes& str(const std::string& bytes) { return i32(bytes.size()).text(bytes); }
    // A NUL-padded field of width bytes.
    Bytes& field(const std::string& bytes, size_t width)
    {
        // The width must be at least the text's length.
        return text(bytes).zeros(width - bytes.size());
    }
    Bytes& bytes(const ByteVector& more)
    {
        data.insert(data.end(), more.begin(), more.end());
        return *this;
    }

    ByteVector data;

private:
    // Writes the low byte first: i16(0x1234) gives 34 12, and i32(-1) gives ff ff ff ff.
    Bytes& put(uint64_t value, int width)
    {
        for (int i = 0; i < width; ++i) {
            data.push_back(static_cast<unsigned char>(value >> (8 * i)));
        }
        return *this;
    }
};

struct BodyReadResult {
    bool ok;
    int consumed;
};

// Reads a body as the frame reader does: bounded to its length.
template <typename Readable>
BodyReadResult ReadBodyInto(Readable& target, const ByteVector& body)
{
    // The first argument is the larger of 64 and twice the body: a 10-byte body gives 64, and a
    // 100-byte body gives 200.
    InputPacketStream stream(static_cast<int>(std::max<size_t>(64, 2 * body.size())), 1 << 24);
    stream.Init(nullptr);
    // An empty body skips Write and is read as a zero-length body.
    if (!body.empty()) {
        stream.Write(body.data(), static_cast<int>(body.size()));
    }
    stream.BeginBody(static_cast<int>(body.size()));
    // Succeeds only when Read returns true and the stream has flagged no read error.
    const bool ok = target.Read(stream) && !stream.HasReadError();
    return {ok, stream.EndBody()};
}

// The bytes a record's write operation appends.
template <typename Record, typename WriteFn>
ByteVector BytesOf(const Record& record, WriteFn write)
{
    OutputPacketStream stream(1 << 20, 1 << 22);
    stream.Init(nullptr);
    (record.*write)(stream);
    // Reads back exactly the bytes the write appended.
    ByteVector bytes(stream.GetLength());
    if (!bytes.empty()) {
        stream.Read(bytes.data(), static_cast<int>(bytes.size()));
    }
    return bytes;
}

// The body the packet's Write appends.
inline ByteVector BodyOf(const Packet& packet)
{
    return BytesOf(packet, &Packet::Write);
}
