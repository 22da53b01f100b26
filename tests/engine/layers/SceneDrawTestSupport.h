#ifndef TESTS_ENGINE_LAYERS_SCENEDRAWTESTSUPPORT_H
#define TESTS_ENGINE_LAYERS_SCENEDRAWTESTSUPPORT_H

// Drawing through the director: a running scene over the whole 64 x 64 off-screen surface with
// the orthographic projection, so that one design point is one pixel and (0, 0) is the
// bottom-left pixel. The frame clears to opaque black.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/CCDirector.h"
#include "engine/layers_scenes_transitions_nodes/CCScene.h"
#include "engine/shaders/ccGLStateCache.h"
#include "engine/textures/CCTexture2D.h"
#include "tests/engine/base_nodes/EngineTestSupport.h"
#include "tests/support/OffscreenGL.h"

namespace engine_draw_test {

using testing_support::OffscreenGL;
using testing_support::Pixel;

inline bool near(const Pixel& actual, const Pixel& expected, int tolerance = 2)
{
    return std::abs(actual.r - expected.r) <= tolerance &&
           std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance &&
           std::abs(actual.a - expected.a) <= tolerance;
}

#define EXPECT_PIXEL_AT(x, y, expected)                                                            \
    do {                                                                                           \
        const testing_support::Pixel actualPixel_ = gl->readPixel((x), (y));                       \
        EXPECT_TRUE(::engine_draw_test::near(actualPixel_, (expected)))                            \
            << "at (" << (x) << ", " << (y) << ") got " << testing_support::describe(actualPixel_) \
            << ", expected " << testing_support::describe(expected);                               \
    } while (0)

// An autoreleased RGBA texture of the given texels, row by row from the image's top row as
// sprites show it, sampled without smoothing.
inline engine::CCTexture2D* makeTexture(const std::vector<Pixel>& texels, int width, int height)
{
    auto* texture = new engine::CCTexture2D();
    texture->initWithData(texels.data(), engine::kCCTexture2DPixelFormat_RGBA8888,
                          static_cast<unsigned int>(width), static_cast<unsigned int>(height),
                          engine::CCSize(static_cast<float>(width), static_cast<float>(height)));
    texture->setAliasTexParameters();
    texture->autorelease();
    return texture;
}

class SceneDrawTest : public engine_test::DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        gl = OffscreenGL::shared();
        ASSERT_NE(gl, nullptr) << "no off-screen GLES 2 context";
        engine::ccGLInvalidateStateCache();
        ASSERT_TRUE(attachView(static_cast<float>(gl->width()), static_cast<float>(gl->height())));
        director->setProjection(engine::kCCDirectorProjection2D);
        scene = engine::CCScene::create();
        director->runWithScene(scene);
    }

    void TearDown() override
    {
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        DirectorTest::TearDown();
        engine::ccGLInvalidateStateCache();
    }

    // Draws one frame and keeps it as a PNG for a person to look at.
    void drawAndSave(const std::string& name)
    {
        frame();
        gl->saveFrame(name);
    }

    static constexpr Pixel kBlack = {0, 0, 0, 255};

    OffscreenGL* gl = nullptr;
    engine::CCScene* scene = nullptr;
};

}  // namespace engine_draw_test

#endif  // TESTS_ENGINE_LAYERS_SCENEDRAWTESTSUPPORT_H
