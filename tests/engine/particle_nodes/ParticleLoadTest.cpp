/*
 * Loads particle effects from property lists written into the fixture's temporary folder and
 * checks what the resulting quad systems hold. Each test starts from basicEffect(), changes keys
 * with the local with() helper, and hands the map to load(), which writes effects/effect.plist and
 * calls CCParticleSystemQuad::create on that path. The tests cover which keys are read in each
 * emitter mode, which lists make create return null, how an effect that cannot be made is logged
 * once as missing content, and how embedded or file textures and their alpha choose the blend
 * function.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "engine/support/CCMissingAssets.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureCache.h"
#include "tests/engine/particle_nodes/ParticleTestSupport.h"
#include "tests/engine/support/zip_support/CompressionFixtures.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace particle_fixtures;
using particle_test::ParticleTest;

namespace {

using Keys = std::map<std::string, std::string>;

// Takes the base by value so the caller's map is untouched; every key in changes overwrites the
// same key or is added. Example: base {a=1, b=2} with {a=9, c=3} gives {a=9, b=2, c=3}.
Keys with(Keys keys, const Keys& changes)
{
    for (const auto& [key, value] : changes) {
        keys[key] = value;
    }
    return keys;
}

// RGBA bytes for every pixel of the generated test PNGs; the last byte is the alpha.
const unsigned char kOrange[4] = {255, 128, 0, 255};

using ParticleLoad = ParticleTest;

TEST_F(ParticleLoad, ReadsTheKeysOfTheList)
{
    // Mixes keys of both emitter modes on the base list, which the expectations below show is in
    // gravity mode, so maxRadius must be dropped while the gravity keys are kept.
    CCParticleSystemQuad* system = load(with(basicEffect(), {{"sourcePositionx", "12"},
                                                             {"sourcePositiony", "-3"},
                                                             {"sourcePositionVariancex", "5"},
                                                             {"angle", "90"},
                                                             {"gravityy", "-40"},
                                                             {"rotationIsDir", "true"},
                                                             {"maxRadius", "99"}}));
    ASSERT_NE(system, nullptr);
    // Count and rate come from basicEffect itself, since none of the changed keys touch them.
    EXPECT_EQ(system->getTotalParticles(), 100u);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 50);
    EXPECT_FLOAT_EQ(system->getPosition().x, 12) << "the source position moves the node";
    EXPECT_FLOAT_EQ(system->getPosition().y, -3);
    // The source position is moved onto the node, so the emitter's own source point stays at the
    // origin while the variance key still lands in posVar.
    EXPECT_FLOAT_EQ(system->getSourcePosition().x, 0);
    EXPECT_FLOAT_EQ(system->getPosVar().x, 5);
    EXPECT_FLOAT_EQ(system->getAngle(), 90);
    EXPECT_FLOAT_EQ(system->getGravity().y, -40);
    EXPECT_TRUE(system->getRotationIsDir());
    EXPECT_FLOAT_EQ(system->getStartRadius(), 0) << "radius keys are read only in radius mode";
    // The end size read from the base list is the same-as-start sentinel, not a real size.
    EXPECT_FLOAT_EQ(system->getEndSize(), kCCParticleSizeSameAsStart);
    // The base list names no texture, and that still loads, only with a null texture.
    EXPECT_EQ(system->getTexture(), nullptr);
    EXPECT_TRUE(system->isActive());

    // emitterType 1 switches to radius mode, so now the radius keys are read and speed is ignored.
    CCParticleSystemQuad* radial = load(with(basicEffect(), {{"emitterType", "1"},
                                                             {"maxRadius", "40"},
                                                             {"minRadius", "-1"},
                                                             {"rotatePerSecond", "90"},
                                                             {"speed", "77"}}));
    ASSERT_NE(radial, nullptr);
    EXPECT_EQ(radial->getEmitterMode(), kCCParticleEmitterRadius);
    EXPECT_FLOAT_EQ(radial->getStartRadius(), 40);
    // minRadius becomes the end radius; the value given here comes back as the same-as-start
    // sentinel.
    EXPECT_FLOAT_EQ(radial->getEndRadius(), kCCParticleRadiusSameAsStart);
    EXPECT_FLOAT_EQ(radial->getRotatePerSecond(), 90);
    EXPECT_FLOAT_EQ(radial->getSpeed(), 0) << "gravity keys are read only in gravity mode";
}

TEST_F(ParticleLoad, UnusableListsGiveNoSystem)
{
    // A file that exists but is plain text, so the parse fails rather than the lookup.
    const std::string notAList =
        folder.write("effects/broken.plist", "this is not a property list");
    EXPECT_EQ(CCParticleSystemQuad::create(notAList.c_str()), nullptr);
    // A path with no file behind it.
    EXPECT_EQ(CCParticleSystemQuad::create((folder / "missing.plist").c_str()), nullptr);

    // Each list differs from the base by one key: an emitter type outside the two modes, a count
    // one above 16384 or below zero, image data that is not valid base64, base64 whose bytes are
    // not packed in a form the loader unpacks, and packed bytes that unpack to no image.
    const std::vector<Keys> refused = {
        with(basicEffect(), {{"emitterType", "2"}}),
        with(basicEffect(), {{"maxParticles", "16385"}}),
        with(basicEffect(), {{"maxParticles", "-5"}}),
        with(basicEffect(), {{"textureImageData", "!!!not base64!!!"}}),
        with(basicEffect(), {{"textureImageData", base64({1, 2, 3, 4, 5, 6})}}),
        with(basicEffect(), {{"textureImageData", base64(zip_fixtures::gzipBytes({1, 2, 3}))}}),
    };
    for (const Keys& keys : refused) {
        EXPECT_EQ(load(keys), nullptr);
    }
    // 16384 quads of 4 vertices need vertex numbers 0 to 65535, the full range of the GLushort
    // indices, so one more particle is refused.
    EXPECT_NE(load(with(basicEffect(), {{"maxParticles", "16384"}})), nullptr)
        << "the largest count 16-bit indices can draw";
}

// An effect the game names and cannot make shows nothing where it belongs: it is reported as
// missing content once, with the place that asked for it, whatever kept it from being made.
TEST_F(ParticleLoad, AnEffectThatCannotBeMadeIsReportedAsMissing)
{
    struct Case {
        const char* name;
        std::string file;
    };
    const Case cases[] = {
        {"absent", folder / "effects/absent.plist"},
        {"not a list", folder.write("effects/broken.plist", "this is not a property list")},
        {"refused", writeList("refused.plist", with(basicEffect(), {{"emitterType", "2"}}))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the record of assets already reported, so an earlier test or case cannot suppress
        // this case's one report.
        ccForgetReportedMissingAssets();
        LogCapture log;
        // The line of the first create call, which the message must name as the asker; this line
        // and the call below it must stay adjacent.
        const int line = __LINE__ + 1;
        EXPECT_EQ(CCParticleSystemQuad::create(c.file.c_str()), nullptr);
        // The second request for the same file must add no second log line.
        EXPECT_EQ(CCParticleSystemQuad::create(c.file.c_str()), nullptr);
        ASSERT_EQ(log.lines().size(), 1u) << "once per effect";
        // The message quotes the full path and names this test file and line as the place that
        // asked.
        EXPECT_NE(log.lines()[0].find("missing particle effect \"" + c.file +
                                      "\", asked by ParticleLoadTest.cpp:" + std::to_string(line)),
                  std::string::npos)
            << log.lines()[0];
    }
    // A clean record and a fresh capture before a successful load, so any line logged here would
    // come from that load.
    ccForgetReportedMissingAssets();
    LogCapture log;
    EXPECT_NE(load(basicEffect()), nullptr);
    EXPECT_TRUE(log.lines().empty()) << "an effect that is made is not missing";
}

TEST_F(ParticleLoad, ZeroLifeEmitsNothing)
{
    // A lifespan of 0 makes the derived emission rate 0, so nothing is emitted however long the
    // system runs.
    CCParticleSystemQuad* system = load(with(basicEffect(), {{"particleLifespan", "0"}}));
    ASSERT_NE(system, nullptr);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 0);
    // Half a second of frames at 60 per second, enough that any emission at all would leave a live
    // particle.
    for (int i = 0; i < 30; ++i) {
        system->update(1.0f / 60);
    }
    EXPECT_EQ(system->getParticleCount(), 0u);
}

TEST_F(ParticleLoad, EmbeddedImageBecomesTheTexture)
{
    // An 8 by 4 image so the width and height checks can tell it from other textures.
    const Bytes png = solidPng(8, 4, kOrange);
    // The same image is tried gzip-packed and zlib-packed; both forms must decode.
    for (const Bytes& packed : {zip_fixtures::gzipBytes(png), zip_fixtures::zlibBytes(png)}) {
        // Empties the shared cache so a texture from the previous pass cannot satisfy the lookup.
        CCTextureCache::sharedTextureCache()->removeAllTextures();
        CCParticleSystemQuad* system =
            load(with(basicEffect(), {{"textureFileName", "missing_spark.png"},
                                      {"textureImageData", base64(packed)}}));
        ASSERT_NE(system, nullptr);
        ASSERT_NE(system->getTexture(), nullptr);
        EXPECT_EQ(system->getTexture()->getPixelsWide(), 8u);
        EXPECT_EQ(system->getTexture()->getPixelsHigh(), 4u);
        // Cached under the name resolved in the list's folder.
        const std::string key = folder / "effects/missing_spark.png";
        EXPECT_EQ(CCTextureCache::sharedTextureCache()->textureForKey(key.c_str()),
                  system->getTexture());
    }
}

TEST_F(ParticleLoad, TextureFileIsLookedForInTheListsFolder)
{
    const Bytes png = solidPng(2, 2, kOrange);
    // The image is placed next to the list, in effects/.
    folder.write("effects/spark.png", std::string(png.begin(), png.end()));
    // Both a bare name and one with a directory part must find effects/spark.png, so the folder of
    // the list is searched by the file's base name.
    for (const char* named : {"spark.png", "particles/spark.png"}) {
        CCParticleSystemQuad* system = load(with(basicEffect(), {{"textureFileName", named}}));
        ASSERT_NE(system, nullptr) << named;
        ASSERT_NE(system->getTexture(), nullptr) << named;
        EXPECT_EQ(system->getTexture()->getPixelsWide(), 2u) << named;
    }
}

TEST_F(ParticleLoad, BlendingFollowsTheTexturesAlpha)
{
    CCParticleSystemQuad* system = load(basicEffect());
    ASSERT_NE(system, nullptr);
    // A texture without premultiplied alpha gives the ordinary source-alpha blend and no opacity
    // scaling of the colours.
    CCTexture2D* plain = whiteTexture(4);
    system->setTexture(plain);
    EXPECT_EQ(system->getBlendFunc().src, static_cast<GLenum>(GL_SRC_ALPHA));
    EXPECT_EQ(system->getBlendFunc().dst, static_cast<GLenum>(GL_ONE_MINUS_SRC_ALPHA));
    EXPECT_FALSE(system->getOpacityModifyRGB());

    // Turning additive blending off again must bring the source factor back to source alpha.
    system->setBlendAdditive(true);
    EXPECT_TRUE(system->isBlendAdditive());
    system->setBlendAdditive(false);
    EXPECT_EQ(system->getBlendFunc().src, static_cast<GLenum>(GL_SRC_ALPHA));
    // Gives back the reference that whiteTexture handed to the test.
    plain->release();

    // A PNG with alpha comes premultiplied from the decoder: opacity then scales the colours.
    const Bytes png = solidPng(2, 2, kOrange);
    folder.write("effects/spark.png", std::string(png.begin(), png.end()));
    CCParticleSystemQuad* decoded = load(with(basicEffect(), {{"textureFileName", "spark.png"}}));
    ASSERT_NE(decoded, nullptr);
    ASSERT_NE(decoded->getTexture(), nullptr);
    // Reads the flag from the decoded texture instead of assuming it, so the test holds whether or
    // not the decoder premultiplies; premultiplied means GL_ONE as source factor.
    const bool premultiplied = decoded->getTexture()->hasPremultipliedAlpha();
    EXPECT_EQ(decoded->getOpacityModifyRGB(), premultiplied);
    EXPECT_EQ(decoded->getBlendFunc().src,
              static_cast<GLenum>(premultiplied ? GL_ONE : GL_SRC_ALPHA));
}

TEST_F(ParticleLoad, ListWithoutTextureLoadsAndDrawsNothing)
{
    // basicEffect names no texture, so this system has particles but nothing to draw them with.
    CCParticleSystemQuad* system = load(basicEffect());
    ASSERT_NE(system, nullptr);
    for (int i = 0; i < 10; ++i) {
        system->update(0.1f);
    }
    // One second of updates leaves live particles, so an absent draw call cannot be put down to an
    // empty system.
    EXPECT_GT(system->getParticleCount(), 0u);
    // g_uNumberOfDraws counts draw calls; comparing before and after draw() shows whether the
    // system issued one.
    const unsigned int draws = g_uNumberOfDraws;
    system->draw();
    EXPECT_EQ(g_uNumberOfDraws, draws);
}

}  // namespace
