/*
 * Tests ZipUtils' CCZ reader with containers built here. container() writes a 16-byte header
 * followed by a zlib body: the signature, a kind byte, the big-endian compression type and version
 * at 4 and 6, and the big-endian plain length at 12. encipher() XORs words from byte 12 on with a
 * key stream, so 'p' files read back only under the key given to ccSetPvrEncryptionKey. The tests
 * check which headers are accepted, that the claimed length must match, that enciphered files
 * round-trip at many lengths, that a changed key takes effect, and that files are read from disk.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/support/zip_support/ZipUtils.h"
#include "tests/engine/support/zip_support/CompressionFixtures.h"
#include "tests/support/TempFolder.h"

using engine::ZipUtils;
using zip_fixtures::Bytes;

namespace {

struct Key {
    // The four words go to ccSetPvrEncryptionKey in this order and index keyStream's mixing.
    uint32_t parts[4];
};

constexpr Key kTestKey{{0x1234abcd, 0x0badf00d, 0xdeadbeef, 0x76543210}};
constexpr Key kOtherKey{{0x11111111, 0x22222222, 0x33333333, 0x44444444}};

void putBigEndian16(Bytes& bytes, size_t at, unsigned int value)
{
    bytes[at] = static_cast<unsigned char>(value >> 8);
    bytes[at + 1] = static_cast<unsigned char>(value);
}

void putBigEndian32(Bytes& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        // The shifts 24, 16, 8 and 0 put the most significant byte first.
        bytes[at + i] = static_cast<unsigned char>(value >> (24 - 8 * i));
    }
}

Bytes container(const Bytes& plain, char kind, unsigned int version, unsigned int compression = 0)
{
    // Bytes 8 to 11 of the header stay zero.
    Bytes file(16);
    file[0] = 'C';
    file[1] = 'C';
    file[2] = 'Z';
    file[3] = static_cast<unsigned char>(kind);
    putBigEndian16(file, 4, compression);
    putBigEndian16(file, 6, version);
    putBigEndian32(file, 12, static_cast<uint32_t>(plain.size()));
    const Bytes body = zip_fixtures::zlibBytes(plain);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

Bytes prefix(const Bytes& bytes, size_t length)
{
    return Bytes(bytes.begin(), bytes.begin() + static_cast<long>(length));
}

// The key stream, written from the published definition of XXTEA encryption: 1024 zero words
// enciphered as one block under the key.
std::vector<uint32_t> keyStream(const Key& key)
{
    // With n = 1024 the integer 52 / n is 0, so the loop runs 6 rounds.
    std::vector<uint32_t> v(1024, 0);
    const uint32_t n = 1024;
    uint32_t rounds = 6 + 52 / n, sum = 0, z = v[n - 1], y;
    do {
        sum += 0x9e3779b9;
        const uint32_t e = (sum >> 2) & 3;
        uint32_t p;
        for (p = 0; p < n - 1; p++) {
            y = v[p + 1];
            z = v[p] += (((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^
                         ((sum ^ y) + (key.parts[(p & 3) ^ e] ^ z)));
        }
        // The last word takes v[0] as its neighbour; p is n - 1 here, left from the loop.
        y = v[0];
        z = v[n - 1] +=
            (((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + (key.parts[(p & 3) ^ e] ^ z)));
    } while (--rounds);
    return v;
}

// Enciphers from byte 12 on: the first 512 little-endian words, then every 64th.
Bytes encipher(Bytes file, const Key& key)
{
    const std::vector<uint32_t> stream = keyStream(key);
    // Counts whole words from byte 12, so the header's length field is enciphered too, and a 1–3
    // byte tail stays plain.
    const size_t words = (file.size() - 12) / 4;
    size_t k = 0;
    auto apply = [&](size_t word) {
        // k counts enciphered words, not word positions, so stride words take stream entries 512,
        // 513 and on, wrapping after 1024.
        const uint32_t mask = stream[k++ % 1024];
        for (int i = 0; i < 4; ++i) {
            file[12 + 4 * word + i] ^= static_cast<unsigned char>(mask >> (8 * i));
        }
    };
    for (size_t w = 0; w < words && w < 512; ++w) {
        apply(w);
    }
    // Past the first 512 words only every 64th changes: 512, 576, 640 and so on.
    for (size_t w = 512; w < words; w += 64) {
        apply(w);
    }
    return file;
}

int inflateContainer(Bytes file, Bytes* result)
{
    unsigned char* out = nullptr;
    const int length = ZipUtils::ccInflateCCZBuffer(file.data(), file.size(), &out);
    if (length < 0) {
        // A rejected container must also hand back no buffer.
        EXPECT_EQ(out, nullptr);
    } else {
        *result = Bytes(out, out + length);
    }
    std::free(out);
    return length;
}

void useKey(const Key& key)
{
    ZipUtils::ccSetPvrEncryptionKey(key.parts[0], key.parts[1], key.parts[2], key.parts[3]);
}

TEST(CCZContainer, AcceptsOnlyKnownHeaders)
{
    const Bytes plain = zip_fixtures::pattern(5000);
    useKey(kTestKey);
    struct Case {
        const char* name;
        Bytes file;
        bool accepted;
    };
    Bytes badSignature = container(plain, '!', 0);
    badSignature[1] = 'X';
    // Accepted: kind '!' at versions 0 and 2 and kind 'p' at version 0, all with compression 0. A
    // bare 16-byte header and a 15-byte prefix are both rejected.
    Case cases[] = {
        {"plain version 0", container(plain, '!', 0), true},
        {"plain version 2", container(plain, '!', 2), true},
        {"plain version 3", container(plain, '!', 3), false},
        {"compression type 1", container(plain, '!', 0, 1), false},
        {"unknown kind", container(plain, '?', 0), false},
        {"bad signature", badSignature, false},
        {"enciphered version 0", encipher(container(plain, 'p', 0), kTestKey), true},
        {"enciphered version 1", encipher(container(plain, 'p', 1), kTestKey), false},
        {"header only", prefix(container(plain, '!', 0), 16), false},
        {"shorter than a header", prefix(container(plain, '!', 0), 15), false},
    };
    for (Case& c : cases) {
        Bytes result;
        const int length = inflateContainer(c.file, &result);
        if (c.accepted) {
            EXPECT_EQ(length, static_cast<int>(plain.size())) << c.name;
            EXPECT_EQ(result, plain) << c.name;
        } else {
            EXPECT_EQ(length, -1) << c.name;
        }
    }
}

TEST(CCZContainer, HeaderLengthMustMatchTheBody)
{
    const Bytes plain = zip_fixtures::pattern(4000);
    // Off by one either way, zero, one past kMaxInflatedLength, and the largest 32-bit value are
    // all rejected.
    const uint32_t lengths[] = {
        3999, 4001, 0, static_cast<uint32_t>(ZipUtils::kMaxInflatedLength) + 1, 0xFFFFFFFF};
    for (uint32_t claimed : lengths) {
        Bytes file = container(plain, '!', 0);
        putBigEndian32(file, 12, claimed);
        Bytes result;
        EXPECT_EQ(inflateContainer(file, &result), -1) << claimed;
    }
}

TEST(CCZContainer, EncipheredRoundTripsAcrossTheWholeWordsAndTheStride)
{
    useKey(kTestKey);
    // Noise keeps the body as long as the plain bytes: below, at and well past the 512 whole
    // words, with tails that are not a multiple of four.
    const size_t lengths[] = {10, 2000, 2036, 2037, 9000, 70001};
    for (size_t length : lengths) {
        // Seeding with the length gives each case different noise.
        const Bytes plain = zip_fixtures::noise(length, static_cast<uint32_t>(length));
        Bytes result;
        EXPECT_EQ(inflateContainer(encipher(container(plain, 'p', 0), kTestKey), &result),
                  static_cast<int>(length));
        EXPECT_EQ(result, plain) << length;
    }
}

TEST(CCZContainer, WrongKeyFailsAndAChangedKeyIsUsed)
{
    const Bytes plain = zip_fixtures::noise(6000, 3);
    const Bytes underTestKey = encipher(container(plain, 'p', 0), kTestKey);
    const Bytes underOtherKey = encipher(container(plain, 'p', 0), kOtherKey);
    Bytes result;

    useKey(kTestKey);
    EXPECT_EQ(inflateContainer(underTestKey, &result), static_cast<int>(plain.size()));
    // The same plain bytes under another key must fail, not decode to garbage.
    EXPECT_EQ(inflateContainer(underOtherKey, &result), -1);

    // A key set after another key was used must work as if it had been the first.
    useKey(kOtherKey);
    EXPECT_EQ(inflateContainer(underOtherKey, &result), static_cast<int>(plain.size()));
    EXPECT_EQ(result, plain);
    EXPECT_EQ(inflateContainer(underTestKey, &result), -1);

    // Setting the already active key again must not break reading.
    useKey(kOtherKey);
    EXPECT_EQ(inflateContainer(underOtherKey, &result), static_cast<int>(plain.size()));
}

TEST(CCZContainer, FilesAreReadThroughTheFileLookup)
{
    const enginetest::TempFolder folder;
    const Bytes plain = zip_fixtures::pattern(7000);
    // Version 1 of kind '!' is accepted here, read from a file rather than a buffer.
    const Bytes file = container(plain, '!', 1);
    const std::string path =
        folder.write("container.pvr.ccz", std::string(file.begin(), file.end()));

    unsigned char* out = nullptr;
    ASSERT_EQ(ZipUtils::ccInflateCCZFile(path.c_str(), &out), static_cast<int>(plain.size()));
    EXPECT_EQ(Bytes(out, out + plain.size()), plain);
    std::free(out);
    std::remove(path.c_str());

    // Once the file is gone the read returns -1 and leaves out null.
    out = nullptr;
    EXPECT_EQ(ZipUtils::ccInflateCCZFile(path.c_str(), &out), -1);
    EXPECT_EQ(out, nullptr);
}

}  // namespace
