// Waiting for the renderer between draws (ccGLSetDrawsBetweenWaits) bounds what a software
// renderer holds; it must change no pixel and no count of draws.
#include <gtest/gtest.h>

#include <vector>

#include "engine/sprite_nodes/CCSprite.h"
#include "tests/engine/sprite_nodes/SpriteTestSupport.h"

namespace {

using engine::CCSprite;
using engine::CCTexture2D;
using sprite_test::Pixel;

const int kSprites = 40;

// A 4 x 4 translucent texture of one colour that differs with the number.
CCTexture2D* colourTexture(int number)
{
    const Pixel texel = {static_cast<unsigned char>(number * 37 % 256),
                         static_cast<unsigned char>(number * 91 % 256),
                         static_cast<unsigned char>(number * 53 % 256),
                         static_cast<unsigned char>(96 + number * 3)};
    const std::vector<Pixel> texels(16, texel);
    auto* texture = new CCTexture2D();
    texture->initWithData(texels.data(), engine::kCCTexture2DPixelFormat_RGBA8888, 4, 4,
                          engine::CCSize(4, 4));
    texture->autorelease();
    return texture;
}

size_t differingPixels(const std::vector<Pixel>& frame, const std::vector<Pixel>& reference)
{
    size_t differing = frame.size() == reference.size() ? 0 : frame.size() + reference.size();
    for (size_t i = 0; i < frame.size() && i < reference.size(); ++i) {
        differing += frame[i] == reference[i] ? 0 : 1;
    }
    return differing;
}

class DrawWaitTest : public sprite_test::SpriteTest {
protected:
    void TearDown() override
    {
        engine::ccGLSetDrawsBetweenWaits(0);
        SpriteTest::TearDown();
    }

    // Overlapping translucent sprites, each with a texture of its own, so that every draw changes
    // what the renderer holds; the frame they leave.
    std::vector<Pixel> drawScene(const std::vector<CCSprite*>& sprites)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        for (CCSprite* sprite : sprites) {
            sprite->visit();
        }
        return gl->readFrame();
    }
};

TEST_F(DrawWaitTest, WaitingBetweenDrawsChangesNoPixelAndNoCount)
{
    std::vector<CCSprite*> sprites;
    for (int i = 0; i < kSprites; ++i) {
        CCSprite* sprite = CCSprite::createWithTexture(colourTexture(i));
        sprite->setScaleX(4.0f + i % 7);
        sprite->setScaleY(3.0f + i % 5);
        sprite->setPosition(engine::CCPoint(8.0f + i * 1.3f, 10.0f + i % 9 * 4.0f));
        sprite->setRotation(i * 11.0f);
        sprites.push_back(sprite);
    }
    const unsigned int before = engine::g_uNumberOfDraws;
    const std::vector<Pixel> unbounded = drawScene(sprites);
    EXPECT_EQ(engine::g_uNumberOfDraws - before, static_cast<unsigned int>(kSprites));

    for (const unsigned int bound : {1u, 3u, 16u}) {
        SCOPED_TRACE(bound);
        engine::ccGLSetDrawsBetweenWaits(bound);
        const unsigned int start = engine::g_uNumberOfDraws;
        EXPECT_EQ(differingPixels(drawScene(sprites), unbounded), 0u);
        EXPECT_EQ(engine::g_uNumberOfDraws - start, static_cast<unsigned int>(kSprites));
    }
    size_t painted = 0;
    for (const Pixel& pixel : unbounded) {
        painted += pixel.a != 0 ? 1 : 0;
    }
    EXPECT_GT(painted, 1000u) << "the scene must cover enough of the frame to compare";
    saveFrameOnFailure("draw_wait_scene");
}

}  // namespace
