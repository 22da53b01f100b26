/*
 * Tests ccConvertImagePixels, which turns 8-bit RGBA or RGB image bytes into the byte layout of a
 * texture pixel format, and bitsPerPixelForFormat. Sixteen-bit results are compared as
 * native-order words. An empty result stands for a format that uploads the source bytes as they
 * are or takes no conversion.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/textures/CCTexture2D.h"

using namespace engine;

namespace {

using Bytes = std::vector<unsigned char>;

// Reads byte pairs as native-endian 16-bit words. An odd trailing byte is ignored.
std::vector<uint16_t> words(const Bytes& bytes)
{
    std::vector<uint16_t> result(bytes.size() / 2);
    std::memcpy(result.data(), bytes.data(), result.size() * 2);
    return result;
}

// Expected words worked out by hand from the bit layouts.
TEST(PixelConversion, SixteenBitFormatsKeepTheHighBits)
{
    const Bytes pixels = {
        0xFF, 0x80, 0x10, 0xFF,  // orange-ish
        0xFF, 0x00, 0xFF, 0xFF,  // magenta
        0xFF, 0x80, 0x10, 0x7F,  // alpha just below half
        0x08, 0x04, 0x08, 0x80,  // smallest non-zero step of each 5-bit field, alpha half
    };
    struct Case {
        const char* name;
        CCTexture2DPixelFormat format;
        std::vector<uint16_t> expected;
    };
    // Each channel keeps its top bits. Magenta in RGB565 puts 0xFF >> 3 = 31 at bit 11, green 0
    // and blue 31, giving 0xF81F. In RGB5A1 blue moves to bit 1 and alpha of at least 128 sets bit
    // 0, giving 0xF83F. An alpha of 0x7F clears that bit, so 0xFC05 becomes 0xFC04.
    const Case cases[] = {
        {"RGBA4444", kCCTexture2DPixelFormat_RGBA4444, {0xF81F, 0xF0FF, 0xF817, 0x0008}},
        {"RGB565", kCCTexture2DPixelFormat_RGB565, {0xFC02, 0xF81F, 0xFC02, 0x0821}},
        {"RGB5A1", kCCTexture2DPixelFormat_RGB5A1, {0xFC05, 0xF83F, 0xFC04, 0x0803}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(words(ccConvertImagePixels(pixels.data(), 4, true, c.format)), c.expected)
            << c.name;
    }
}

TEST(PixelConversion, ByteFormats)
{
    const Bytes pixels = {
        255, 255, 255, 255,  // white
        255, 0,   0,   128,  // red
        0,   255, 0,   7,    // green
        0,   0,   255, 0,    // blue
    };
    struct Case {
        const char* name;
        CCTexture2DPixelFormat format;
        Bytes expected;
    };
    // Luminance uses the weights 0.299, 0.587 and 0.114, rounded.
    const Case cases[] = {
        {"A8", kCCTexture2DPixelFormat_A8, {255, 128, 7, 0}},
        {"I8", kCCTexture2DPixelFormat_I8, {255, 76, 150, 29}},
        {"AI88", kCCTexture2DPixelFormat_AI88, {255, 255, 76, 128, 150, 7, 29, 0}},
        {"RGB888",
         kCCTexture2DPixelFormat_RGB888,
         {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255}},
        {"RGBA8888 uploads the image's own bytes", kCCTexture2DPixelFormat_RGBA8888, {}},
        {"compressed formats take nothing", kCCTexture2DPixelFormat_PVRTC4, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ccConvertImagePixels(pixels.data(), 4, true, c.format), c.expected) << c.name;
    }
}

TEST(PixelConversion, ImagesWithoutAlphaHaveThreeBytesPerPixel)
{
    const Bytes rgb = {0xFF, 0x00, 0xFF, 0x08, 0x04, 0x08};
    // Without alpha the source moves on three bytes per pixel, and 0x08, 0x04, 0x08 packs to
    // 0x0821. RGB888 from RGB bytes needs no conversion, so the result is empty.
    EXPECT_EQ(words(ccConvertImagePixels(rgb.data(), 2, false, kCCTexture2DPixelFormat_RGB565)),
              (std::vector<uint16_t>{0xF81F, 0x0821}));
    EXPECT_TRUE(ccConvertImagePixels(rgb.data(), 2, false, kCCTexture2DPixelFormat_RGB888).empty());
}

TEST(PixelConversion, BitsPerPixelPerFormat)
{
    const struct {
        int format;
        unsigned int bits;
    } cases[] = {{0, 32}, {1, 32}, {2, 16}, {3, 8}, {4, 8},           {5, 16},
                 {6, 16}, {7, 16}, {8, 4},  {9, 2}, {10, 0xFFFFFFFF}, {-1, 0xFFFFFFFF}};
    for (const auto& c : cases) {
        EXPECT_EQ(CCTexture2D::bitsPerPixelForFormat(static_cast<CCTexture2DPixelFormat>(c.format)),
                  c.bits)
            << c.format;
    }
}

}  // namespace
