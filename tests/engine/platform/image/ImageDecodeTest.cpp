/*
 * Checks that CCImage decodes PNG, JPEG, TIFF and WebP data, encoded in memory by image_fixtures,
 * into 8-bit RGBA with alpha 255 filled in where the source has none, premultiplied exactly where
 * each case says. expectedRgba builds the reference bytes from a Picture, and expectNear compares
 * them byte by byte within a per-case tolerance. Other cases check that the format is taken from
 * the bytes, that missing, empty, truncated and damaged input fails without leaving pixel data,
 * that the static side limit set through setMaxImageSide is enforced by every decoder, and that
 * raw pixels are copied as given. ImageSizeLimit restores that limit after each of its tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/CCImage.h"
#include "tests/engine/platform/image/ImageFixtures.h"

using engine::CCImage;
using image_fixtures::Bytes;
using image_fixtures::Picture;

namespace {

// Straight RGBA pixels with several alpha levels, 3 wide and 2 high so rows and columns differ.
const Picture kTranslucent{3, 2, 4, {200, 100, 50, 128, 255, 255, 255, 255, 10,  20, 30, 0,
                                     0,   255, 0,  255, 90,  60,  30,  64,  255, 0,  0,  200}};
// The same six colours as kTranslucent, with the alpha bytes removed.
const Picture kOpaque{
    3, 2, 3, {200, 100, 50, 255, 255, 255, 10, 20, 30, 0, 255, 0, 90, 60, 30, 255, 0, 0}};

// Rounds to the nearest value. For example, 200 under alpha 128 gives (25600 + 127) / 255 = 100.
// Alpha 255 returns the component unchanged and alpha 0 gives 0.
int premultiplied(int component, int alpha)
{
    return (component * alpha + 127) / 255;
}

// What a decoder must hand over for the picture: RGBA, alpha 255 where the file has none.
Bytes expectedRgba(const Picture& picture, bool premultiply)
{
    Bytes rgba;
    for (int i = 0; i < picture.width * picture.height; ++i) {
        const unsigned char* p = picture.pixels.data() + i * picture.components;
        // One component is grey, copied into r, g and b. Two or four components carry alpha last,
        // and three keep alpha 255. For example, the grey-and-alpha pixel (100, 128) becomes (50,
        // 50, 50, 128) when premultiplied.
        int r = p[0], g = p[0], b = p[0], a = 255;
        if (picture.components >= 3) {
            g = p[1];
            b = p[2];
        }
        if (picture.components == 2 || picture.components == 4) {
            a = p[picture.components - 1];
        }
        if (premultiply) {
            r = premultiplied(r, a);
            g = premultiplied(g, a);
            b = premultiplied(b, a);
        }
        rgba.insert(rgba.end(), {static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                                 static_cast<unsigned char>(b), static_cast<unsigned char>(a)});
    }
    return rgba;
}

// Copies getDataLen bytes starting at getData, so the comparison also covers the reported length.
Bytes pixelsOf(CCImage& image)
{
    return Bytes(image.getData(), image.getData() + image.getDataLen());
}

void expectNear(const Bytes& actual, const Bytes& expected, int tolerance, const std::string& name)
{
    // A size mismatch returns from the helper before any indexing, so the loop never reads past
    // the shorter buffer.
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << name << " byte " << i;
    }
}

struct DecodeCase {
    const char* name;
    std::function<Bytes(const Picture&)> encode;
    CCImage::EImageFormat format;
    Picture picture;
    // Whether the decoder must report premultiplied alpha; the same flag chooses the reference
    // bytes.
    bool premultipliedResult;
    int tolerance;
};

TEST(ImageDecoding, DecodesEachFormatToRgba)
{
    const Picture grey{2, 2, 1, {0, 90, 180, 255}};
    const Picture greyAlpha{2, 1, 2, {100, 128, 250, 10}};
    // With alpha, PNG and TIFF must come back premultiplied while WebP must not. TIFF with alpha
    // allows one level of difference per byte.
    const DecodeCase cases[] = {
        {"PNG with alpha", image_fixtures::encodePng, CCImage::kFmtPng, kTranslucent, true, 0},
        {"PNG without alpha", image_fixtures::encodePng, CCImage::kFmtPng, kOpaque, false, 0},
        {"PNG grey", image_fixtures::encodePng, CCImage::kFmtPng, grey, false, 0},
        {"PNG grey with alpha", image_fixtures::encodePng, CCImage::kFmtPng, greyAlpha, true, 0},
        {"TIFF with alpha", image_fixtures::encodeTiff, CCImage::kFmtTiff, kTranslucent, true, 1},
        {"TIFF without alpha", image_fixtures::encodeTiff, CCImage::kFmtTiff, kOpaque, false, 0},
        {"WebP with alpha", image_fixtures::encodeWebp, CCImage::kFmtWebp, kTranslucent, false, 0},
        {"WebP without alpha", image_fixtures::encodeWebp, CCImage::kFmtWebp, kOpaque, false, 0},
    };
    for (const DecodeCase& c : cases) {
        const Bytes file = c.encode(c.picture);
        CCImage image;
        ASSERT_TRUE(image.initWithImageData(file.data(), static_cast<int>(file.size()), c.format))
            << c.name;
        EXPECT_EQ(image.getWidth(), c.picture.width) << c.name;
        EXPECT_EQ(image.getHeight(), c.picture.height) << c.name;
        EXPECT_EQ(image.getBitsPerComponent(), 8) << c.name;
        // Sources without alpha still report hasAlpha, since the output is always four channels.
        EXPECT_TRUE(image.hasAlpha()) << c.name;
        EXPECT_EQ(image.isPremultipliedAlpha(), c.premultipliedResult) << c.name;
        expectNear(pixelsOf(image), expectedRgba(c.picture, c.premultipliedResult), c.tolerance,
                   c.name);
    }
}

// Every colour value under every alpha value, the opaque ones included, comes out premultiplied
// and rounded the one way.
TEST(ImageDecoding, PremultipliesEveryColourUnderEveryAlpha)
{
    // Rows run over alpha and columns over the colour value. Blue is value ^ alpha, so the third
    // channel varies as well.
    Picture all{256, 256, 4, {}};
    for (int alpha = 0; alpha < 256; ++alpha) {
        for (int value = 0; value < 256; ++value) {
            all.pixels.insert(
                all.pixels.end(),
                {static_cast<unsigned char>(value), static_cast<unsigned char>(255 - value),
                 static_cast<unsigned char>(value ^ alpha), static_cast<unsigned char>(alpha)});
        }
    }
    const Bytes file = image_fixtures::encodePng(all);
    CCImage image;
    ASSERT_TRUE(
        image.initWithImageData(file.data(), static_cast<int>(file.size()), CCImage::kFmtPng));
    // Exact equality: every one of the 65536 colour/alpha pairs must round the same way as
    // premultiplied().
    EXPECT_TRUE(pixelsOf(image) == expectedRgba(all, true));
}

// Samples of a 16-bit file without gamma information are sRGB like any other; each comes out as
// its high byte (0x8080 is 128), not re-encoded as if it were linear light.
TEST(ImageDecoding, SixteenBitPngGivesTheEightBitValueOfEachSample)
{
    struct Case {
        const char* name;
        unsigned char colourType;
        std::vector<uint16_t> samples;
        Bytes expected;
    };
    const Case cases[] = {
        {"RGB", 2, {0x0101, 0x8080, 0xfafa}, {1, 128, 250, 255}},
        {"grey", 0, {0x8080}, {128, 128, 128, 255}},
        {"RGBA opaque", 6, {0x0101, 0x8080, 0xfafa, 0xffff}, {1, 128, 250, 255}},
        {"grey and alpha, opaque", 4, {0x4040, 0xffff}, {64, 64, 64, 255}},
    };
    for (const Case& c : cases) {
        // Colour types 0, 2, 4 and 6 are PNG's grey, RGB, grey with alpha, and RGBA. Every alpha
        // sample is 0xffff, so premultiplying changes nothing and the expected bytes are plain
        // high bytes; for example, 0xfafa gives 250.
        const Bytes file = image_fixtures::png16(1, c.colourType, c.samples);
        CCImage image;
        ASSERT_TRUE(
            image.initWithImageData(file.data(), static_cast<int>(file.size()), CCImage::kFmtPng))
            << c.name;
        expectNear(pixelsOf(image), c.expected, 0, c.name);
    }
}

// JPEG is lossy: solid 16 x 16 blocks at full quality come back within a few levels.
TEST(ImageDecoding, DecodesJpegOpaque)
{
    Picture blocks{32, 16, 3, {}};
    Picture greyBlocks{32, 16, 1, {}};
    // Left and right halves are solid, split at x = 16, so each half fills whole 16 x 16 blocks.
    // Six levels of error are allowed per byte.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool left = x < 16;
            blocks.pixels.insert(blocks.pixels.end(),
                                 {static_cast<unsigned char>(left ? 200 : 20),
                                  static_cast<unsigned char>(left ? 40 : 160),
                                  static_cast<unsigned char>(left ? 90 : 240)});
            greyBlocks.pixels.push_back(left ? 30 : 220);
        }
    }
    for (const Picture& picture : {blocks, greyBlocks}) {
        const Bytes file = image_fixtures::encodeJpeg(picture);
        CCImage image;
        ASSERT_TRUE(
            image.initWithImageData(file.data(), static_cast<int>(file.size()), CCImage::kFmtJpg));
        EXPECT_FALSE(image.isPremultipliedAlpha());
        // JPEG has no alpha, yet the output still reports it, with 255 filled in and no
        // premultiplication.
        EXPECT_TRUE(image.hasAlpha());
        expectNear(pixelsOf(image), expectedRgba(picture, false), 6,
                   "JPEG with " + std::to_string(picture.components) + " components");
    }
}

TEST(ImageDecoding, KindComesFromTheBytesNotTheName)
{
    const Bytes png = image_fixtures::encodePng(kTranslucent);
    // The PNG bytes decode whatever format is passed, including kFmtUnKnown.
    for (CCImage::EImageFormat format :
         {CCImage::kFmtJpg, CCImage::kFmtTiff, CCImage::kFmtUnKnown}) {
        CCImage image;
        EXPECT_TRUE(image.initWithImageData(png.data(), static_cast<int>(png.size()), format))
            << format;
    }

    const std::string path = image_fixtures::temporaryPath("really-a-png.jpg");
    image_fixtures::writeFile(path, png);
    CCImage fromFile;
    // The file's name and format hint both say JPEG, yet its PNG content decodes, premultiplied.
    EXPECT_TRUE(fromFile.initWithImageFile(path.c_str(), CCImage::kFmtJpg));
    EXPECT_EQ(pixelsOf(fromFile), expectedRgba(kTranslucent, true));
    std::filesystem::remove(path);
}

TEST(ImageDecoding, MissingEmptyOrUnknownInputFails)
{
    const std::string empty = image_fixtures::temporaryPath("empty.png");
    image_fixtures::writeFile(empty, {});
    const unsigned char text[] = "GIF89a is not decoded here";
    CCImage image;
    EXPECT_FALSE(image.initWithImageFile(image_fixtures::temporaryPath("missing.png").c_str()));
    EXPECT_FALSE(image.initWithImageFile(empty.c_str()));
    EXPECT_FALSE(image.initWithImageData(nullptr, 10));
    EXPECT_FALSE(image.initWithImageData(text, 0));
    EXPECT_FALSE(image.initWithImageData(text, -5));
    // sizeof text includes the terminating NUL. The text is not any format decoded here.
    EXPECT_FALSE(image.initWithImageData(text, sizeof text));
    // After all these failures, no pixel buffer is left behind.
    EXPECT_EQ(image.getData(), nullptr);
    std::filesystem::remove(empty);
}

TEST(ImageDecoding, TruncatedOrCorruptFilesFailCleanly)
{
    Picture large{40, 40, 4, {}};
    for (int i = 0; i < 40 * 40; ++i) {
        large.pixels.insert(large.pixels.end(),
                            {static_cast<unsigned char>(i * 7), static_cast<unsigned char>(i * 13),
                             static_cast<unsigned char>(i), static_cast<unsigned char>(255 - i)});
    }
    Picture largeRgb{40, 40, 3, {}};
    for (int i = 0; i < 40 * 40 * 3; ++i) {
        largeRgb.pixels.push_back(static_cast<unsigned char>(i * 31 + (i >> 5)));
    }
    struct Case {
        const char* name;
        Bytes file;
        CCImage::EImageFormat format;
    };
    std::vector<Case> cases;
    const struct {
        const char* name;
        Bytes file;
        CCImage::EImageFormat format;
    } sources[] = {
        {"PNG", image_fixtures::encodePng(large), CCImage::kFmtPng},
        {"JPEG", image_fixtures::encodeJpeg(largeRgb), CCImage::kFmtJpg},
        {"TIFF", image_fixtures::encodeTiff(large), CCImage::kFmtTiff},
        {"WebP", image_fixtures::encodeWebp(large), CCImage::kFmtWebp},
    };
    for (const auto& source : sources) {
        // First half of each encoded file.
        Bytes half(source.file.begin(), source.file.begin() + source.file.size() / 2);
        cases.push_back({source.name, half, source.format});
        // Only the first 20 bytes of each file.
        Bytes headerOnly(source.file.begin(), source.file.begin() + 20);
        cases.push_back({source.name, headerOnly, source.format});
    }
    // Damage inside the image data: a PNG checksum, JPEG entropy data, a WebP bit stream.
    Bytes png = image_fixtures::encodePng(large);
    // Flips bits in one byte at the middle of the file.
    png[png.size() / 2] ^= 0x5A;
    cases.push_back({"PNG damaged", png, CCImage::kFmtPng});
    Bytes jpeg = image_fixtures::encodeJpeg(largeRgb);
    // Overwrites 40 bytes from the middle of the file with 0xFF.
    for (size_t i = jpeg.size() / 2; i < jpeg.size() / 2 + 40; ++i) {
        jpeg[i] = 0xFF;
    }
    cases.push_back({"JPEG damaged", jpeg, CCImage::kFmtJpg});
    Bytes webp = image_fixtures::encodeWebp(large);
    // XORs every third byte from offset 30 to the end.
    for (size_t i = 30; i < webp.size(); i += 3) {
        webp[i] ^= 0xA5;
    }
    cases.push_back({"WebP damaged", webp, CCImage::kFmtWebp});

    // Every truncated or damaged file must fail and leave getData null.
    for (const Case& c : cases) {
        CCImage image;
        EXPECT_FALSE(
            image.initWithImageData(c.file.data(), static_cast<int>(c.file.size()), c.format))
            << c.name << " of " << c.file.size() << " bytes";
        EXPECT_EQ(image.getData(), nullptr) << c.name;
    }
}

class ImageSizeLimit : public ::testing::Test {
protected:
    void TearDown() override { CCImage::setMaxImageSide(m_saved); }
    // Captured when the fixture is built, before any test changes the static limit, and put back
    // in TearDown.
    unsigned int m_saved = CCImage::getMaxImageSide();
};

// Headers larger than an image may be are refused before any pixel memory exists; a sanitizer
// build would report the many-gigabyte allocation otherwise.
TEST_F(ImageSizeLimit, RefusesOverSizeHeadersBeforeAllocating)
{
    // Each header declares a size that must be refused at the default limit, whether one side or
    // both sides are large.
    for (const auto& size :
         {std::pair<uint32_t, uint32_t>{65536, 1}, {1, 65536}, {65535, 65535}, {100000, 100000}}) {
        const Bytes file = image_fixtures::pngClaiming(size.first, size.second);
        CCImage image;
        EXPECT_FALSE(image.initWithImageData(file.data(), static_cast<int>(file.size())))
            << size.first << " x " << size.second;
    }
    const unsigned char raw[16] = {};
    CCImage image;
    // Raw data with a width of 70000 is refused by the same limit, even though only 16 bytes are
    // given.
    EXPECT_FALSE(image.initWithImageData(raw, sizeof raw, CCImage::kFmtRawData, 70000, 1, 8));
}

TEST_F(ImageSizeLimit, MaximumSideAppliesToEveryDecoder)
{
    Picture wide{9, 1, 4, Bytes(9 * 4, 200)};
    Picture wideRgb{16, 1, 3, Bytes(16 * 3, 200)};
    const struct {
        const char* name;
        Bytes file;
        CCImage::EImageFormat format;
        int width;
    } cases[] = {
        {"PNG", image_fixtures::encodePng(wide), CCImage::kFmtPng, 9},
        {"JPEG", image_fixtures::encodeJpeg(wideRgb), CCImage::kFmtJpg, 16},
        {"TIFF", image_fixtures::encodeTiff(wide), CCImage::kFmtTiff, 9},
        {"WebP", image_fixtures::encodeWebp(wide), CCImage::kFmtWebp, 9},
    };
    for (const auto& c : cases) {
        // A limit one below the picture's width fails and a limit equal to it succeeds, so the
        // width itself is allowed. JPEG uses a 16-wide picture, the others 9.
        for (int limit : {c.width - 1, c.width}) {
            CCImage::setMaxImageSide(static_cast<unsigned int>(limit));
            CCImage image;
            EXPECT_EQ(
                image.initWithImageData(c.file.data(), static_cast<int>(c.file.size()), c.format),
                limit == c.width)
                << c.name << " at limit " << limit;
        }
    }
}

TEST(RawImageData, CopiesExactlyTheGivenPixels)
{
    Bytes pixels(2 * 3 * 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<unsigned char>(i * 11);
    }
    CCImage image;
    // The bits per component value of 5 is reported back as given. hasAlpha is true and
    // premultiplication false.
    ASSERT_TRUE(image.initWithImageData(pixels.data(), static_cast<int>(pixels.size()),
                                        CCImage::kFmtRawData, 2, 3, 5));
    EXPECT_EQ(image.getWidth(), 2);
    EXPECT_EQ(image.getHeight(), 3);
    EXPECT_EQ(image.getBitsPerComponent(), 5);
    EXPECT_TRUE(image.hasAlpha());
    EXPECT_FALSE(image.isPremultipliedAlpha());
    EXPECT_EQ(pixelsOf(image), pixels);
    // The image holds its own copy, not a pointer into the caller's buffer.
    EXPECT_NE(image.getData(), pixels.data());

    const struct {
        const char* name;
        int length;
        int width;
        int height;
    } refused[] = {{"too few bytes", 23, 2, 3},
                   {"zero width", 24, 0, 3},
                   {"zero height", 24, 2, 0},
                   {"negative width", 24, -2, 3}};
    for (const auto& c : refused) {
        CCImage other;
        EXPECT_FALSE(other.initWithImageData(pixels.data(), c.length, CCImage::kFmtRawData, c.width,
                                             c.height, 8))
            << c.name;
    }
}

}  // namespace
