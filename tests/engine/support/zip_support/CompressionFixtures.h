/*
 * Builds compressed and plain byte buffers for the inflate tests with zlib. deflateBytes
 * compresses a whole buffer in one call, and zlibBytes and gzipBytes pick its header.
 * deflatedZeros produces a large stream of zeros without ever holding the plain data. noise and
 * pattern make incompressible and compressible inputs, and both give the same bytes for the same
 * arguments.
 */
#pragma once

#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace zip_fixtures {

using Bytes = std::vector<unsigned char>;

// Window bits 15 give a zlib header, 15 + 16 a gzip header.
inline Bytes deflateBytes(const Bytes& plain, int windowBits, int level = Z_BEST_COMPRESSION)
{
    z_stream stream{};
    deflateInit2(&stream, level, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst-case packed size for the stream's settings. The 32 extra bytes
    // are headroom so the single Z_FINISH call below can finish in one pass, after which the
    // vector is trimmed to total_out.
    Bytes packed(deflateBound(&stream, plain.size()) + 32);
    stream.next_in = const_cast<Bytef*>(plain.data());
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

// A stream of zero bytes, deflated chunk by chunk so that the plain bytes never exist at once.
inline Bytes deflatedZeros(size_t length, int windowBits)
{
    // The same 1 MiB of zeros is fed again and again. For a length of 2.5 MiB the passes take 1
    // MiB, 1 MiB and 0.5 MiB, the last one with Z_FINISH. A length of zero takes one empty pass
    // that only finishes the stream.
    const Bytes chunk(1 << 20, 0);
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY);
    Bytes packed;
    Bytes window(1 << 16);
    size_t left = length;
    int flush = Z_NO_FLUSH;
    do {
        const size_t take = left < chunk.size() ? left : chunk.size();
        left -= take;
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = const_cast<Bytef*>(chunk.data());
        stream.avail_in = static_cast<uInt>(take);
        // Drains output 64 KiB at a time. A full window (avail_out of 0) means deflate may have
        // more pending, so it is called again with the same flush.
        do {
            stream.next_out = window.data();
            stream.avail_out = static_cast<uInt>(window.size());
            deflate(&stream, flush);
            packed.insert(packed.end(), window.data(),
                          window.data() + (window.size() - stream.avail_out));
        } while (stream.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&stream);
    return packed;
}

inline Bytes zlibBytes(const Bytes& plain)
{
    return deflateBytes(plain, 15);
}
inline Bytes gzipBytes(const Bytes& plain)
{
    return deflateBytes(plain, 15 + 16);
}

// Incompressible bytes, so that packed sizes follow plain sizes.
inline Bytes noise(size_t length, uint32_t seed)
{
    // mt19937 is fully specified by the standard, so a seed always yields the same bytes. Each
    // byte is the low eight bits of one 32-bit draw.
    std::mt19937 generator(seed);
    Bytes bytes(length);
    for (unsigned char& byte : bytes) {
        byte = static_cast<unsigned char>(generator());
    }
    return bytes;
}

// Compressible bytes with a recognisable pattern.
inline Bytes pattern(size_t length)
{
    Bytes bytes(length);
    for (size_t i = 0; i < length; ++i) {
        // The low byte of i * 7 repeats every 256 bytes, and xoring in i >> 9 shifts it for each
        // 512-byte block. For i = 1000: 7000 ^ 1 = 7001, whose low byte is 89.
        bytes[i] = static_cast<unsigned char>((i * 7) ^ (i >> 9));
    }
    return bytes;
}

}  // namespace zip_fixtures
