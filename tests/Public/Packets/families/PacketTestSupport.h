#pragma once

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/PacketBytes.h"

namespace packet_test {

// A hero guid's 8 bytes.
inline ByteVector Guid(uint8_t tag, int32_t serial)
{
    return Bytes().u8(tag).zeros(3).i32(serial).data;
}

// A hero in its 80-byte field-wise form: the given identity and level, no
// bonuses, no skill levels, every skill slot empty (-1).
inline ByteVector Hero80(int32_t serial, int32_t heroId, int32_t level)
{
    return Bytes()
        .bytes(Guid(1, serial))
        .i32(heroId)
        .i32(level)
        .zeros(16)
        .f32(0.0f)
        .zeros(8)
        .fill(32, 0xFF)
        .i32(0)
        .data;
}

// The same hero in its 96-byte raw form, the reserved block filled with marker.
inline ByteVector Hero96(int32_t serial, int32_t heroId, int32_t level, uint8_t marker = 0)
{
    return Bytes().bytes(Hero80(serial, heroId, level)).fill(16, marker).data;
}

// The bytes that a packet's or record's Write appends.
template <typename Writable>
ByteVector WriteBody(const Writable& writable)
{
    return BytesOf(writable, &Writable::Write);
}

// Reads a hand-written body that must be well formed: every byte consumed and
// the packet's own size equal to it.
template <typename T>
::testing::AssertionResult ReadsWhole(T& packet, const ByteVector& body)
{
    const BodyReadResult result = ReadBodyInto(packet, body);
    if (!result.ok) {
        return ::testing::AssertionFailure() << "read refused";
    }
    if (result.consumed != static_cast<int>(body.size())) {
        return ::testing::AssertionFailure()
               << "consumed " << result.consumed << " of " << body.size();
    }
    if (packet.GetPacketSize() != static_cast<int>(body.size())) {
        return ::testing::AssertionFailure()
               << "size " << packet.GetPacketSize() << " for " << body.size() << " bytes";
    }
    return ::testing::AssertionSuccess();
}

template <typename T>
::testing::AssertionResult ReadsWhole(T& packet, const Bytes& body)
{
    return ReadsWhole(packet, body.data);
}

}  // namespace packet_test
