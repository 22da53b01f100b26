/*
 * Uploads CCTexture2D objects into an off-screen GL context and reads the drawn pixels back to
 * check pixel formats, row alignment, texture properties and text textures. draw binds the texture
 * to a shader program built once and kept in s_program, and fills the surface with a full-screen
 * quad. sample picks the surface pixel at a texel's centre. The default alpha pixel format and the
 * image side limit are process-wide, so TearDown restores both after every test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/CCConfiguration.h"
#include "engine/platform/CCImage.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/shaders/ccGLStateCache.h"
#include "engine/textures/CCTexture2D.h"
#include "tests/support/OffscreenGL.h"

using namespace engine;
using testing_support::OffscreenGL;
using testing_support::Pixel;

namespace {

using Bytes = std::vector<unsigned char>;

// Draws the bound texture over the whole surface with nearest sampling: surface pixel (x, y)
// shows texel column x * wide / 64 of row y * high / 64, row 0 being the first row uploaded.
const char* kVertexShader = R"(
attribute vec4 a_position;
varying vec2 v_texCoord;
void main()
{
    gl_Position = a_position;
    v_texCoord = a_position.xy * 0.5 + 0.5;
}
)";

// Samples texture unit 0 at the coordinate the vertex shader derived, so the colour drawn is the
// texel as stored.
const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
void main()
{
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

class TextureUpload : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_gl = OffscreenGL::shared();
        ASSERT_NE(m_gl, nullptr) << "no off-screen GL context";
        // Fills in the configuration's GPU values, including the maximum texture size that one
        // test relies on.
        CCConfiguration::sharedConfiguration()->gatherGPUInfo();
        // The program is built on first use and reused by every later test in the process.
        if (!s_program) {
            s_program = testing_support::buildProgram(kVertexShader, kFragmentShader);
        }
        ASSERT_NE(s_program, 0u);
    }

    void TearDown() override
    {
        // Undoes any setDefaultAlphaPixelFormat and setMaxImageSide calls, since both outlast the
        // test.
        CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA8888);
        CCImage::setMaxImageSide(m_savedMaxSide);
    }

    // The texel shown at texel position (column, row) of a wide x high texture.
    Pixel sample(CCTexture2D* texture, int column, int row)
    {
        draw(texture);
        const int size = OffscreenGL::kDefaultWidth;
        const int wide = static_cast<int>(texture->getPixelsWide());
        const int high = static_cast<int>(texture->getPixelsHigh());
        // Aims at the texel's centre. On a 64-pixel surface with 2 texels across, column 0 maps to
        // x = 16 and column 1 to x = 48, well away from the texel edges.
        return m_gl->readPixel((2 * column + 1) * size / (2 * wide),
                               (2 * row + 1) * size / (2 * high));
    }

    void draw(CCTexture2D* texture)
    {
        // Nearest filtering keeps each surface pixel on a single texel. Blending is off so alpha
        // is written unchanged over the grey clear.
        texture->setAliasTexParameters();
        glDisable(GL_BLEND);
        glClearColor(0.5f, 0.5f, 0.5f, 0.5f);
        glClear(GL_COLOR_BUFFER_BIT);
        ccGLUseProgram(s_program);
        glUniform1i(glGetUniformLocation(s_program, "u_texture"), 0);
        ccGLBindTexture2D(texture->getName());
        static const GLfloat quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
        // The quad spans clip space from -1 to 1 as a four-vertex strip, so it covers the whole
        // surface.
        ccGLEnableVertexAttribs(1);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, quad);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }

    static CCImage* rawImage(const Bytes& rgba, int wide, int high)
    {
        // Raw RGBA data at 8 bits per component. The caller releases the image.
        auto* image = new CCImage();
        EXPECT_TRUE(image->initWithImageData(rgba.data(), static_cast<int>(rgba.size()),
                                             CCImage::kFmtRawData, wide, high, 8));
        return image;
    }

    OffscreenGL* m_gl = nullptr;
    // Captured at construction so TearDown can put the side limit back.
    unsigned int m_savedMaxSide = CCImage::getMaxImageSide();
    static GLuint s_program;
};

GLuint TextureUpload::s_program = 0;

void expectPixelNear(const Pixel& actual, const Pixel& expected, int tolerance,
                     const std::string& name)
{
    EXPECT_NEAR(actual.r, expected.r, tolerance) << name << " " << describe(actual);
    EXPECT_NEAR(actual.g, expected.g, tolerance) << name << " " << describe(actual);
    EXPECT_NEAR(actual.b, expected.b, tolerance) << name << " " << describe(actual);
    EXPECT_NEAR(actual.a, expected.a, tolerance) << name << " " << describe(actual);
}

unsigned char expand(unsigned int value, unsigned int bits)
{
    // Scales an n-bit value to 0..255 with rounding. A 4-bit value of 12 gives (12 * 255 + 7) / 15
    // = 204.
    return static_cast<unsigned char>((value * 255 + ((1u << bits) - 1) / 2) / ((1u << bits) - 1));
}

TEST_F(TextureUpload, ImagesUploadInTheDefaultAlphaFormatAndSampleBack)
{
    // 2 x 2, rows top first: each texel must come back in its own place.
    const Bytes rgba = {200, 100, 50, 255, 16, 32, 240, 128, 255, 255, 255, 0, 0, 130, 60, 255};
    struct Case {
        const char* name;
        CCTexture2DPixelFormat format;
        Pixel (*expected)(const unsigned char*);
        int tolerance;
    };
    // Each case computes, from the source texel, what the GPU should return. Reduced formats allow
    // one step of difference from the rounded expansion.
    const Case cases[] = {
        {"RGBA8888", kCCTexture2DPixelFormat_RGBA8888,
         [](const unsigned char* p) {
             return Pixel{p[0], p[1], p[2], p[3]};
         },
         0},
        {"RGBA4444", kCCTexture2DPixelFormat_RGBA4444,
         [](const unsigned char* p) {
             return Pixel{expand(p[0] >> 4, 4), expand(p[1] >> 4, 4), expand(p[2] >> 4, 4),
                          expand(p[3] >> 4, 4)};
         },
         1},
        {"RGB5A1", kCCTexture2DPixelFormat_RGB5A1,
         [](const unsigned char* p) {
             // A single alpha bit means 128 and above reads back as 255, and anything lower as 0.
             return Pixel{expand(p[0] >> 3, 5), expand(p[1] >> 3, 5), expand(p[2] >> 3, 5),
                          static_cast<unsigned char>(p[3] >= 128 ? 255 : 0)};
         },
         1},
        {"RGB565", kCCTexture2DPixelFormat_RGB565,
         [](const unsigned char* p) {
             return Pixel{expand(p[0] >> 3, 5), expand(p[1] >> 2, 6), expand(p[2] >> 3, 5), 255};
         },
         1},
        {"RGB888", kCCTexture2DPixelFormat_RGB888,
         [](const unsigned char* p) {
             return Pixel{p[0], p[1], p[2], 255};
         },
         0},
        {"A8", kCCTexture2DPixelFormat_A8,
         [](const unsigned char* p) {
             // Alpha-only textures read back with zero colour channels.
             return Pixel{0, 0, 0, p[3]};
         },
         0},
        {"I8", kCCTexture2DPixelFormat_I8,
         [](const unsigned char* p) {
             // Rounded integer luminance. The texel 200, 100, 50 gives (59800 + 58700 + 5700 +
             // 500) / 1000 = 124.
             const auto l =
                 static_cast<unsigned char>((299 * p[0] + 587 * p[1] + 114 * p[2] + 500) / 1000);
             return Pixel{l, l, l, 255};
         },
         0},
        {"AI88", kCCTexture2DPixelFormat_AI88,
         [](const unsigned char* p) {
             const auto l =
                 static_cast<unsigned char>((299 * p[0] + 587 * p[1] + 114 * p[2] + 500) / 1000);
             return Pixel{l, l, l, p[3]};
         },
         0},
    };
    for (const Case& c : cases) {
        // initWithImage converts the image into the current default alpha format, which the
        // texture must then report.
        CCTexture2D::setDefaultAlphaPixelFormat(c.format);
        CCImage* image = rawImage(rgba, 2, 2);
        auto* texture = new CCTexture2D();
        ASSERT_TRUE(texture->initWithImage(image)) << c.name;
        EXPECT_EQ(texture->getPixelFormat(), c.format);
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 2; ++column) {
                // Texel (column, row) starts at byte 4 * (2 * row + column). For example, (1, 0)
                // is the second texel: 16, 32, 240, 128.
                expectPixelNear(sample(texture, column, row),
                                c.expected(rgba.data() + 4 * (2 * row + column)), c.tolerance,
                                std::string(c.name) + " texel " + std::to_string(column) + "," +
                                    std::to_string(row));
            }
        }
        texture->release();
        image->release();
    }
}

TEST_F(TextureUpload, RowsOfAnyLengthUploadWithTheRightAlignment)
{
    struct Case {
        const char* name;
        CCTexture2DPixelFormat format;
        unsigned int wide;
        GLint alignment;
    };
    // The expected alignment is the largest of 8, 4, 2 and 1 that divides the row length in bytes:
    // 8 for 8 bytes, 4 for 4, 2 for 6, and 1 for 9 and for 5.
    const Case cases[] = {
        {"RGB888, 3 wide: 9 bytes a row", kCCTexture2DPixelFormat_RGB888, 3, 1},
        {"RGBA8888, 2 wide: 8 bytes a row", kCCTexture2DPixelFormat_RGBA8888, 2, 8},
        {"RGB565, 3 wide: 6 bytes a row", kCCTexture2DPixelFormat_RGB565, 3, 2},
        {"RGBA8888, 1 wide: 4 bytes a row", kCCTexture2DPixelFormat_RGBA8888, 1, 4},
        {"A8, 5 wide", kCCTexture2DPixelFormat_A8, 5, 1},
    };
    for (const Case& c : cases) {
        // RGB888 data takes 3 bytes a pixel here, so its size is not derived from
        // bitsPerPixelForFormat.
        const unsigned int bytesPerPixel = c.format == kCCTexture2DPixelFormat_RGB888
                                               ? 3
                                               : CCTexture2D::bitsPerPixelForFormat(c.format) / 8;
        Bytes data(c.wide * 2 * bytesPerPixel);
        for (size_t i = 0; i < data.size(); ++i) {
            // Bytes step by 20 and wrap past 255, so neighbouring bytes differ and a shifted row
            // would read different values.
            data[i] = static_cast<unsigned char>(40 + 20 * i);
        }
        auto* texture = new CCTexture2D();
        ASSERT_TRUE(texture->initWithData(data.data(), c.format, c.wide, 2, CCSize(c.wide, 2)));
        GLint alignment = 0;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        EXPECT_EQ(alignment, c.alignment) << c.name;
        if (c.format == kCCTexture2DPixelFormat_RGB888) {
            // The second row starts right after the first: a padded upload would shift it.
            const unsigned char* second = data.data() + c.wide * 3;
            expectPixelNear(sample(texture, 0, 1), Pixel{second[0], second[1], second[2], 255}, 0,
                            c.name);
        }
        texture->release();
    }
}

TEST_F(TextureUpload, PropertiesFollowTheImage)
{
    // 100 x 50 is not a power of two, yet the texture keeps those exact sizes, so maxS and maxT
    // are 1.
    Bytes rgba(100 * 50 * 4, 90);
    CCImage* image = rawImage(rgba, 100, 50);
    auto* texture = new CCTexture2D();
    ASSERT_TRUE(texture->initWithImage(image));
    EXPECT_EQ(texture->getPixelsWide(), 100u);
    EXPECT_EQ(texture->getPixelsHigh(), 50u);
    EXPECT_FLOAT_EQ(texture->getMaxS(), 1);
    EXPECT_FLOAT_EQ(texture->getMaxT(), 1);
    EXPECT_FLOAT_EQ(texture->getContentSizeInPixels().width, 100);
    EXPECT_FLOAT_EQ(texture->getContentSizeInPixels().height, 50);
    EXPECT_FLOAT_EQ(texture->getContentSize().width, 100);
    EXPECT_FALSE(texture->hasPremultipliedAlpha()) << "raw pixels keep the image's flag";
    EXPECT_FALSE(texture->hasMipmaps());
    EXPECT_NE(texture->getName(), 0u);
    EXPECT_EQ(texture->getShaderProgram(),
              CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTexture));
    EXPECT_EQ(texture->bitsPerPixelForFormat(), 32u);

    const GLuint name = texture->getName();
    EXPECT_TRUE(glIsTexture(name));
    texture->release();
    // Releasing the last reference is expected to delete the GL texture as well.
    EXPECT_FALSE(glIsTexture(name)) << "the GL texture goes with its object";
    image->release();

    auto* partial = new CCTexture2D();
    const Bytes data(4 * 4 * 4, 0);
    // A 3 x 2 content area in a 4 x 4 texture gives maxS 3 / 4 = 0.75 and maxT 2 / 4 = 0.5.
    partial->initWithData(data.data(), kCCTexture2DPixelFormat_RGBA8888, 4, 4, CCSize(3, 2));
    EXPECT_FLOAT_EQ(partial->getMaxS(), 0.75f);
    EXPECT_FLOAT_EQ(partial->getMaxT(), 0.5f);
    partial->release();
}

TEST_F(TextureUpload, DecodedPremultipliedImagesMarkTheTexture)
{
    // Text bitmaps come premultiplied.
    auto* image = new CCImage();
    ASSERT_TRUE(image->initWithStringShadowStroke("A", 0, 0, CCImage::kAlignCenter, "", 16));
    auto* texture = new CCTexture2D();
    ASSERT_TRUE(texture->initWithImage(image));
    // The texture takes its premultiplied flag from the image, the opposite of the raw-data case.
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    texture->release();
    image->release();
}

TEST_F(TextureUpload, ImagesLargerThanTheMaximumTextureSizeAreRefused)
{
    const int maxSize = CCConfiguration::sharedConfiguration()->getMaxTextureSize();
    ASSERT_GT(maxSize, 0);
    // Lifts the image side limit so an image one texel wider than the maximum can still be built.
    // The refusal must then come from the texture.
    CCImage::setMaxImageSide(65535);
    for (int wide : {maxSize, maxSize + 1}) {
        Bytes rgba(static_cast<size_t>(wide) * 4, 200);
        CCImage* image = rawImage(rgba, wide, 1);
        auto* texture = new CCTexture2D();
        EXPECT_EQ(texture->initWithImage(image), wide == maxSize) << wide;
        // A refused upload leaves the name at 0.
        EXPECT_EQ(texture->getName() != 0, wide == maxSize) << "no GL texture for a refusal";
        texture->release();
        image->release();
    }
    auto* texture = new CCTexture2D();
    // A null image is refused too.
    EXPECT_FALSE(texture->initWithImage(nullptr));
    texture->release();
}

TEST_F(TextureUpload, AliasParametersSwitchToNearest)
{
    const Bytes data(4, 255);
    auto* texture = new CCTexture2D();
    texture->initWithData(data.data(), kCCTexture2DPixelFormat_RGBA8888, 1, 1, CCSize(1, 1));
    GLint minFilter = 0;
    GLint magFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    EXPECT_EQ(minFilter, GL_LINEAR);
    texture->setAliasTexParameters();
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    EXPECT_EQ(minFilter, GL_NEAREST);
    EXPECT_EQ(magFilter, GL_NEAREST);
    texture->release();
}

TEST_F(TextureUpload, TextTexturesFollowTheFontDefinition)
{
    _ccFontDefinition definition;
    definition.m_fontName = "Helvetica";
    definition.m_fontSize = 18;
    // With fixed dimensions, the texture takes exactly 120 x 40 pixels.
    definition.m_dimensions = CCSize(120, 40);
    definition.m_alignment = kCCTextAlignmentLeft;
    auto* texture = new CCTexture2D();
    ASSERT_TRUE(texture->initWithString("Gold", &definition));
    EXPECT_EQ(texture->getPixelsWide(), 120u);
    EXPECT_EQ(texture->getPixelsHigh(), 40u);
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    texture->release();

    // An alignment value cast from a plain integer, which the texture refuses without creating a
    // GL texture.
    definition.m_vertAlignment = static_cast<CCVerticalTextAlignment>(3);
    auto* refused = new CCTexture2D();
    EXPECT_FALSE(refused->initWithString("Gold", &definition));
    EXPECT_EQ(refused->getName(), 0u);
    refused->release();
}

TEST_F(TextureUpload, TextAlignmentReachesTheBitmap)
{
    struct Case {
        CCTextAlignment horizontal;
        CCVerticalTextAlignment vertical;
        CCImage::ETextAlign expected;
    };
    const Case cases[] = {
        {kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop, CCImage::kAlignTopLeft},
        {kCCTextAlignmentCenter, kCCVerticalTextAlignmentCenter, CCImage::kAlignCenter},
        {kCCTextAlignmentRight, kCCVerticalTextAlignmentBottom, CCImage::kAlignBottomRight},
    };
    for (const Case& c : cases) {
        _ccFontDefinition definition;
        definition.m_fontSize = 14;
        definition.m_dimensions = CCSize(64, 64);
        definition.m_alignment = c.horizontal;
        definition.m_vertAlignment = c.vertical;
        definition.m_fontFillColor = ccColor3B{255, 0, 0};
        auto* texture = new CCTexture2D();
        ASSERT_TRUE(texture->initWithString("ab", &definition));

        CCImage reference;
        // Renders the same text into a bitmap with the alignment that the definition should map
        // to.
        ASSERT_TRUE(
            reference.initWithStringShadowStroke("ab", 64, 64, c.expected, "", 14, 1, 0, 0));
        // The 64 x 64 texture fills the 64 x 64 surface texel for pixel.
        draw(texture);
        const std::vector<Pixel> frame = m_gl->readFrame();
        int mismatches = 0;
        for (int i = 0; i < 64 * 64; ++i) {
            // Compares alpha only, pixel by pixel against the reference bitmap, so any shift in
            // placement shows up as mismatches.
            mismatches += frame[i].a != reference.getData()[4 * i + 3];
        }
        EXPECT_EQ(mismatches, 0) << std::hex << c.expected;
        texture->release();
    }
}

TEST(TextureState, ProcessWideFlags)
{
    // These defaults are process-wide. The test expects RGBA8888 at the start and puts each value
    // it changes back.
    EXPECT_EQ(CCTexture2D::defaultAlphaPixelFormat(), kCCTexture2DPixelFormat_RGBA8888);
    CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGB565);
    EXPECT_EQ(CCTexture2D::defaultAlphaPixelFormat(), kCCTexture2DPixelFormat_RGB565);
    CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA8888);
    EXPECT_FALSE(PVRHaveAlphaPremultiplied_);
    CCTexture2D::PVRImagesHavePremultipliedAlpha(true);
    EXPECT_TRUE(PVRHaveAlphaPremultiplied_);
    CCTexture2D::PVRImagesHavePremultipliedAlpha(false);
    CCTexture2D texture;
    // Loading fails for this name and leaves the texture without a GL name.
    EXPECT_FALSE(texture.initWithETCFile("anything.pkm"));
    EXPECT_EQ(texture.getName(), 0u);
}

}  // namespace
