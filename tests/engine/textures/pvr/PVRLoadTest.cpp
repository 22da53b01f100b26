/*
 * Checks the path from a PVR file on disk to a GL texture, through CCTexture2D::initWithPVRFile
 * and the CCTexturePVR loader, on a shared off-screen GLES 2 context. Each test writes fixture
 * bytes into a temporary folder, loads them and checks size, format, mipmap state, minification
 * filter and the texels of level 0 read back through a frame buffer. SetUp refreshes the shared
 * configuration's GPU information and drains pending GL errors, so the no-error check in TearDown
 * covers only the test itself. TearDown also puts back the process-wide premultiplied-alpha
 * setting that one test changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CCConfiguration.h"
#include "engine/shaders/ccGLStateCache.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTexturePVR.h"
#include "tests/engine/support/zip_support/CompressionFixtures.h"
#include "tests/engine/textures/pvr/PVRFixtures.h"
#include "tests/support/OffscreenGL.h"
#include "tests/support/TempFolder.h"

using namespace pvr_fixtures;
using engine::CCConfiguration;
using engine::CCTexture2D;
using engine::CCTexturePVR;
using testing_support::OffscreenGL;

namespace {

// A CCZ container around the bytes: "CCZ!", zlib, version 2, the plain length big-endian.
Bytes cczContainer(const Bytes& plain)
{
    // Twelve fixed bytes: the four-letter tag, a zero 16-bit field, version 2 as a big-endian
    // 16-bit value and four zero bytes; the plain length comes next.
    Bytes file = {'C', 'C', 'Z', '!', 0, 0, 0, 2, 0, 0, 0, 0};
    const uint32_t length = static_cast<uint32_t>(plain.size());
    // Most significant byte first: the 148-byte chain file (52 header bytes plus 96 level bytes)
    // gives 0, 0, 0, 148.
    for (int shift = 24; shift >= 0; shift -= 8) {
        file.push_back(static_cast<unsigned char>(length >> shift));
    }
    const Bytes body = zip_fixtures::zlibBytes(plain);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

class PVRLoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        gl = OffscreenGL::shared();
        ASSERT_NE(gl, nullptr) << "no off-screen GLES 2 context";
        // Capability queries such as supportsNPOT and supportsPVRTC answer from this gathered
        // information, so it has to run before any load.
        CCConfiguration::sharedConfiguration()->gatherGPUInfo();
        // Earlier tests may have bound or deleted textures; invalidating the cache keeps the
        // engine from skipping a bind it believes was already made.
        engine::ccGLInvalidateStateCache();
        // glGetError hands back one queued flag per call, so it is called until it reports none.
        while (glGetError() != GL_NO_ERROR) {
        }
    }

    void TearDown() override
    {
        // The setting is process-wide; without this reset a later test would inherit whatever the
        // premultiplied-alpha test left behind.
        CCTexture2D::PVRImagesHavePremultipliedAlpha(false);
        engine::ccGLInvalidateStateCache();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    std::string write(const std::string& name, const Bytes& bytes)
    {
        return folder.write(name, std::string(bytes.begin(), bytes.end()));
    }

    // Level 0 of the texture as RGBA bytes, read through a frame buffer.
    Bytes readLevel0(GLuint name, int width, int height)
    {
        GLint previous = 0;
        // Saved so the caller's frame buffer binding is restored afterwards.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        // Attaching mipmap level 0 (the last argument) makes that level the source of the read.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
        Bytes pixels(static_cast<size_t>(width) * height * 4);
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER),
                  static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // Row 0 read at y = 0 is the texture's first uploaded row, so the bytes come back in file
        // order and compare directly with the fixture level.
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        glDeleteFramebuffers(1, &framebuffer);
        return pixels;
    }

    GLint minFilterOf(GLuint name)
    {
        // Binds through the engine's state cache so that later cached binds stay in step with GL.
        engine::ccGLBindTexture2D(name);
        GLint filter = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
        return filter;
    }

    // A texture made from the file, or null (the caller releases it).
    CCTexture2D* load(const std::string& path)
    {
        CCTexture2D* texture = new CCTexture2D();
        if (texture->initWithPVRFile(path.c_str())) {
            return texture;
        }
        // A failed init must leave no GL texture behind.
        EXPECT_EQ(texture->getName(), 0u);
        texture->release();
        return nullptr;
    }

    OffscreenGL* gl = nullptr;
    enginetest::TempFolder folder;
};

// 16 RGBA texels make the 64-byte 4x4 level; the chain adds 16 bytes each for the 2x2 and 1x1
// levels, 96 in all.
const Bytes kLevel0 = rgbaLevel(16, 0);
const Bytes kChain = concat({kLevel0, rgbaLevel(4, 1), rgbaLevel(4, 2)});

V2Header rgba4x4(uint32_t dataLength)
{
    V2Header header;
    header.dataLength = dataLength;
    return header;
}

TEST_F(PVRLoad, TextureAdoptsEveryLevelOfTheFile)
{
    CCTexture2D* texture = load(write("chain.pvr", pvrV2(rgba4x4(96), kChain)));
    ASSERT_NE(texture, nullptr);
    EXPECT_NE(texture->getName(), 0u);
    EXPECT_EQ(texture->getPixelsWide(), 4u);
    EXPECT_EQ(texture->getPixelsHigh(), 4u);
    EXPECT_FLOAT_EQ(texture->getContentSize().width, 4);
    EXPECT_FLOAT_EQ(texture->getMaxS(), 1);
    EXPECT_FLOAT_EQ(texture->getMaxT(), 1);
    EXPECT_EQ(texture->getPixelFormat(), engine::kCCTexture2DPixelFormat_RGBA8888);
    EXPECT_TRUE(texture->hasMipmaps());
    EXPECT_EQ(texture->getShaderProgram(), nullptr);
    // With more than one level the minification filter is mipmapped; the single-level test below
    // expects plain GL_LINEAR.
    EXPECT_EQ(minFilterOf(texture->getName()), GL_LINEAR_MIPMAP_NEAREST);
    EXPECT_EQ(readLevel0(texture->getName(), 4, 4), kLevel0);
    texture->release();
}

TEST_F(PVRLoad, OneLevelSamplesLinearlyWithoutMipmaps)
{
    CCTexture2D* texture = load(write("single.pvr", pvrV2(rgba4x4(64), kLevel0)));
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->hasMipmaps());
    EXPECT_EQ(minFilterOf(texture->getName()), GL_LINEAR);
    texture->release();
}

TEST_F(PVRLoad, VersionThreeWithMetadataAndMipmaps)
{
    V3Header header;
    header.mipmaps = 3;
    // The 20 metadata bytes sit between the header and the levels, so level 0 starts at byte 72.
    header.metadataLength = 20;
    CCTexture2D* texture = load(write("three.pvr", pvrV3(header, kChain)));
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->hasMipmaps());
    EXPECT_EQ(readLevel0(texture->getName(), 4, 4), kLevel0);
    texture->release();
}

TEST_F(PVRLoad, PremultipliedAlphaFollowsTheProcessSettingNotTheFile)
{
    V3Header flagged;
    // Flag value 2 marks the file as premultiplied; the loop shows the texture ignores it and
    // reports the process setting instead.
    flagged.flags = 2;
    const std::string path = write("flagged.pvr", pvrV3(flagged, kLevel0));
    for (bool setting : {false, true}) {
        CCTexture2D::PVRImagesHavePremultipliedAlpha(setting);
        CCTexture2D* texture = load(path);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->hasPremultipliedAlpha(), setting);
        texture->release();
    }
}

TEST_F(PVRLoad, CompressedContainersByNameInAnyCase)
{
    const Bytes file = pvrV2(rgba4x4(96), kChain);
    // The names differ only in letter case, so the container suffix has to match in any case.
    const std::vector<std::pair<std::string, Bytes>> wrapped = {
        {"wrapped.pvr.gz", zip_fixtures::gzipBytes(file)},
        {"WRAPPED.PVR.GZ", zip_fixtures::gzipBytes(file)},
        {"wrapped.pvr.ccz", cczContainer(file)},
        {"Wrapped.Pvr.CCZ", cczContainer(file)},
    };
    for (const auto& [name, bytes] : wrapped) {
        CCTexture2D* texture = load(write(name, bytes));
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_TRUE(texture->hasMipmaps()) << name;
        EXPECT_EQ(readLevel0(texture->getName(), 4, 4), kLevel0) << name;
        texture->release();
    }
}

TEST_F(PVRLoad, UnusableFilesAreRefused)
{
    V3Header pvrtc;
    pvrtc.pixelFormat = kV3PVRTC4RGBA;
    pvrtc.width = 8;
    pvrtc.height = 8;
    const Bytes good = pvrV2(rgba4x4(96), kChain);
    // "short.pvr" is one byte short of the 52-byte header; the truncated file holds 83 level
    // bytes, leaving 3 for the last 16-byte level; the oversized file has 524,288 bytes behind a
    // 262,144-byte level, so its refusal does not come from missing data; "plain-bytes" carries a
    // .ccz name over an uncompressed file.
    const std::vector<std::pair<std::string, Bytes>> refused = {
        {"short.pvr", Bytes(good.begin(), good.begin() + 51)},
        {"pvrtc.pvr", pvrV3(pvrtc, Bytes(32, 0))},
        {"plain-bytes.pvr.ccz", good},
        {"truncated-level.pvr", pvrV2(rgba4x4(96), Bytes(kChain.begin(), kChain.end() - 13))},
        {"oversized.pvr",
         [] {
             V3Header huge;
             huge.width = 1u << 16;
             huge.height = 1;
             return pvrV3(huge, Bytes(1u << 19, 0));
         }()},
    };
    // The PVRTC case is a refusal only on a GL that cannot decode PVRTC, so the test stops if that
    // does not hold.
    ASSERT_FALSE(CCConfiguration::sharedConfiguration()->supportsPVRTC())
        << "this GL decodes PVRTC; the refusal below assumes it does not";
    for (const auto& [name, bytes] : refused) {
        EXPECT_EQ(load(write(name, bytes)), nullptr) << name;
    }
    // Never written, so the file does not exist.
    EXPECT_EQ(load(folder / "missing.pvr"), nullptr);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(PVRLoad, LoaderDeletesItsTextureUnlessTheNameIsRetained)
{
    const std::string path = write("owned.pvr", pvrV2(rgba4x4(64), kLevel0));
    for (bool retain : {false, true}) {
        CCTexturePVR* loader = new CCTexturePVR();
        ASSERT_TRUE(loader->initWithContentsOfFile(path.c_str()));
        const GLuint name = loader->getName();
        ASSERT_NE(name, 0u);
        // After init the loader keeps each level's length but not its bytes.
        EXPECT_EQ(loader->getMipmap(0).address, nullptr) << "the file data is gone";
        EXPECT_EQ(loader->getMipmap(0).len, 64u);
        // With the name retained, the GL texture outlives the loader, so the test deletes it
        // itself.
        loader->setRetainName(retain);
        loader->release();
        EXPECT_EQ(glIsTexture(name) == GL_TRUE, retain);
        if (retain) {
            engine::ccGLDeleteTexture(name);
        }
    }
}

TEST_F(PVRLoad, NonPowerOfTwoVersionTwoNeedsTheCapability)
{
    // 6 x 4 RGBA texels make 96 bytes, and a width of 6 is not a power of two.
    V2Header odd = rgba4x4(6 * 4 * 4);
    odd.width = 6;
    const std::string path = write("odd.pvr", pvrV2(odd, rgbaLevel(24, 0)));
    // Purging drops the gathered GPU information, so NPOT support reads false until gatherGPUInfo
    // runs again below.
    CCConfiguration::purgeConfiguration();
    ASSERT_FALSE(CCConfiguration::sharedConfiguration()->supportsNPOT());
    EXPECT_EQ(load(path), nullptr);

    CCConfiguration::sharedConfiguration()->gatherGPUInfo();
    CCTexture2D* texture = load(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 6u);
    texture->release();
}

}  // namespace
