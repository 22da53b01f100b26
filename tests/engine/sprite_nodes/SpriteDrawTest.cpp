/*
 * Draws sprites into the shared off-screen frame and reads single pixels back to check what
 * reached the screen. Most tests use a 4 x 4 texture of four coloured quadrants. drawCentred
 * places one sprite at the frame centre and scales it so each texel covers a block of pixels, and
 * expectQuadrants probes the middle of each quadrant. SpriteFlipDrawTest runs that probe over a
 * table of flip settings, while the other tests cover frames cut from or turned within the
 * texture, opacity, tint, the grey shader, z-order and a batch. The draw counter taken in SetUp
 * checks how many draw calls a scene costs, and a failing test saves its frame under its own name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/shaders/CCShaderCache.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "engine/sprite_nodes/CCSpriteBatchNode.h"
#include "engine/sprite_nodes/CCSpriteFrame.h"
#include "tests/engine/sprite_nodes/SpriteTestSupport.h"

using engine::CCPoint;
using engine::CCRect;
using engine::CCSize;
using engine::CCSprite;
using engine::CCSpriteFrame;
using engine::CCTexture2D;
using sprite_test::kBlue;
using sprite_test::kClear;
using sprite_test::kGreen;
using sprite_test::kRed;
using sprite_test::kWhite;
using testing_support::Pixel;

namespace {

// Centres of the four quadrants of a 32 x 32 sprite centred in the 64 x 64 frame.
const int kLeft = 24;
// At the default scale of 8 the 4 x 4 texture spans pixels 16 to 48 on each axis, so 24 and 40 are
// the middles of its 16-pixel halves.
const int kRight = 40;
// y counts up from the bottom of the frame, so the top quadrants are probed at the larger y.
const int kTop = 40;
const int kBottom = 24;

class SpriteDrawTest : public sprite_test::SpriteTest {
protected:
    // The sprite centred in the frame, eight pixels per texel, drawn alone.
    void drawCentred(CCSprite* sprite, float scale = 8)
    {
        sprite->setPosition(CCPoint(32, 32));
        sprite->setScale(scale);
        sprite->visit();
    }

    // Each quadrant is a separate expectation, so one wrong colour does not hide the others.
    void expectQuadrants(const Pixel& topLeft, const Pixel& topRight, const Pixel& bottomLeft,
                         const Pixel& bottomRight)
    {
        EXPECT_PIXEL_NEAR(pixel(kLeft, kTop), topLeft);
        EXPECT_PIXEL_NEAR(pixel(kRight, kTop), topRight);
        EXPECT_PIXEL_NEAR(pixel(kLeft, kBottom), bottomLeft);
        EXPECT_PIXEL_NEAR(pixel(kRight, kBottom), bottomRight);
    }
};

// One row of the flip table: the flips to set and the colour expected at each quadrant centre
// afterwards. The name becomes the test's suffix, so it must hold only letters, digits or
// underscores.
struct FlipCase {
    const char* name;
    bool flipX;
    bool flipY;
    Pixel topLeft, topRight, bottomLeft, bottomRight;
};

class SpriteFlipDrawTest : public SpriteDrawTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(SpriteFlipDrawTest, ShowsTheFileUprightAndMirrored)
{
    const FlipCase& c = GetParam();
    // Writes quadrants.png into the search folder and caches it, so the create call below can find
    // it by name.
    ASSERT_NE(quadrantTexture(), nullptr);
    CCSprite* sprite = CCSprite::create("quadrants.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setFlipX(c.flipX);
    sprite->setFlipY(c.flipY);
    drawCentred(sprite);
    // A single sprite drawn alone must cost exactly one draw call since SetUp.
    EXPECT_EQ(drawsSinceSetUp(), 1u);
    expectQuadrants(c.topLeft, c.topRight, c.bottomLeft, c.bottomRight);
    // (10, 10) lies outside the sprite's 16..48 span, so nothing may be drawn there.
    EXPECT_PIXEL_NEAR(pixel(10, 10), kClear);
    saveFrameOnFailure(std::string("sprite_flip_") + c.name);
}

// flipX swaps the left and right columns and flipY swaps the top and bottom rows. For example, "x"
// turns red and green over blue and white into green and red over white and blue.
INSTANTIATE_TEST_SUITE_P(
    Flips, SpriteFlipDrawTest,
    ::testing::Values(FlipCase{"none", false, false, kRed, kGreen, kBlue, kWhite},
                      FlipCase{"x", true, false, kGreen, kRed, kWhite, kBlue},
                      FlipCase{"y", false, true, kBlue, kWhite, kRed, kGreen},
                      FlipCase{"both", true, true, kWhite, kBlue, kGreen, kRed}),
    [](const ::testing::TestParamInfo<FlipCase>& info) { return info.param.name; });

TEST_F(SpriteDrawTest, ShowsATextureGivenDirectly)
{
    CCTexture2D* texture = quadrantTexture();
    ASSERT_NE(texture, nullptr);
    // Without a rect, the whole texture is shown, so the picture matches loading by file name.
    drawCentred(CCSprite::createWithTexture(texture));
    expectQuadrants(kRed, kGreen, kBlue, kWhite);
    saveFrameOnFailure("sprite_from_texture");
}

// The left column of the texture (red over blue), stored turned: upright it is red on the left
// and blue on the right.
TEST_F(SpriteDrawTest, ShowsARotatedFrameUpright)
{
    CCTexture2D* texture = quadrantTexture();
    // The 4 x 2 size is read turned, so it covers 2 texels across and 4 down: the left column. At
    // scale 8 the sprite is 32 wide and 16 high, spanning y 24..40.
    CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, 4, 2), true,
                                                            CCPoint(0, 0), CCSize(4, 2));
    CCSprite* sprite = CCSprite::createWithSpriteFrame(frame);
    ASSERT_NE(sprite, nullptr);
    drawCentred(sprite);
    EXPECT_PIXEL_NEAR(pixel(kLeft, 32), kRed);
    EXPECT_PIXEL_NEAR(pixel(kRight, 32), kBlue);
    // y 44 is above the sprite's top edge at 40.
    EXPECT_PIXEL_NEAR(pixel(32, 44), kClear) << "a 32 x 16 sprite";
    saveFrameOnFailure("sprite_rotated_frame");
}

TEST_F(SpriteDrawTest, ShowsAFrameCutFromTheTexture)
{
    CCTexture2D* texture = quadrantTexture();
    // Rect (2, 0, 2, 4) is the right column, green over white. At scale 8 it spans x 24..40, so x
    // 20 is outside it.
    CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(texture, CCRect(2, 0, 2, 4), false,
                                                            CCPoint(0, 0), CCSize(2, 4));
    CCSprite* sprite = CCSprite::createWithSpriteFrame(frame);
    drawCentred(sprite);
    EXPECT_PIXEL_NEAR(pixel(32, kTop), kGreen);
    EXPECT_PIXEL_NEAR(pixel(32, kBottom), kWhite);
    EXPECT_PIXEL_NEAR(pixel(kLeft - 4, 32), kClear) << "a 16 x 32 sprite";
    saveFrameOnFailure("sprite_frame");
}

TEST_F(SpriteDrawTest, OpacityScalesThePremultipliedColour)
{
    CCSprite* sprite = CCSprite::createWithTexture(quadrantTexture());
    // On a premultiplied texture, opacity scales colour and alpha alike, so red becomes about
    // (128, 0, 0, 128). Blending ONE, ONE_MINUS_SRC_ALPHA over the clear frame leaves that value
    // unchanged.
    sprite->setOpacity(128);
    drawCentred(sprite);
    const Pixel half = {128, 0, 0, 128};
    // A tolerance of 2 absorbs rounding of 128/255 in the vertex colour and the framebuffer.
    EXPECT_TRUE(engine_gl_test::near(pixel(kLeft, kTop), half, 2))
        << testing_support::describe(pixel(kLeft, kTop));
    saveFrameOnFailure("sprite_opacity");
}

TEST_F(SpriteDrawTest, TintMultipliesTheTexture)
{
    CCSprite* sprite = CCSprite::createWithTexture(quadrantTexture());
    // The tint multiplies each texel. White gives (255, 128, 0), red stays red because its green
    // and blue are already 0, and green becomes (0, 128, 0).
    sprite->setColor(engine::ccc3(255, 128, 0));
    drawCentred(sprite);
    EXPECT_PIXEL_NEAR(pixel(kRight, kBottom), (Pixel{255, 128, 0, 255}));
    EXPECT_PIXEL_NEAR(pixel(kLeft, kTop), kRed);
    EXPECT_PIXEL_NEAR(pixel(kRight, kTop), (Pixel{0, 128, 0, 255}));
    saveFrameOnFailure("sprite_tint");
}

TEST_F(SpriteDrawTest, TheGreyProgramShowsLuminance)
{
    CCSprite* sprite = CCSprite::createWithTexture(quadrantTexture());
    sprite->setShaderProgram(engine::CCShaderCache::sharedShaderCache()->programForKey(
        engine::kCCShader_PositionTextureGray));
    drawCentred(sprite);
    // 0.299 R + 0.587 G + 0.114 B.
    EXPECT_PIXEL_NEAR(pixel(kLeft, kTop), (Pixel{76, 76, 76, 255}));
    // Worked values: red gives 0.299 x 255 = 76.2, or 76; green gives 149.7, rounded to 150; blue
    // gives 29.1, or 29.
    EXPECT_PIXEL_NEAR(pixel(kRight, kTop), (Pixel{150, 150, 150, 255}));
    EXPECT_PIXEL_NEAR(pixel(kLeft, kBottom), (Pixel{29, 29, 29, 255}));
    saveFrameOnFailure("sprite_grey");
}

TEST_F(SpriteDrawTest, TheEmptySpriteDrawsItsColour)
{
    // With no texture, the sprite shows the shared 2 x 2 white texture, so the tint alone sets its
    // colour. At scale 8 the 2 x 2 rect covers pixels 24..40.
    CCSprite* sprite = CCSprite::create();
    sprite->setTextureRect(CCRect(0, 0, 2, 2));
    sprite->setColor(engine::ccc3(0, 0, 255));
    drawCentred(sprite);
    EXPECT_PIXEL_NEAR(pixel(32, 32), kBlue);
}

// Two overlapping sprites under one parent: the higher z-order draws last, on top.
TEST_F(SpriteDrawTest, OverlappingSpritesDrawInZOrder)
{
    CCTexture2D* texture = quadrantTexture();
    engine::CCNode* root = engine::CCNode::create();
    // The rects pick the red and green quadrants. At scale 10 each sprite is 20 pixels wide: red
    // spans x 16..36 and green 28..48, so they overlap over 28..36, where x 32 is probed.
    CCSprite* red = CCSprite::createWithTexture(texture, CCRect(0, 0, 2, 2));
    CCSprite* green = CCSprite::createWithTexture(texture, CCRect(2, 0, 2, 2));
    red->setScale(10);
    green->setScale(10);
    red->setPosition(CCPoint(26, 32));
    green->setPosition(CCPoint(38, 32));
    root->addChild(red, 1);
    root->addChild(green, 0);
    root->visit();
    EXPECT_PIXEL_NEAR(pixel(32, 32), kRed);
    EXPECT_PIXEL_NEAR(pixel(45, 32), kGreen);

    // Clears the first picture so the second visit is not judged against leftover pixels.
    glClear(GL_COLOR_BUFFER_BIT);
    // z -1 puts red below green's 0, so green now covers the overlap; x 18 is reached by red only.
    root->reorderChild(red, -1);
    root->visit();
    EXPECT_PIXEL_NEAR(pixel(32, 32), kGreen);
    EXPECT_PIXEL_NEAR(pixel(18, 32), kRed);
    saveFrameOnFailure("sprite_z_order");
}

// A scene of plain sprites and a batch, saved for a person to look at.
TEST_F(SpriteDrawTest, SnapshotOfSpritesAndABatch)
{
    CCTexture2D* texture = quadrantTexture();
    engine::CCNode* root = engine::CCNode::create();
    CCSprite* big = CCSprite::createWithTexture(texture);
    big->setScale(6);
    // At scale 6 this sprite covers x 4..28 and y 36..60, so (10, 54) falls in its red quadrant.
    big->setPosition(CCPoint(16, 48));
    root->addChild(big);
    CCSprite* tinted = CCSprite::createWithTexture(texture);
    tinted->setScale(6);
    tinted->setRotation(45);
    tinted->setColor(engine::ccc3(255, 200, 100));
    tinted->setPosition(CCPoint(48, 48));
    root->addChild(tinted);

    engine::CCSpriteBatchNode* batch = engine::CCSpriteBatchNode::createWithTexture(texture, 0);
    for (int i = 0; i < 8; ++i) {
        CCSprite* sprite = CCSprite::createWithTexture(texture);
        sprite->setScale(2);
        // Sprite i = 0 is 8 pixels wide, centred at (4, 4) and not flipped, so (2, 6) falls in its
        // red top left.
        sprite->setPosition(CCPoint(4.0f + 8 * i, 4.0f + 3 * i));
        sprite->setFlipY(i % 2 == 1);
        batch->addChild(sprite);
    }
    root->addChild(batch);
    root->visit();

    // The two plain sprites and the batch make three draws; the batch's eight children are counted
    // as one.
    EXPECT_EQ(drawsSinceSetUp(), 3u);
    EXPECT_PIXEL_NEAR(pixel(10, 54), kRed);
    EXPECT_PIXEL_NEAR(pixel(2, 6), kRed);
    // Saved whether or not the test fails, so the path must be non-empty and the file must exist.
    const std::string saved = gl->saveFrame("sprites_and_batch");
    ASSERT_FALSE(saved.empty());
    EXPECT_TRUE(std::filesystem::exists(saved));
}

}  // namespace
