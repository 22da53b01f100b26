/*
 * Builds test inputs in memory so that tests need no files: property-list text from a key-to-value
 * map, a default effect map, a solid-colour PNG compressed with zlib, and base64 text of any
 * bytes. solidPng writes each PNG chunk through pngChunk, which writes lengths and checksums with
 * putBigEndian32.
 */
#ifndef TESTS_ENGINE_PARTICLE_NODES_PARTICLEFIXTURES_H
#define TESTS_ENGINE_PARTICLE_NODES_PARTICLEFIXTURES_H

// Particle property lists, PNG images and base64 text written by the tests themselves.

#include <zlib.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace particle_fixtures {

using Bytes = std::vector<unsigned char>;

// A property list whose values are all written as strings, as the effect editor does for some
// keys; numbers may also be given as <real> by the caller's text.
inline std::string plist(const std::map<std::string, std::string>& values)
{
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    // Keys come out in the map's sorted order, and neither keys nor values are escaped, so they
    // must not contain XML markup characters.
    for (const auto& [key, value] : values) {
        text += "<key>" + key + "</key><string>" + value + "</string>\n";
    }
    return text + "</dict>\n</plist>\n";
}

// A small effect: 100 particles living 2 s, gravity mode, red, 4 points wide, no texture.
inline std::map<std::string, std::string> basicEffect()
{
    return {
        {"maxParticles", "100"},   {"particleLifespan", "2"},  {"duration", "-1"},
        {"emitterType", "0"},      {"blendFuncSource", "1"},   {"blendFuncDestination", "771"},
        {"startColorRed", "1"},    {"startColorAlpha", "1"},   {"finishColorRed", "1"},
        {"finishColorAlpha", "1"}, {"startParticleSize", "4"}, {"finishParticleSize", "-1"},
        {"speed", "10"},           {"angleVariance", "180"},
    };
}

inline void putBigEndian32(Bytes& out, uint32_t value)
{
    // Most significant byte first: 13 gives the bytes 0, 0, 0, 13.
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<unsigned char>(value >> shift));
    }
}

inline void pngChunk(Bytes& png, const char* type, const Bytes& data)
{
    // The length counts the data only, while the CRC covers the 4 type bytes and the data, as PNG
    // requires.
    putBigEndian32(png, static_cast<uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    putBigEndian32(png,
                   static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// An RGBA PNG of one colour.
inline Bytes solidPng(uint32_t width, uint32_t height, const unsigned char (&rgba)[4])
{
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    putBigEndian32(header, width);
    putBigEndian32(header, height);
    // Bit depth 8 and colour type 6 (RGBA), then the default compression and filter methods and no
    // interlace.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    pngChunk(png, "IHDR", header);
    Bytes rows;
    for (uint32_t y = 0; y < height; ++y) {
        // Each scanline starts with filter byte 0 (none), so a 2 x 2 image is 2 x (1 + 8) = 18
        // bytes before compression.
        rows.push_back(0);
        for (uint32_t x = 0; x < width; ++x) {
            rows.insert(rows.end(), rgba, rgba + 4);
        }
    }
    // compressBound gives the largest size compress can produce; the buffer is cut to the real
    // length afterwards.
    uLongf packedLength = compressBound(static_cast<uLong>(rows.size()));
    Bytes packed(packedLength);
    compress(packed.data(), &packedLength, rows.data(), static_cast<uLong>(rows.size()));
    packed.resize(packedLength);
    pngChunk(png, "IDAT", packed);
    pngChunk(png, "IEND", {});
    return png;
}

inline std::string base64(const Bytes& bytes)
{
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // Each group of up to 3 bytes becomes 4 digits, with missing bytes read as zero and their
    // digits replaced by '='; the bytes 0x4D 0x61 give 0x4D6100 and the text TWE=.
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const uint32_t chunk = (bytes[i] << 16) | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                               (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        text += digits[(chunk >> 18) & 63];
        text += digits[(chunk >> 12) & 63];
        text += i + 1 < bytes.size() ? digits[(chunk >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? digits[chunk & 63] : '=';
    }
    return text;
}

}  // namespace particle_fixtures

#endif  // TESTS_ENGINE_PARTICLE_NODES_PARTICLEFIXTURES_H
