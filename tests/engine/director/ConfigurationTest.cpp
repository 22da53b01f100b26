/*
 * Checks CCConfiguration, a shared store of values kept under text keys. The tests cover which
 * engine entries it starts with, how getCString, getBool and getNumber read stored CCString,
 * CCInteger, CCDouble and CCBool values or fall back to the caller's default, and how setObject
 * and purgeConfiguration change it. They also check how gatherGPUInfo fills the "gl." entries from
 * a live GLES 2 context. The fixture purges the shared instance before and after each test, so no
 * test sees values stored by another, and the GL tests require an off-screen context first.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <string>

#include "engine/CCConfiguration.h"
#include "engine/cocoa/CCAutoreleasePool.h"
#include "engine/cocoa/CCBool.h"
#include "engine/cocoa/CCDouble.h"
#include "engine/cocoa/CCInteger.h"
#include "engine/cocoa/CCString.h"
#include "tests/support/OffscreenGL.h"

using engine::CCBool;
using engine::CCConfiguration;
using engine::CCDouble;
using engine::CCInteger;
using engine::CCObject;
using engine::CCString;

namespace {

// Each test gets a configuration that only it has touched.
class Configuration : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Purging first drops whatever a previous test stored, so sharedConfiguration builds a
        // fresh instance that holds only its start-up entries.
        CCConfiguration::purgeConfiguration();
        conf = CCConfiguration::sharedConfiguration();
    }
    void TearDown() override
    {
        CCConfiguration::purgeConfiguration();
        engine::CCPoolManager::sharedPoolManager()->pop();
    }

    // This is the shared instance, which the fixture does not own. After purgeConfiguration the
    // tests ask sharedConfiguration again instead of reusing it.
    CCConfiguration* conf = nullptr;
};

TEST_F(Configuration, StartsWithTheEngineEntriesAndNoGPUInformation)
{
    EXPECT_STREQ(conf->getCString("engine.version", ""), engine::engineVersion());
    EXPECT_FALSE(conf->getBool("engine.compiled_with_profiler", true));
    EXPECT_TRUE(conf->getBool("engine.compiled_with_gl_state_cache", false));
    // Until gatherGPUInfo runs, the texture limit reads as zero, NPOT reads as unsupported, and no
    // "gl." text entries exist.
    EXPECT_EQ(conf->getMaxTextureSize(), 0);
    EXPECT_FALSE(conf->supportsNPOT());
    EXPECT_STREQ(conf->getCString("gl.vendor", "none"), "none");
}

TEST_F(Configuration, SettingsAreAbsentSoEveryQueryGivesItsDefault)
{
    EXPECT_EQ(conf->getNumber("engine.fps", 60), 60);
    EXPECT_FALSE(conf->getBool("engine.display_fps", false));
    EXPECT_STREQ(conf->getCString("engine.gl.projection", "3d"), "3d");
    EXPECT_STREQ(conf->getCString("engine.texture.pixel_format_for_png", "rgba8888"), "rgba8888");
    EXPECT_TRUE(conf->getBool("engine.texture.pvrv2_has_alpha_premultiplied", true));
}

// Each query reads the value types it understands and falls back to the default otherwise.
TEST_F(Configuration, TypedQueriesReadTheValueTypesTheyUnderstand)
{
    conf->setObject("text", CCString::create("2.5"));
    conf->setObject("false text", CCString::create("false"));
    conf->setObject("word", CCString::create("no"));
    conf->setObject("integer", CCInteger::create(42));
    conf->setObject("double", CCDouble::create(0.125));
    conf->setObject("flag", CCBool::create(true));

    // getCString answers only for CCString values. getBool reads a string's boolValue or a CCBool,
    // so "no" gives true. getNumber reads strings, CCInteger and CCDouble but not CCBool, which is
    // why "flag" gives -1.
    struct Case {
        const char* key;
        const char* text;
        bool flag;
        double number;
    };
    // Defaults passed: text "default", flag false, number -1.
    const Case cases[] = {
        {"text", "2.5", true, 2.5},
        {"false text", "false", false, 0},
        {"word", "no", true, 0},
        {"integer", "default", false, 42},
        {"double", "default", false, 0.125},
        {"flag", "default", true, -1},
        {"absent", "default", false, -1},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(conf->getCString(c.key, "default"), c.text) << c.key;
        EXPECT_EQ(conf->getBool(c.key, false), c.flag) << c.key;
        EXPECT_DOUBLE_EQ(conf->getNumber(c.key, -1), c.number) << c.key;
    }
}

TEST_F(Configuration, StoringUnderAKeyReplacesAndNullRemoves)
{
    conf->setObject("engine.fps", CCInteger::create(30));
    conf->setObject("engine.fps", CCInteger::create(24));
    EXPECT_EQ(conf->getNumber("engine.fps", 60), 24);
    // Storing null removes the key, so the following query falls back to the default of 60 again.
    conf->setObject("engine.fps", nullptr);
    EXPECT_EQ(conf->getNumber("engine.fps", 60), 60);
}

TEST_F(Configuration, PurgeForgetsEverythingStored)
{
    conf->setObject("engine.fps", CCInteger::create(30));
    CCConfiguration::purgeConfiguration();
    EXPECT_EQ(CCConfiguration::sharedConfiguration()->getNumber("engine.fps", 60), 60);
}

class ConfigurationGL : public Configuration {
protected:
    void SetUp() override
    {
        Configuration::SetUp();
        // A null context is a fatal failure in SetUp, so the test body and its GL calls never run.
        ASSERT_NE(testing_support::OffscreenGL::shared(), nullptr) << "no off-screen context";
    }
};

std::string glText(GLenum name)
{
    return reinterpret_cast<const char*>(glGetString(name));
}

bool hasExtension(const char* name)
{
    // This is a plain substring search, so "vertex_array_object" matches whatever prefix the
    // extension name carries.
    return glText(GL_EXTENSIONS).find(name) != std::string::npos;
}

TEST_F(ConfigurationGL, GathersTheImplementationsNamesAndLimitsWithoutAGLError)
{
    // Drains any errors left by earlier GL calls, so that the check after gatherGPUInfo sees only
    // errors raised by that call.
    while (glGetError() != GL_NO_ERROR) {
    }
    conf->gatherGPUInfo();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    EXPECT_EQ(conf->getCString("gl.vendor", ""), glText(GL_VENDOR));
    EXPECT_EQ(conf->getCString("gl.renderer", ""), glText(GL_RENDERER));
    EXPECT_EQ(conf->getCString("gl.version", ""), glText(GL_VERSION));

    GLint maxTextureSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    EXPECT_GT(maxTextureSize, 0);
    EXPECT_EQ(conf->getMaxTextureSize(), maxTextureSize);
    EXPECT_EQ(conf->getNumber("gl.max_texture_size", -1), maxTextureSize);
    // The limit is stored as a number rather than text, so getCString ignores it and returns the
    // default.
    EXPECT_STREQ(conf->getCString("gl.max_texture_size", "not text"), "not text");

    GLint maxUnits = 0;
    glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &maxUnits);
    EXPECT_EQ(conf->getNumber("gl.max_texture_units", -1), maxUnits);
}

TEST_F(ConfigurationGL, FlagsFollowTheExtensionString)
{
    conf->gatherGPUInfo();

    EXPECT_TRUE(conf->supportsNPOT());
    EXPECT_TRUE(conf->getBool("gl.supports_NPOT", false));
    struct Case {
        const char* key;
        const char* extension;
    };
    const Case cases[] = {
        {"gl.supports_PVRTC", "GL_IMG_texture_compression_pvrtc"},
        {"gl.supports_BGRA8888", "GL_IMG_texture_format_BGRA888"},
        {"gl.supports_discard_framebuffer", "GL_EXT_discard_framebuffer"},
        {"gl.supports_vertex_array_object", "vertex_array_object"},
    };
    for (const Case& c : cases) {
        // The default passed is the opposite of the expected answer, so a missing key can never
        // pass simply by matching the default.
        EXPECT_EQ(conf->getBool(c.key, !hasExtension(c.extension)), hasExtension(c.extension))
            << c.key;
    }
    EXPECT_TRUE(conf->supportsShareableVAO()) << "Mesa offers vertex array objects";
    EXPECT_FALSE(conf->supportsPVRTC()) << "Mesa has no PVRTC";
}

TEST_F(ConfigurationGL, MultisampleLimitIsZeroWhereTheExtensionIsMissing)
{
    conf->gatherGPUInfo();
    // When the extension is present the limit comes from the driver and has no fixed expected
    // value, so the test only checks the zero case.
    if (hasExtension("GL_APPLE_framebuffer_multisample")) {
        GTEST_SKIP() << "this GL has the multisample extension";
    }
    EXPECT_EQ(conf->getMaxSamplesAllowed(), 0);
    EXPECT_EQ(conf->getNumber("gl.max_samples_allowed", -1), 0);
}

}  // namespace
