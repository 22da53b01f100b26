/*
 * Drives the two header readers of CCTexturePVR, unpackPVRv2Data and unpackPVRv3Data, over
 * in-memory files with no GL involved. Each UnpackCase names the reader, the file bytes, whether
 * the reader accepts them, the expected level lengths and where level 0 starts. The parameterized
 * test checks that accepted levels lie back to back from that offset and end within the data. Two
 * further tests check the header fields one loader reports across successive reads, and that both
 * readers refuse data shorter than the 52-byte header.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/textures/CCTexturePVR.h"
#include "tests/engine/textures/pvr/PVRFixtures.h"

using namespace pvr_fixtures;
using engine::CCTexturePVR;

namespace {

struct UnpackCase {
    const char* name;
    int version;
    Bytes file;
    bool accepted;
    std::vector<unsigned int> levels;  // lengths when accepted
    // Offset of level 0 from the start of the file: 52 behind the plain header, 72 with 20
    // metadata bytes; not read when no levels are expected.
    size_t firstLevelOffset;
};

V2Header v2(uint32_t width, uint32_t height, uint32_t format, uint32_t dataLength)
{
    V2Header header;
    header.width = width;
    header.height = height;
    header.formatCode = format;
    header.dataLength = dataLength;
    return header;
}

V3Header v3(uint64_t format, uint32_t width, uint32_t height, uint32_t mipmaps,
            uint32_t metadata = 0)
{
    V3Header header;
    header.pixelFormat = format;
    header.width = width;
    header.height = height;
    header.mipmaps = mipmaps;
    header.metadataLength = metadata;
    return header;
}

// The header claims more metadata than the file holds.
Bytes withMetadataLength(Bytes file, uint32_t length)
{
    // Rewrites the header field after the file is built, so the claim can exceed the bytes
    // present, e.g. 65 claimed with only 64 bytes after the header.
    put32(file, 48, length);
    return file;
}

std::vector<UnpackCase> unpackCases()
{
    // 64 + 16 + 16 = 96 bytes.
    const Bytes rgba4x4Chain = concat({rgbaLevel(16, 0), rgbaLevel(4, 1), rgbaLevel(4, 2)});
    // The expected lengths treat each side as at least 2 texels: the 4x4 RGBA chain gives 64, 16,
    // 16 (1x1 read as 2x2), 8x4 RGB565 gives 64, 16, 8, and the 32768-wide L8 file starts at 32768
    // x 2 = 65536 and halves down to 4, 4, totalling 131072.
    return {
        {"v2 levels follow the data length, the 1x1 level counting as 2x2",
         2,
         pvrV2(v2(4, 4, kV2RGBA8888, 96), rgba4x4Chain),
         true,
         {64, 16, 16},
         52},
        {"v2 sixteen-bit levels",
         2,
         pvrV2(v2(4, 4, kV2RGB565, 48), Bytes(48, 1)),
         true,
         {32, 8, 8},
         52},
        {"v2 data length beyond the file counts only the data",
         2,
         pvrV2(v2(4, 4, kV2RGBA8888, 1000), concat({rgbaLevel(16, 0), rgbaLevel(4, 1)})),
         true,
         {64, 16},
         52},
        {"v2 level cut shorter than its upload",
         2,
         pvrV2(v2(4, 4, kV2RGBA8888, 70), Bytes(70, 3)),
         false,
         {},
         0},
        {"v2 PVRTC without PVRTC support",
         2,
         pvrV2(v2(8, 8, kV2PVRTC4, 96), Bytes(96, 0)),
         false,
         {},
         0},
        {"v2 BGRA without BGRA support",
         2,
         pvrV2(v2(4, 4, kV2BGRA8888, 64), Bytes(64, 0)),
         false,
         {},
         0},
        {"v2 unknown format code", 2, pvrV2(v2(4, 4, 0x42, 64), Bytes(64, 0)), false, {}, 0},
        {"v2 no level data", 2, pvrV2(v2(4, 4, kV2RGBA8888, 0), {}), true, {}, 0},
        {"v2 reader refuses a v3 file",
         2,
         pvrV3(v3(kV3RGBA8888, 4, 4, 1), rgbaLevel(16, 0)),
         false,
         {},
         0},
        {"v3 metadata is skipped",
         3,
         pvrV3(v3(kV3RGBA8888, 4, 4, 1, 20), rgbaLevel(16, 0)),
         true,
         {64},
         72},
        {"v3 levels of a non-square 16-bit file",
         3,
         pvrV3(v3(kV3RGB565, 8, 4, 3), Bytes(64 + 16 + 8, 5)),
         true,
         {64, 16, 8},
         52},
        {"v3 last level cut to what its upload reads",
         3,
         pvrV3(v3(kV3RGB565, 8, 4, 3), Bytes(64 + 16 + 4, 5)),
         true,
         {64, 16, 4},
         52},
        {"v3 level past the end of the data",
         3,
         pvrV3(v3(kV3RGBA8888, 4, 4, 2), rgbaLevel(16, 0)),
         false,
         {},
         0},
        {"v3 metadata longer than the data",
         3,
         withMetadataLength(pvrV3(v3(kV3RGBA8888, 4, 4, 1), rgbaLevel(16, 0)), 65),
         false,
         {},
         0},
        {"v3 more levels than the table holds",
         3,
         pvrV3(v3(kV3L8, 65536, 1, 17), Bytes(1 << 18, 0)),
         false,
         {},
         0},
        {"v3 sixteen levels fit",
         3,
         pvrV3(v3(kV3L8, 32768, 1, 16), Bytes(131072, 0)),
         true,
         {65536, 32768, 16384, 8192, 4096, 2048, 1024, 512, 256, 128, 64, 32, 16, 8, 4, 4},
         52},
        {"v3 sides whose product overflows",
         3,
         pvrV3(v3(kV3RGBA8888, 0xFFFFFFFF, 0xFFFFFFFF, 1), Bytes(64, 0)),
         false,
         {},
         0},
        {"v3 PVRTC without PVRTC support",
         3,
         pvrV3(v3(kV3PVRTC4RGBA, 8, 8, 1), Bytes(32, 0)),
         false,
         {},
         0},
        {"v3 no levels", 3, pvrV3(v3(kV3RGBA8888, 4, 4, 0), {}), true, {}, 0},
        {"v3 reader refuses a v2 file",
         3,
         pvrV2(v2(4, 4, kV2RGBA8888, 64), rgbaLevel(16, 0)),
         false,
         {},
         0},
    };
}

class PVRUnpack : public ::testing::TestWithParam<UnpackCase> {
protected:
    void SetUp() override { loader = new CCTexturePVR(); }
    void TearDown() override { loader->release(); }

    CCTexturePVR* loader = nullptr;
};

TEST_P(PVRUnpack, FillsTheLevelTableOnlyWithinTheData)
{
    const UnpackCase& c = GetParam();
    // The version field only picks the reader; the same bytes can go to either, which the
    // cross-version refusal cases use.
    const bool accepted = c.version == 2 ? loader->unpackPVRv2Data(c.file.data(), c.file.size())
                                         : loader->unpackPVRv3Data(c.file.data(), c.file.size());
    ASSERT_EQ(accepted, c.accepted);
    if (!accepted) {
        return;
    }
    ASSERT_EQ(loader->getNumberOfMipmaps(), c.levels.size());
    // Each level must start exactly where the previous one ended, beginning at the case's offset.
    const unsigned char* expectedAddress = c.file.data() + c.firstLevelOffset;
    for (size_t i = 0; i < c.levels.size(); ++i) {
        EXPECT_EQ(loader->getMipmap(i).len, c.levels[i]) << "level " << i;
        EXPECT_EQ(loader->getMipmap(i).address, expectedAddress) << "level " << i;
        expectedAddress += c.levels[i];
        // No level may end past the file's last byte.
        EXPECT_LE(expectedAddress, c.file.data() + c.file.size()) << "level " << i;
    }
}

// Parameter names may hold only letters, digits and underscores, so every other character becomes
// '_': "v2 no level data" becomes "v2_no_level_data".
INSTANTIATE_TEST_SUITE_P(Files, PVRUnpack, ::testing::ValuesIn(unpackCases()),
                         [](const ::testing::TestParamInfo<UnpackCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p) {
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

TEST(PVRHeader, SizeFormatAndAlphaComeFromTheHeader)
{
    CCTexturePVR* loader = new CCTexturePVR();
    // 8x4 RGB565 is 64 bytes; a zero alpha mask makes the v2 file report no alpha.
    V2Header opaque = v2(8, 4, kV2RGB565, 64);
    opaque.alphaMask = 0;
    const Bytes v2File = pvrV2(opaque, Bytes(64, 0));
    ASSERT_TRUE(loader->unpackPVRv2Data(v2File.data(), v2File.size()));
    EXPECT_EQ(loader->getWidth(), 8u);
    EXPECT_EQ(loader->getHeight(), 4u);
    EXPECT_EQ(loader->getFormat(), engine::kCCTexture2DPixelFormat_RGB565);
    EXPECT_FALSE(loader->hasAlpha());
    EXPECT_FALSE(loader->isForcePremultipliedAlpha());

    V3Header premultiplied = v3(kV3RGBA8888, 2, 4, 1);
    // Flags 2 marks premultiplied alpha; the same loader is reused, so each read must replace the
    // fields of the one before.
    premultiplied.flags = 2;
    const Bytes v3File = pvrV3(premultiplied, rgbaLevel(8, 0));
    ASSERT_TRUE(loader->unpackPVRv3Data(v3File.data(), v3File.size()));
    EXPECT_EQ(loader->getWidth(), 2u);
    EXPECT_EQ(loader->getHeight(), 4u);
    EXPECT_EQ(loader->getFormat(), engine::kCCTexture2DPixelFormat_RGBA8888);
    EXPECT_TRUE(loader->hasAlpha());
    EXPECT_TRUE(loader->hasPremultipliedAlpha());
    EXPECT_TRUE(loader->isForcePremultipliedAlpha());

    // Read right after the premultiplied file with flags 0, so the premultiplied state has to be
    // cleared rather than kept.
    const Bytes plain = pvrV3(v3(kV3L8, 4, 4, 1), Bytes(16, 0));
    ASSERT_TRUE(loader->unpackPVRv3Data(plain.data(), plain.size()));
    EXPECT_FALSE(loader->hasPremultipliedAlpha());
    EXPECT_EQ(loader->getFormat(), engine::kCCTexture2DPixelFormat_I8);
    loader->release();
}

TEST(PVRHeader, ShortDataIsRefusedByBothReaders)
{
    const Bytes file = pvrV2(v2(4, 4, kV2RGBA8888, 64), rgbaLevel(16, 0));
    CCTexturePVR* loader = new CCTexturePVR();
    // 51 bytes is one short of the header.
    EXPECT_FALSE(loader->unpackPVRv2Data(file.data(), 51));
    const Bytes v3File = pvrV3(v3(kV3RGBA8888, 4, 4, 0), {});
    // The same file at full length is accepted (the "v3 no levels" case), so here only the length
    // causes the refusal.
    EXPECT_FALSE(loader->unpackPVRv3Data(v3File.data(), 51));
    loader->release();
}

}  // namespace
