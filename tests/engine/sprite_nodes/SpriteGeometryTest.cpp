/*
 * Checks what a sprite builds without drawing: the texture coordinates and vertex positions of its
 * quad, the colour in its corners, its blend function, the frame it reports, and the order of its
 * children. Most tests wrap a sprite frame over an 8 x 4 white sheet, whose texel edges are exact
 * fractions, and read the quad back. Other tests cover failed loads, the shared white texture of
 * empty sprites, and sprite frames on their own: points against pixels, textures found by file
 * name, and copies. Tests that touch the sprite frame, animation or director singletons outside
 * the fixture's teardown clean them up themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cocoa/CCArray.h"
#include "engine/sprite_nodes/CCAnimationCache.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "engine/sprite_nodes/CCSpriteFrame.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "tests/engine/sprite_nodes/SpriteTestSupport.h"

using engine::CCPoint;
using engine::CCRect;
using engine::CCSize;
using engine::CCSprite;
using engine::CCSpriteFrame;
using engine::CCTexture2D;
using engine::ccV3F_C4B_T2F_Quad;
using testing_support::Pixel;

namespace {

// The u and v coordinates of each corner, ordered bottom left, bottom right, top left, top right.
struct Corners {
    float blU, blV, brU, brV, tlU, tlV, trU, trV;
};

Corners texCoordsOf(const ccV3F_C4B_T2F_Quad& quad)
{
    return {quad.bl.texCoords.u, quad.bl.texCoords.v, quad.br.texCoords.u, quad.br.texCoords.v,
            quad.tl.texCoords.u, quad.tl.texCoords.v, quad.tr.texCoords.u, quad.tr.texCoords.v};
}

// EXPECT_FLOAT_EQ allows only a few units in the last place, so the expected values must be the
// exact texel-edge fractions.
void expectCorners(const Corners& actual, const Corners& expected)
{
    EXPECT_FLOAT_EQ(actual.blU, expected.blU);
    EXPECT_FLOAT_EQ(actual.blV, expected.blV);
    EXPECT_FLOAT_EQ(actual.brU, expected.brU);
    EXPECT_FLOAT_EQ(actual.brV, expected.brV);
    EXPECT_FLOAT_EQ(actual.tlU, expected.tlU);
    EXPECT_FLOAT_EQ(actual.tlV, expected.tlV);
    EXPECT_FLOAT_EQ(actual.trU, expected.trU);
    EXPECT_FLOAT_EQ(actual.trV, expected.trV);
}

class SpriteGeometryTest : public sprite_test::SpriteTest {
protected:
    // An 8 x 4 pixel sheet: u steps by 1/8 a pixel, v by 1/4.
    CCTexture2D* sheet()
    {
        // All 32 pixels are white; only the size matters here, because these tests read
        // coordinates rather than colours.
        writePng("sheet.png", 8, 4, std::vector<Pixel>(32, sprite_test::kWhite));
        return engine::CCTextureCache::sharedTextureCache()->addImage("sheet.png");
    }
};

// One row: the rect in sheet pixels, whether it is stored turned, the flips, and the corner
// coordinates expected.
struct TexCoordCase {
    const char* name;
    CCRect rect;
    bool rotated;
    bool flipX;
    bool flipY;
    Corners expected;
};

class SpriteTexCoordTest : public SpriteGeometryTest,
                           public ::testing::WithParamInterface<TexCoordCase> {};

// Rotated rectangles are stored turned: their width runs down the sheet and their height across.
TEST_P(SpriteTexCoordTest, MapsTheRectOntoTheCorners)
{
    const TexCoordCase& c = GetParam();
    CCTexture2D* texture = sheet();
    ASSERT_NE(texture, nullptr);
    // An offset of zero and an original size equal to the rect give an untrimmed frame, so only
    // the rect and the flags shape the quad.
    CCSpriteFrame* frame =
        CCSpriteFrame::createWithTexture(texture, c.rect, c.rotated, CCPoint(0, 0), c.rect.extent);
    CCSprite* sprite = CCSprite::createWithSpriteFrame(frame);
    ASSERT_NE(sprite, nullptr);
    sprite->setFlipX(c.flipX);
    sprite->setFlipY(c.flipY);
    expectCorners(texCoordsOf(sprite->getQuad()), c.expected);

    // Asking again for the same flips changes nothing.
    sprite->setFlipX(c.flipX);
    sprite->setFlipY(c.flipY);
    expectCorners(texCoordsOf(sprite->getQuad()), c.expected);
}

// Plain rect (2, 1, 4, 2): u runs from 2/8 = 0.25 to 6/8 = 0.75 and v from 1/4 = 0.25 to 3/4 =
// 0.75. v grows down the sheet, so the bottom corners take 0.75. FlipX swaps the u values and
// flipY swaps the v values. The turned rect (2, 1, 2, 3) covers 3 texels across, u 0.25 to 0.625,
// and 2 down, v 0.25 to 0.75. Moving right on screen moves down the sheet, so for it flipX swaps
// the v values and flipY swaps the u values.
INSTANTIATE_TEST_SUITE_P(
    Rects, SpriteTexCoordTest,
    ::testing::Values(TexCoordCase{"plain",
                                   CCRect(2, 1, 4, 2),
                                   false,
                                   false,
                                   false,
                                   {0.25f, 0.75f, 0.75f, 0.75f, 0.25f, 0.25f, 0.75f, 0.25f}},
                      TexCoordCase{"plainFlipX",
                                   CCRect(2, 1, 4, 2),
                                   false,
                                   true,
                                   false,
                                   {0.75f, 0.75f, 0.25f, 0.75f, 0.75f, 0.25f, 0.25f, 0.25f}},
                      TexCoordCase{"plainFlipY",
                                   CCRect(2, 1, 4, 2),
                                   false,
                                   false,
                                   true,
                                   {0.25f, 0.25f, 0.75f, 0.25f, 0.25f, 0.75f, 0.75f, 0.75f}},
                      TexCoordCase{"rotated",
                                   CCRect(2, 1, 2, 3),
                                   true,
                                   false,
                                   false,
                                   {0.25f, 0.25f, 0.25f, 0.75f, 0.625f, 0.25f, 0.625f, 0.75f}},
                      TexCoordCase{"rotatedFlipX",
                                   CCRect(2, 1, 2, 3),
                                   true,
                                   true,
                                   false,
                                   {0.25f, 0.75f, 0.25f, 0.25f, 0.625f, 0.75f, 0.625f, 0.25f}},
                      TexCoordCase{"rotatedFlipY",
                                   CCRect(2, 1, 2, 3),
                                   true,
                                   false,
                                   true,
                                   {0.625f, 0.25f, 0.625f, 0.75f, 0.25f, 0.25f, 0.25f, 0.75f}}),
    [](const ::testing::TestParamInfo<TexCoordCase>& info) { return info.param.name; });

// A trimmed frame sits inside its untrimmed size at the frame's offset from the centre;
// flipping mirrors the offset.
TEST_F(SpriteGeometryTest, PlacesATrimmedFrameByItsOffsetAndMirrorsItWhenFlipped)
{
    CCTexture2D* texture = sheet();
    // The 4 x 2 rect centred in the 8 x 6 size starts at (8 - 4) / 2 = 2 and (6 - 2) / 2 = 2.
    // Adding the offset (1, -1) gives bl (3, 1) and tr (3 + 4, 1 + 2) = (7, 3).
    CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, 4, 2), false,
                                                            CCPoint(1, -1), CCSize(8, 6));
    CCSprite* sprite = CCSprite::createWithSpriteFrame(frame);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize().width, 8);
    EXPECT_EQ(sprite->getContentSize().height, 6);
    const ccV3F_C4B_T2F_Quad& quad = sprite->getQuad();
    EXPECT_FLOAT_EQ(quad.bl.vertices.x, 3);
    EXPECT_FLOAT_EQ(quad.bl.vertices.y, 1);
    EXPECT_FLOAT_EQ(quad.tr.vertices.x, 7);
    EXPECT_FLOAT_EQ(quad.tr.vertices.y, 3);

    // Flipping both ways negates the offset to (-1, 1), so bl moves to (2 - 1, 2 + 1) = (1, 3).
    sprite->setFlipX(true);
    sprite->setFlipY(true);
    EXPECT_FLOAT_EQ(sprite->getQuad().bl.vertices.x, 1);
    EXPECT_FLOAT_EQ(sprite->getQuad().bl.vertices.y, 3);
}

// One row: whether opacity scales RGB, and the colour expected in every corner after tint (200,
// 100, 50) and opacity 128.
struct ColourCase {
    const char* name;
    bool opacityModifiesRGB;
    engine::ccColor4B expected;
};

class SpriteColourTest : public SpriteGeometryTest,
                         public ::testing::WithParamInterface<ColourCase> {};

TEST_P(SpriteColourTest, WritesTheDisplayedColourIntoEveryCorner)
{
    CCSprite* sprite = CCSprite::createWithTexture(sheet());
    sprite->setOpacityModifyRGB(GetParam().opacityModifiesRGB);
    sprite->setColor(engine::ccc3(200, 100, 50));
    sprite->setOpacity(128);
    // Premultiplied, 200 x 128 / 255 = 100.4 becomes 100, 50.2 becomes 50 and 25.1 becomes 25. The
    // straight case keeps (200, 100, 50). Alpha is 128 in both.
    const engine::ccColor4B expected = GetParam().expected;
    const ccV3F_C4B_T2F_Quad& quad = sprite->getQuad();
    // All four corners are checked because the colour is written into each vertex.
    for (const engine::ccColor4B& c :
         {quad.bl.colors, quad.br.colors, quad.tl.colors, quad.tr.colors}) {
        EXPECT_EQ(c.r, expected.r);
        EXPECT_EQ(c.g, expected.g);
        EXPECT_EQ(c.b, expected.b);
        EXPECT_EQ(c.a, expected.a);
    }
}

// Premultiplying scales each channel by 128/255 and truncates.
INSTANTIATE_TEST_SUITE_P(Opacity, SpriteColourTest,
                         ::testing::Values(ColourCase{"premultiplied", true, {100, 50, 25, 128}},
                                           ColourCase{"straight", false, {200, 100, 50, 128}}),
                         [](const ::testing::TestParamInfo<ColourCase>& info) {
                             return info.param.name;
                         });

TEST_F(SpriteGeometryTest, EmptySpritesShareOneWhiteTextureMadeInCode)
{
    // With no arguments, the sprite takes the 2 x 2 white texture that the texture cache holds
    // under this key, rather than loading a file.
    CCSprite* first = CCSprite::create();
    ASSERT_NE(first, nullptr);
    CCTexture2D* white =
        engine::CCTextureCache::sharedTextureCache()->textureForKey("cc_2x2_white_image");
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(first->getTexture(), white);
    EXPECT_EQ(white->getPixelsWide(), 2u);
    EXPECT_EQ(white->getPixelsHigh(), 2u);
    EXPECT_TRUE(first->getTextureRect().equals(engine::CCRectZero));
    EXPECT_TRUE(first->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
    EXPECT_EQ(first->getOpacity(), 255);
    EXPECT_EQ(first->getColor().r, 255);
    // Raw pixels are not premultiplied.
    EXPECT_EQ(first->getBlendFunc().src, static_cast<unsigned int>(GL_SRC_ALPHA));
    EXPECT_FALSE(first->isOpacityModifyRGB());

    // A second empty sprite must reuse the cached texture, leaving the cache's texture count
    // unchanged.
    const unsigned int textures = engine::CCTextureCache::sharedTextureCache()->getTextureCount();
    CCSprite* second = CCSprite::create();
    EXPECT_EQ(second->getTexture(), white);
    EXPECT_EQ(engine::CCTextureCache::sharedTextureCache()->getTextureCount(), textures);
}

TEST_F(SpriteGeometryTest, BlendingFollowsTheTexturesKindOfAlpha)
{
    CCSprite* sprite = CCSprite::createWithTexture(sheet());
    // A PNG with an alpha channel decodes premultiplied.
    EXPECT_EQ(sprite->getBlendFunc().src, static_cast<unsigned int>(GL_ONE));
    EXPECT_EQ(sprite->getBlendFunc().dst, static_cast<unsigned int>(GL_ONE_MINUS_SRC_ALPHA));
    EXPECT_TRUE(sprite->isOpacityModifyRGB());

    // With no texture, blending falls back to straight alpha and opacity stops scaling RGB.
    sprite->setTexture(nullptr);
    EXPECT_EQ(sprite->getBlendFunc().src, static_cast<unsigned int>(GL_SRC_ALPHA));
    EXPECT_FALSE(sprite->isOpacityModifyRGB());
}

TEST_F(SpriteGeometryTest, AFileThatDoesNotLoadGivesNoSprite)
{
    // Bytes that are not an image, an absent file, a null frame and an unknown frame name must
    // each give a null sprite.
    writeBytes("broken.png", "not a picture");
    EXPECT_EQ(CCSprite::create("broken.png"), nullptr);
    EXPECT_EQ(CCSprite::create("missing.png"), nullptr);
    EXPECT_EQ(CCSprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(CCSprite::createWithSpriteFrameName("no such frame"), nullptr);
    // The fixture's teardown does not purge the sprite frame cache, so this test does.
    engine::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
}

TEST_F(SpriteGeometryTest, DescribesWhatItShowsAsAFrame)
{
    CCTexture2D* texture = sheet();
    // Rotation, offset (1, 0) and a 4 x 4 original size make every value the described frame
    // reports differ from a default.
    CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(texture, CCRect(2, 1, 2, 3), true,
                                                            CCPoint(1, 0), CCSize(4, 4));
    CCSprite* sprite = CCSprite::createWithSpriteFrame(frame);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));

    // The described frame must carry the sprite's current texture, rect, rotation, offset and
    // original size, and isFrameDisplayed accepts it as well as the original frame.
    CCSpriteFrame* described = sprite->displayFrame();
    EXPECT_EQ(described->getTexture(), texture);
    EXPECT_TRUE(described->getRect().equals(CCRect(2, 1, 2, 3)));
    EXPECT_TRUE(described->isRotated());
    EXPECT_TRUE(described->getOffset().equals(CCPoint(1, 0)));
    EXPECT_EQ(described->getOriginalSize().width, 4);
    EXPECT_TRUE(sprite->isFrameDisplayed(described));

    // Changing the rect alone is enough for the original frame to stop matching.
    sprite->setTextureRect(CCRect(0, 0, 2, 2));
    EXPECT_FALSE(sprite->isFrameDisplayed(frame));
}

// The animation cache holds no animation in this program, so every name is unknown to it.
TEST_F(SpriteGeometryTest, AnAnimationTheCacheDoesNotHoldLeavesTheFrameShown)
{
    CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(sheet(), CCRect(2, 1, 2, 3), false,
                                                            CCPoint(0, 0), CCSize(2, 3));
    CCSprite* sprite = CCSprite::createWithSpriteFrame(frame);
    struct Case {
        const char* name;
        int index;
    };
    // The cases cover a name at index 0 and at -1, an empty name with index 3, and a null name;
    // each must leave the shown frame in place.
    for (const Case& c : {Case{"walk", 0}, Case{"walk", -1}, Case{"", 3}, Case{nullptr, 0}}) {
        sprite->setDisplayFrameWithAnimationName(c.name, c.index);
        EXPECT_TRUE(sprite->isFrameDisplayed(frame)) << (c.name ? c.name : "null") << c.index;
    }
    // The fixture's teardown does not purge the animation cache, so this test does.
    engine::CCAnimationCache::purgeSharedAnimationCache();
}

// Children sort by z-order and, within one z-order, by arrival.
TEST_F(SpriteGeometryTest, SortsChildrenByZOrderThenArrival)
{
    CCSprite* parent = CCSprite::create();
    CCSprite* first = CCSprite::create();
    CCSprite* second = CCSprite::create();
    CCSprite* third = CCSprite::create();
    parent->addChild(first, 1);
    parent->addChild(second, 0);
    parent->addChild(third, 1);
    // Ties keep arrival order: second (z 0) comes first, then first and third, both at z 1, in the
    // order they were added.
    parent->sortAllChildren();
    engine::CCArray* children = parent->getChildren();
    EXPECT_EQ(children->objectAtIndex(0), second);
    EXPECT_EQ(children->objectAtIndex(1), first);
    EXPECT_EQ(children->objectAtIndex(2), third);
}

// A plain test without the fixture: no context, folder or purge is set up for it, so it releases
// its frame and ends the director itself.
TEST(SpriteFrameTest, KeepsPixelsAsGivenAndPointsAtTheContentScale)
{
    CCSpriteFrame* frame = new CCSpriteFrame();
    // A null texture is accepted; the frame stores only the numbers.
    frame->initWithTexture(nullptr, CCRect(10, 20, 64, 32), true, CCPoint(4, -2), CCSize(80, 40));
    // Point values are the pixel values divided by this factor; with a factor of 2, the rect would
    // read (5, 10, 32, 16).
    const float scale = engine::CCDirector::sharedDirector()->getContentScaleFactor();
    EXPECT_TRUE(frame->getRectInPixels().equals(CCRect(10, 20, 64, 32)));
    EXPECT_TRUE(frame->getRect().equals(CCRect(10 / scale, 20 / scale, 64 / scale, 32 / scale)));
    EXPECT_TRUE(frame->getOffsetInPixels().equals(CCPoint(4, -2)));
    EXPECT_TRUE(frame->getOffset().equals(CCPoint(4 / scale, -2 / scale)));
    EXPECT_EQ(frame->getOriginalSizeInPixels().width, 80);
    EXPECT_EQ(frame->getOriginalSize().height, 40 / scale);
    EXPECT_TRUE(frame->isRotated());
    EXPECT_EQ(frame->getTexture(), nullptr);
    frame->release();
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    // end followed by one mainLoop shuts the shared director down, as the fixture's TearDown does.
    director->end();
    director->mainLoop();
}

TEST_F(SpriteGeometryTest, AFrameByFileNameAsksTheCacheEachTimeAndHoldsNothing)
{
    // The file is written but not loaded, so the texture reaches the cache through the frame's
    // file name.
    writePng("sheet.png", 8, 4, std::vector<Pixel>(32, sprite_test::kWhite));
    CCSpriteFrame* frame = new CCSpriteFrame();
    frame->initWithTextureFilename("sheet.png", CCRect(0, 0, 4, 4), false, CCPoint(0, 0),
                                   CCSize(4, 4));
    CCTexture2D* texture = frame->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture, engine::CCTextureCache::sharedTextureCache()->textureForKey("sheet.png"));
    // A count of 1 shows the frame takes no reference of its own; it finds the texture in the
    // cache by name.
    EXPECT_EQ(texture->retainCount(), 1u) << "only the cache holds it";
    EXPECT_EQ(frame->getTexture(), texture);
    frame->release();

    CCSpriteFrame* empty = new CCSpriteFrame();
    // An empty file name gives a frame with no texture.
    empty->initWithTextureFilename("", CCRect(0, 0, 1, 1), false, CCPoint(0, 0), CCSize(1, 1));
    EXPECT_EQ(empty->getTexture(), nullptr);
    empty->release();
}

TEST_F(SpriteGeometryTest, ACopiedFrameSharesTheTextureAndTheValues)
{
    CCTexture2D* texture = sheet();
    CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(texture, CCRect(1, 2, 3, 2), true,
                                                            CCPoint(1, 1), CCSize(5, 5));
    // Counts the references that already exist; the copy must add exactly one.
    const unsigned int held = texture->retainCount();
    // The copy starts with a retain count of 1, owned by the caller. It retains the texture, and
    // releasing it returns the count to held.
    auto* copy = static_cast<CCSpriteFrame*>(frame->copy());
    EXPECT_EQ(texture->retainCount(), held + 1);
    EXPECT_EQ(copy->retainCount(), 1u);
    EXPECT_EQ(copy->getTexture(), texture);
    EXPECT_TRUE(copy->getRectInPixels().equals(frame->getRectInPixels()));
    EXPECT_TRUE(copy->getRect().equals(frame->getRect()));
    EXPECT_EQ(copy->isRotated(), frame->isRotated());
    EXPECT_TRUE(copy->getOffset().equals(frame->getOffset()));
    EXPECT_EQ(copy->getOriginalSize().width, frame->getOriginalSize().width);
    copy->release();
    EXPECT_EQ(texture->retainCount(), held);
}

}  // namespace
