#include <gtest/gtest.h>

#include <vector>

#include "engine/CCDirector.h"
#include "engine/textures/CCTextureCache.h"
#include "tests/engine/base_nodes/EngineTestSupport.h"
#include "tests/support/OffscreenGL.h"

namespace {

using testing_support::OffscreenGL;
using testing_support::Pixel;

// The key the director keeps the digits' texture under.
const char* const kDigitsKey = "cc_fps_images";

// The director's statistics drawn into the off-screen surface: a 64 x 64 design shown 1:1 with
// a flat projection, so the labels (scale 64 / 320) sit in the bottom-left corner.
class Statistics : public engine_test::DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        ASSERT_TRUE(attachView(64, 64));
        director->setProjection(engine::kCCDirectorProjection2D);
        glViewport(0, 0, 64, 64);
    }

    // The corner where the three labels are drawn, bottom row first.
    std::vector<Pixel> corner()
    {
        std::vector<Pixel> pixels;
        for (int y = 0; y < 14; ++y) {
            for (int x = 0; x < 12; ++x) {
                pixels.push_back(OffscreenGL::shared()->readPixel(x, y));
            }
        }
        return pixels;
    }

    static int litPixels(const std::vector<Pixel>& pixels)
    {
        int lit = 0;
        for (const Pixel& p : pixels) {
            lit += p.r > 128 ? 1 : 0;
        }
        return lit;
    }
};

TEST_F(Statistics, ShownOnlyWhileEnabled)
{
    director->setDisplayStats(false);
    engine::g_uNumberOfDraws = 7;
    frame();
    EXPECT_EQ(litPixels(corner()), 0);
    EXPECT_EQ(engine::g_uNumberOfDraws, 7u) << "the count is left alone while hidden";

    director->setDisplayStats(true);
    frame();
    const std::vector<Pixel> shown = corner();
    EXPECT_GT(litPixels(shown), 10) << "the digits are drawn";
    EXPECT_EQ(engine::g_uNumberOfDraws, 0u) << "the statistics reset the draw count";
    OffscreenGL::shared()->saveFrame("director_statistics");

    director->setDisplayStats(false);
    frame();
    EXPECT_EQ(litPixels(corner()), 0);
}

// Building the labels decodes their digits picture: a program that never shows the statistics
// must not pay for it before its first frame.
TEST_F(Statistics, BuiltOnlyWhenFirstShown)
{
    engine::CCTextureCache* textures = engine::CCTextureCache::sharedTextureCache();
    director->setDisplayStats(false);
    frame();
    EXPECT_EQ(textures->cachedTexture(kDigitsKey), nullptr) << "hidden labels are not built";
    director->setDisplayStats(true);
    frame();
    EXPECT_NE(textures->cachedTexture(kDigitsKey), nullptr);
}

TEST_F(Statistics, FiguresChangeTwiceASecond)
{
    director->setDisplayStats(true);
    frame(0.1);
    const std::vector<Pixel> before = corner();
    for (int i = 0; i < 3; ++i) {
        frame(0.1);
    }
    EXPECT_EQ(corner(), before) << "no update before half a second";
    frame(0.2);
    EXPECT_FLOAT_EQ(director->getFrameRate(), 5 / 0.6f);
    EXPECT_NE(corner(), before) << "the frame rate and draw count are shown anew";
}

TEST_F(Statistics, ANewDesignResolutionRebuildsTheLabels)
{
    director->setDisplayStats(true);
    frame();
    const int small = litPixels(corner());
    // Twice the height on the same surface: the labels double in scale, which the projection
    // halves again only vertically.
    view.designSize = engine::CCSize(64, 128);
    director->onDesignResolutionChanged();
    director->setProjection(engine::kCCDirectorProjection2D);
    glViewport(0, 0, 64, 64);
    frame();
    EXPECT_GT(litPixels(corner()), small) << "the labels were rebuilt at the new scale";
}

}  // namespace
