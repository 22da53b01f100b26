#ifndef TESTS_ENGINE_TEXTURES_PVR_PVRFIXTURES_H
#define TESTS_ENGINE_TEXTURES_PVR_PVRFIXTURES_H

// PVR files written byte by byte from the published header layouts, so that the loader is
// checked against the format and not against itself.

#include <cstdint>
#include <string>
#include <vector>

namespace pvr_fixtures {

using Bytes = std::vector<unsigned char>;

inline void put32(Bytes& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

inline void put64(Bytes& bytes, size_t at, uint64_t value)
{
    put32(bytes, at, static_cast<uint32_t>(value));
    put32(bytes, at + 4, static_cast<uint32_t>(value >> 32));
}

// Version 2 format codes (low byte of the flags).
constexpr uint32_t kV2RGBA8888 = 0x12;
constexpr uint32_t kV2RGB565 = 0x13;
constexpr uint32_t kV2PVRTC4 = 0x19;
constexpr uint32_t kV2BGRA8888 = 0x1A;

struct V2Header {
    uint32_t width = 4;
    uint32_t height = 4;
    uint32_t formatCode = kV2RGBA8888;
    uint32_t dataLength = 0;
    uint32_t alphaMask = 0xFF000000;
};

// The header followed by the level bytes; dataLength stays as given (it may lie).
inline Bytes pvrV2(const V2Header& header, const Bytes& levels)
{
    Bytes file(52, 0);
    put32(file, 0, 52);
    put32(file, 4, header.height);
    put32(file, 8, header.width);
    put32(file, 16, 0x8000 | header.formatCode);
    put32(file, 20, header.dataLength);
    put32(file, 24, 32);
    put32(file, 40, header.alphaMask);
    put32(file, 44, 0x21525650);
    put32(file, 48, 1);
    file.insert(file.end(), levels.begin(), levels.end());
    return file;
}

// Version 3 pixel formats: channel names in the low half, bit counts in the high half.
constexpr uint64_t kV3RGBA8888 = 0x0808080861626772ull;
constexpr uint64_t kV3RGB565 = 0x0005060500626772ull;
constexpr uint64_t kV3L8 = 0x000000080000006Cull;
constexpr uint64_t kV3PVRTC4RGBA = 3;

struct V3Header {
    uint32_t flags = 0;
    uint64_t pixelFormat = kV3RGBA8888;
    uint32_t width = 4;
    uint32_t height = 4;
    uint32_t mipmaps = 1;
    uint32_t metadataLength = 0;
};

inline Bytes pvrV3(const V3Header& header, const Bytes& levels)
{
    Bytes file(52, 0);
    put32(file, 0, 0x03525650);
    put32(file, 4, header.flags);
    put64(file, 8, header.pixelFormat);
    put32(file, 24, header.height);
    put32(file, 28, header.width);
    put32(file, 32, 1);
    put32(file, 36, 1);
    put32(file, 40, 1);
    put32(file, 44, header.mipmaps);
    put32(file, 48, header.metadataLength);
    file.insert(file.end(), header.metadataLength, 0xEE);
    file.insert(file.end(), levels.begin(), levels.end());
    return file;
}

// RGBA texels of a level, each texel (level * 40 + i, 255 - i, 7 * level, 255).
inline Bytes rgbaLevel(unsigned int texels, unsigned int level)
{
    Bytes bytes;
    for (unsigned int i = 0; i < texels; ++i) {
        bytes.push_back(static_cast<unsigned char>(level * 40 + i));
        bytes.push_back(static_cast<unsigned char>(255 - i));
        bytes.push_back(static_cast<unsigned char>(7 * level));
        bytes.push_back(255);
    }
    return bytes;
}

inline Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

}  // namespace pvr_fixtures

#endif  // TESTS_ENGINE_TEXTURES_PVR_PVRFIXTURES_H
