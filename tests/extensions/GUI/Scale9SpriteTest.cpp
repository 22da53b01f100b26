/*
 * Checks the nine-slice sprite, which cuts an image rectangle into nine sprites held in one batch
 * node and lays them out so that the corners keep their size while the edges and centre stretch to
 * the content size. Tests build sprites through sliced(), which calls initWithBatchNode on a batch
 * over a plain or patterned texture, and then fetch each piece back from the batch node by its
 * tag. They cover the layout arithmetic, the replacement of zero rects and zero insets by the
 * whole texture and the middle third, rotated sheet regions, the inset setters, preferred size,
 * and how colour and opacity reach the pieces. They also cover the failing initialisers and two
 * drawn pictures compared pixel by pixel. The GUI fixture's TearDown purges the shared
 * sprite-frame and texture caches, so the frame registered by name in one test does not carry over
 * to the next.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/cocoa/CCDictionary.h"
#include "engine/cocoa/CCString.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "engine/sprite_nodes/CCSpriteBatchNode.h"
#include "engine/sprite_nodes/CCSpriteFrame.h"
#include "extensions/GUI/CCControlExtension/CCScale9Sprite.h"
#include "tests/extensions/GUI/GuiTestSupport.h"
#include "tests/support/TempFolder.h"

using engine::ccc3;
using engine::CCPoint;
using engine::CCRect;
using engine::CCSize;
using engine::CCSprite;
using engine::CCSpriteBatchNode;
using engine::CCSpriteFrame;
using engine::CCTexture2D;
using engine::extension::CCScale9Sprite;
using engine_draw_test::makeTexture;
using gui_test::Pixel;

namespace {

// Tags of the pieces inside the batch node.
enum Piece {
    // These tag values must match the tags the sprite gives its pieces. kCentre is 0 and the rest
    // count up in this order.
    kCentre = 0,
    kTop,
    kLeft,
    kRight,
    kBottom,
    kTopRight,
    kTopLeft,
    kBottomRight,
    kBottomLeft,
};

// All nine tags, for checks that must hold on every piece.
const int kAllPieces[] = {kCentre,   kTop,     kLeft,        kRight,     kBottom,
                          kTopRight, kTopLeft, kBottomRight, kBottomLeft};

class Scale9Sprite : public gui_test::GuiDrawTest {
protected:
    CCTexture2D* texture(int width, int height)
    {
        // A plain white texture, for tests that look only at geometry and not at colours.
        return makeTexture(gui_test::plain(width, height, gui_test::kWhite), width, height);
    }

    // A new sprite showing the rect of a texture of the given size with the given cap insets.
    CCScale9Sprite* sliced(CCTexture2D* image, const CCRect& rect, const CCRect& capInsets,
                           bool rotated = false)
    {
        CCScale9Sprite* sprite = CCScale9Sprite::create();
        // Capacity 9 gives the batch room for the nine pieces. The rect picks the image out of the
        // texture, and the cap insets slice it.
        sprite->initWithBatchNode(CCSpriteBatchNode::createWithTexture(image, 9), rect, rotated,
                                  capInsets);
        return sprite;
    }

    static CCSprite* piece(CCScale9Sprite* sprite, int tag)
    {
        // Pieces are looked up afresh on each call, so a rebuild that replaces them is seen.
        return static_cast<CCSprite*>(sprite->getBatchNode()->getChildByTag(tag));
    }

    // Writes a PNG of the pixels (rows top first) and returns its full path.
    std::string writePng(const std::string& name, int width, int height,
                         const std::vector<Pixel>& pixels)
    {
        // The file goes into the fixture's temporary folder, which lives as long as the fixture.
        const std::string path = folder / name;
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(width);
        image.height = static_cast<png_uint_32>(height);
        image.format = PNG_FORMAT_RGBA;
        // Passing zero for convert_to_8bit and for the row stride makes libpng take 8-bit samples
        // with rows packed one after another. A failed write fails the test, but the path is still
        // returned.
        EXPECT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr));
        return path;
    }

    enginetest::TempFolder folder;
};

void expectRect(const CCRect& actual, const CCRect& expected, const std::string& what)
{
    EXPECT_TRUE(actual.equals(expected))
        << what << ": (" << actual.origin.x << ", " << actual.origin.y << ", "
        << actual.extent.width << ", " << actual.extent.height << ")";
}

TEST_F(Scale9Sprite, StartsEmptyAndDrawsNothing)
{
    CCScale9Sprite* sprite = CCScale9Sprite::create();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getBatchNode(), nullptr);
    EXPECT_EQ(sprite->getChildrenCount(), 0u);
    EXPECT_TRUE(sprite->getOriginalSize().equals(CCSize(0, 0)));
    // With no batch node yet, the inset setters leave the cap insets at zero.
    sprite->setCapInsets(CCRect(1, 1, 1, 1));
    sprite->setInsetLeft(3);
    EXPECT_TRUE(sprite->getCapInsets().equals(CCRect(0, 0, 0, 0)));
    scene->addChild(sprite);
    frame();
    // Nothing is drawn, so the centre of the scene stays black.
    EXPECT_PIXEL_AT(32, 32, kBlack);
}

// Layout of the pieces for a table of image sizes, insets and content sizes. The corners keep
// their size; edges and centre stretch by (content - caps) / centre along their length.
TEST_F(Scale9Sprite, LaysOutThePiecesForTheContentSize)
{
    struct Case {
        CCSize image;
        CCRect insets;
        CCSize content;
        CCRect effective;
    };
    // effective holds the insets actually used. Zero insets on 30 x 60 become (10, 20, 10, 20), a
    // third of each side.
    const Case cases[] = {
        // Zero insets stand for the middle third.
        {CCSize(30, 60), CCRect(0, 0, 0, 0), CCSize(90, 60), CCRect(10, 20, 10, 20)},
        {CCSize(30, 60), CCRect(0, 0, 0, 0), CCSize(30, 60), CCRect(10, 20, 10, 20)},
        {CCSize(26, 26), CCRect(12, 12, 2, 2), CCSize(60, 40), CCRect(12, 12, 2, 2)},
        // Smaller than the caps: a negative, mirroring scale, not clamped.
        {CCSize(26, 26), CCRect(12, 12, 2, 2), CCSize(20, 20), CCRect(12, 12, 2, 2)},
        {CCSize(40, 20), CCRect(4, 2, 30, 10), CCSize(100, 50), CCRect(4, 2, 30, 10)},
    };
    for (const Case& c : cases) {
        const std::string what =
            "image " + std::to_string(c.image.width) + "x" + std::to_string(c.image.height) +
            " to " + std::to_string(c.content.width) + "x" + std::to_string(c.content.height);
        CCScale9Sprite* sprite =
            sliced(texture(64, 64), CCRect(0, 0, c.image.width, c.image.height), c.insets);
        sprite->setContentSize(c.content);
        sprite->updatePositions();

        const float left = c.effective.origin.x;
        const float top = c.effective.origin.y;
        // Insets are measured from the image's top-left: origin.x is the left cap and origin.y the
        // top cap, while the right and bottom caps are whatever is left over. For (4, 2, 30, 10)
        // in 40 x 20, right = 6 and bottom = 8.
        const float right = c.image.width - left - c.effective.extent.width;
        const float bottom = c.image.height - top - c.effective.extent.height;
        // For 26 x 26 with (12, 12, 2, 2) shrunk to 20 x 20, the scale is (20 - 12 - 12) / 2 = -2,
        // the mirroring scale the case list allows.
        const float scaleX = (c.content.width - left - right) / c.effective.extent.width;
        const float scaleY = (c.content.height - top - bottom) / c.effective.extent.height;
        EXPECT_FLOAT_EQ(piece(sprite, kCentre)->getScaleX(), scaleX) << what;
        EXPECT_FLOAT_EQ(piece(sprite, kCentre)->getScaleY(), scaleY) << what;
        EXPECT_FLOAT_EQ(piece(sprite, kTop)->getScaleX(), scaleX) << what;
        EXPECT_FLOAT_EQ(piece(sprite, kLeft)->getScaleY(), scaleY) << what;
        for (int corner : {kTopLeft, kTopRight, kBottomLeft, kBottomRight}) {
            EXPECT_FLOAT_EQ(piece(sprite, corner)->getScaleX(), 1) << what;
            EXPECT_FLOAT_EQ(piece(sprite, corner)->getScaleY(), 1) << what;
        }
        // Pieces are placed from the bottom-left upward. The right column starts after the left
        // cap plus the stretched centre, and the top row starts after the bottom cap plus the
        // stretched centre.
        const float rightX = left + c.effective.extent.width * scaleX;
        const float topY = bottom + c.effective.extent.height * scaleY;
        EXPECT_TRUE(piece(sprite, kBottomLeft)->getPosition().equals(CCPoint(0, 0))) << what;
        EXPECT_TRUE(piece(sprite, kBottomRight)->getPosition().equals(CCPoint(rightX, 0))) << what;
        EXPECT_TRUE(piece(sprite, kTopLeft)->getPosition().equals(CCPoint(0, topY))) << what;
        EXPECT_TRUE(piece(sprite, kCentre)->getPosition().equals(CCPoint(left, bottom))) << what;
        EXPECT_NEAR(rightX + right, c.content.width, 1e-3) << what << ": covers the width";
        EXPECT_NEAR(topY + top, c.content.height, 1e-3) << what << ": covers the height";
        // Corners, edges and centre stack in that order.
        EXPECT_EQ(piece(sprite, kTopLeft)->getZOrder(), 2);
        EXPECT_EQ(piece(sprite, kTop)->getZOrder(), 1);
        EXPECT_EQ(piece(sprite, kCentre)->getZOrder(), 0);
    }
}

TEST_F(Scale9Sprite, TheWorkedExampleOfAThirtyBySixtyImage)
{
    CCScale9Sprite* sprite = sliced(texture(64, 64), CCRect(0, 0, 30, 60), CCRect(0, 0, 0, 0));
    sprite->setContentSize(CCSize(90, 60));
    sprite->updatePositions();

    // Thirds of 30 x 60 are 10 x 20. The centre stretches (90 - 10 - 10) / 10 = 7 across and (60 -
    // 20 - 20) / 20 = 1 down, which puts the right column at 10 + 70 = 80 and the top row at 20 +
    // 20 = 40.
    EXPECT_FLOAT_EQ(piece(sprite, kCentre)->getScaleX(), 7);
    EXPECT_FLOAT_EQ(piece(sprite, kCentre)->getScaleY(), 1);
    EXPECT_TRUE(piece(sprite, kBottomRight)->getPosition().equals(CCPoint(80, 0)));
    EXPECT_TRUE(piece(sprite, kTopLeft)->getPosition().equals(CCPoint(0, 40)));
    EXPECT_TRUE(piece(sprite, kCentre)->getPosition().equals(CCPoint(10, 20)));
}

TEST_F(Scale9Sprite, AZeroSizedCentreScalesToZeroRatherThanNotANumber)
{
    // A 20 x 20 image with insets (10, 10, 0, 0) leaves a centre with zero width and height, so
    // the stretch would divide by zero: here (40 - 10 - 10) / 0.
    CCScale9Sprite* sprite = sliced(texture(32, 32), CCRect(0, 0, 20, 20), CCRect(10, 10, 0, 0));
    sprite->setContentSize(CCSize(40, 30));
    sprite->updatePositions();

    for (int tag : kAllPieces) {
        CCSprite* each = piece(sprite, tag);
        EXPECT_TRUE(std::isfinite(each->getScaleX()) && std::isfinite(each->getScaleY())) << tag;
        EXPECT_TRUE(std::isfinite(each->getPositionX()) && std::isfinite(each->getPositionY()))
            << tag;
    }
    // The centre's scale comes out as 0 rather than as an infinity or NaN.
    EXPECT_FLOAT_EQ(piece(sprite, kCentre)->getScaleX(), 0);
    EXPECT_FLOAT_EQ(piece(sprite, kCentre)->getScaleY(), 0);
}

TEST_F(Scale9Sprite, PiecesCutTheImageRectangleByTheInsets)
{
    // The image is the rect (2, 4, 30, 60) of a larger texture.
    CCScale9Sprite* sprite = sliced(texture(64, 64), CCRect(2, 4, 30, 60), CCRect(0, 0, 0, 0));

    // Thirds of the 30 x 60 rect are 10 x 20, offset by the rect's origin (2, 4). The centre
    // therefore starts at (2 + 10, 4 + 20) and the bottom-right at (2 + 20, 4 + 40).
    expectRect(piece(sprite, kTopLeft)->getTextureRect(), CCRect(2, 4, 10, 20), "top left");
    expectRect(piece(sprite, kTop)->getTextureRect(), CCRect(12, 4, 10, 20), "top");
    expectRect(piece(sprite, kCentre)->getTextureRect(), CCRect(12, 24, 10, 20), "centre");
    expectRect(piece(sprite, kBottomRight)->getTextureRect(), CCRect(22, 44, 10, 20),
               "bottom right");
    for (int tag : kAllPieces) {
        EXPECT_FALSE(piece(sprite, tag)->isTextureRectRotated()) << tag;
    }
    // The original and content sizes are the rect's size, not the texture's, and the anchor is the
    // centre.
    EXPECT_TRUE(sprite->getOriginalSize().equals(CCSize(30, 60)));
    EXPECT_TRUE(sprite->getContentSize().equals(CCSize(30, 60)));
    EXPECT_TRUE(sprite->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
}

TEST_F(Scale9Sprite, AZeroRectShowsTheWholeTexture)
{
    // A zero rect takes the texture's full 16 x 32.
    CCScale9Sprite* sprite = sliced(texture(16, 32), CCRect(0, 0, 0, 0), CCRect(0, 0, 0, 0));

    EXPECT_TRUE(sprite->getOriginalSize().equals(CCSize(16, 32)));
    EXPECT_TRUE(sprite->getPreferredSize().equals(CCSize(16, 32)));
}

TEST_F(Scale9Sprite, RotatedFramePiecesLieInsideTheStoredRegion)
{
    // A 20 x 30 image stored turned by a quarter at (8, 4): it covers 30 x 20 texels there.
    const CCRect rect(8, 4, 20, 30);
    // Passing true tells the sprite that the image is stored turned.
    CCScale9Sprite* sprite = sliced(texture(64, 64), rect, CCRect(0, 0, 0, 0), true);

    for (int tag : kAllPieces) {
        CCSprite* each = piece(sprite, tag);
        ASSERT_TRUE(each->isTextureRectRotated()) << tag;
        const CCRect stored = each->getTextureRect();
        // A rotated rect covers its height across and its width down in the texture.
        EXPECT_GE(stored.origin.x, rect.origin.x - 1e-3) << tag;
        EXPECT_GE(stored.origin.y, rect.origin.y - 1e-3) << tag;
        // Each piece's stored rect, with its width and height swapped, must stay inside the 30 x
        // 20 stored region starting at (8, 4), within float rounding.
        EXPECT_LE(stored.origin.x + stored.extent.height, rect.origin.x + rect.extent.height + 1e-3)
            << tag;
        EXPECT_LE(stored.origin.y + stored.extent.width, rect.origin.y + rect.extent.width + 1e-3)
            << tag;
    }
    // The top-left piece's rect width is a third of the image's width of 20.
    EXPECT_FLOAT_EQ(piece(sprite, kTopLeft)->getTextureRect().extent.width, 20.0f / 3);

    sprite->setInsetLeft(4);
    // With only the left inset set on this 20 x 30 image, the expected rect carries the 4 in its
    // origin's y, while its width still drops to 20 - 4 = 16.
    expectRect(sprite->getCapInsets(), CCRect(0, 4, 16, 30), "rotated insets");
}

TEST_F(Scale9Sprite, BorderInsetsBecomeCapInsets)
{
    CCScale9Sprite* sprite = sliced(texture(64, 64), CCRect(0, 0, 20, 30), CCRect(0, 0, 0, 0));
    sprite->setInsetLeft(3);
    sprite->setInsetTop(4);
    sprite->setInsetRight(5);
    sprite->setInsetBottom(6);

    // Left 3, top 4, right 5 and bottom 6 on 20 x 30 give a width of 20 - 3 - 5 = 12 and a height
    // of 30 - 4 - 6 = 20. The centre piece is cut from exactly that rect.
    expectRect(sprite->getCapInsets(), CCRect(3, 4, 12, 20), "insets");
    expectRect(piece(sprite, kCentre)->getTextureRect(), CCRect(3, 4, 12, 20), "centre");
    EXPECT_FLOAT_EQ(sprite->getInsetBottom(), 6);

    // Member-function pointers let one loop clear all four sides through the same setters.
    for (auto clear : {&CCScale9Sprite::setInsetLeft, &CCScale9Sprite::setInsetTop,
                       &CCScale9Sprite::setInsetRight, &CCScale9Sprite::setInsetBottom}) {
        (sprite->*clear)(0);
    }
    EXPECT_TRUE(sprite->getCapInsets().equals(CCRect(0, 0, 0, 0))) << "all zero: the thirds";
    // Thirds of 20 x 30: 20 / 3 wide and 10 high, placed at (20 / 3, 10).
    expectRect(piece(sprite, kCentre)->getTextureRect(), CCRect(20.0f / 3, 10, 20.0f / 3, 10),
               "default centre");
}

TEST_F(Scale9Sprite, PreferredSizeSetsTheContentSizeUntilTheNextImage)
{
    CCTexture2D* image = texture(32, 32);
    // A 24 x 12 frame at the texture's corner, not rotated.
    CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(image, CCRect(0, 0, 24, 12), false,
                                                            CCPoint(0, 0), CCSize(24, 12));
    CCScale9Sprite* sprite = sliced(image, CCRect(0, 0, 30, 30), CCRect(0, 0, 0, 0));

    sprite->setPreferredSize(CCSize(200, 50));
    EXPECT_TRUE(sprite->getPreferredSize().equals(CCSize(200, 50)));
    EXPECT_TRUE(sprite->getContentSize().equals(CCSize(200, 50)));

    sprite->setCapInsets(CCRect(5, 5, 5, 5));
    EXPECT_TRUE(sprite->getContentSize().equals(CCSize(200, 50))) << "kept by new cap insets";

    sprite->setInsetLeft(2);
    // A new frame resets the content and preferred sizes to the frame's size and clears the inset
    // set just before.
    sprite->setSpriteFrame(frame);
    EXPECT_TRUE(sprite->getContentSize().equals(CCSize(24, 12)));
    EXPECT_TRUE(sprite->getPreferredSize().equals(CCSize(24, 12)));
    EXPECT_FLOAT_EQ(sprite->getInsetLeft(), 0);
    EXPECT_TRUE(sprite->getCapInsets().equals(CCRect(0, 0, 0, 0)));
}

TEST_F(Scale9Sprite, ColourSetBeforeAnImageIsDroppedAndAfterwardsSurvivesRebuilds)
{
    const std::string file =
        writePng("white.png", 12, 12, gui_test::plain(12, 12, gui_test::kWhite));
    CCScale9Sprite* sprite = CCScale9Sprite::create();
    // Set before any image exists.
    sprite->setColor(ccc3(255, 0, 0));
    sprite->setOpacity(10);

    ASSERT_TRUE(sprite->initWithFile(file.c_str()));
    // The green channel is 255 only for white; the early red colour would have no green.
    EXPECT_EQ(sprite->getColor().g, 255) << "white: the early colour was dropped";
    EXPECT_EQ(sprite->getOpacity(), 255);
    EXPECT_EQ(piece(sprite, kCentre)->getColor().g, 255);

    sprite->setColor(ccc3(0, 0, 255));
    sprite->setOpacity(100);
    // New cap insets rebuild the pieces, and every piece must still carry the blue colour and the
    // opacity of 100.
    sprite->setCapInsets(CCRect(2, 2, 8, 8));
    for (int tag : kAllPieces) {
        EXPECT_EQ(piece(sprite, tag)->getColor().r, 0) << tag;
        EXPECT_EQ(piece(sprite, tag)->getColor().b, 255) << tag;
        EXPECT_EQ(piece(sprite, tag)->getOpacity(), 100) << tag;
    }
}

TEST_F(Scale9Sprite, TheParentsCascadedOpacityReplacesItsOwn)
{
    CCScale9Sprite* sprite = sliced(texture(12, 12), CCRect(0, 0, 0, 0), CCRect(0, 0, 0, 0));
    sprite->setOpacity(40);

    // A parent's displayed opacity of 128 replaces the sprite's own 40 instead of being multiplied
    // with it, which would give about 40 * 128 / 255 = 20.
    sprite->updateDisplayedOpacity(128);

    EXPECT_EQ(sprite->getOpacity(), 128);
    EXPECT_EQ(piece(sprite, kTopLeft)->getOpacity(), 128);
}

TEST_F(Scale9Sprite, InitialisingFromAFrameNameNeedsAKnownName)
{
    CCTexture2D* image = texture(32, 32);
    // Builds in memory the dictionary a sprite-sheet description would give. It holds one frame,
    // panel.png, at (4, 4) and sized 24 x 12, with format 2 in the metadata.
    auto* entry = engine::CCDictionary::create();
    entry->setObject(engine::CCString::create("{{4,4},{24,12}}"), "frame");
    auto* frames = engine::CCDictionary::create();
    frames->setObject(entry, "panel.png");
    auto* metadata = engine::CCDictionary::create();
    metadata->setObject(engine::CCString::create("2"), "format");
    auto* description = engine::CCDictionary::create();
    description->setObject(frames, "frames");
    description->setObject(metadata, "metadata");
    engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithDictionary(description,
                                                                                        image);

    CCScale9Sprite* sprite = CCScale9Sprite::create();
    ASSERT_TRUE(sprite->initWithSpriteFrameName("panel.png"));
    EXPECT_TRUE(sprite->getOriginalSize().equals(CCSize(24, 12)));
    // A third of 24 x 12 is 8 x 4, offset by the frame's origin (4, 4).
    expectRect(piece(sprite, kTopLeft)->getTextureRect(), CCRect(4, 4, 8, 4), "top left");

    CCSprite* before = piece(sprite, kCentre);
    // An unknown name fails before anything is replaced.
    EXPECT_FALSE(sprite->initWithSpriteFrameName("unknown.png"));
    EXPECT_EQ(piece(sprite, kCentre), before) << "the old pieces stay";
}

TEST_F(Scale9Sprite, MissingImagesChangeNothing)
{
    CCScale9Sprite* sprite = sliced(texture(12, 12), CCRect(0, 0, 0, 0), CCRect(0, 0, 0, 0));
    CCSpriteBatchNode* batch = sprite->getBatchNode();
    CCSprite* centre = piece(sprite, kCentre);

    // Each of these fails: a missing file, a null frame and a null batch node. The
    // setSpriteFrame(nullptr) call returns nothing to check. Afterwards the earlier batch, pieces
    // and original size must all remain.
    EXPECT_FALSE(sprite->initWithFile("/nonexistent/picture.png"));
    EXPECT_FALSE(sprite->initWithSpriteFrame(nullptr));
    EXPECT_FALSE(
        sprite->updateWithBatchNode(nullptr, CCRect(0, 0, 4, 4), false, CCRect(0, 0, 0, 0)));
    sprite->setSpriteFrame(nullptr);

    EXPECT_EQ(sprite->getBatchNode(), batch);
    EXPECT_EQ(piece(sprite, kCentre), centre);
    EXPECT_TRUE(sprite->getOriginalSize().equals(CCSize(12, 12)));
}

// The framed picture (12 x 12, corners 4 x 4) stretched to 48 x 40 with its lower-left corner at
// (8, 8) keeps each corner 4 x 4.
class StretchedPicture : public Scale9Sprite {
protected:
    // The preferred size of 48 x 40 with the default centre anchor, centred at (8 + 24, 8 + 20),
    // puts the lower-left corner at (8, 8). The picture therefore spans x 8 to 55 and y 8 to 47.
    void showStretched(CCScale9Sprite* sprite, const std::string& snapshot)
    {
        sprite->setPreferredSize(CCSize(48, 40));
        sprite->setPosition(CCPoint(8 + 24, 8 + 20));
        scene->addChild(sprite);

        drawAndSave(snapshot);

        // The corners stay 4 x 4: red covers x 8 to 11 and y 44 to 47, so one step right of or
        // below its inner corner is grey edge.
        EXPECT_PIXEL_AT(8, 47, gui_test::kRed);
        EXPECT_PIXEL_AT(11, 44, gui_test::kRed);
        EXPECT_PIXEL_AT(12, 44, gui_test::kGrey);
        EXPECT_PIXEL_AT(11, 43, gui_test::kGrey);
        EXPECT_PIXEL_AT(55, 47, gui_test::kGreen);
        EXPECT_PIXEL_AT(52, 44, gui_test::kGreen);
        EXPECT_PIXEL_AT(51, 44, gui_test::kGrey);
        EXPECT_PIXEL_AT(8, 8, gui_test::kBlue);
        EXPECT_PIXEL_AT(11, 11, gui_test::kBlue);
        EXPECT_PIXEL_AT(12, 11, gui_test::kGrey);
        EXPECT_PIXEL_AT(55, 8, gui_test::kYellow);
        EXPECT_PIXEL_AT(52, 11, gui_test::kYellow);
        EXPECT_PIXEL_AT(52, 12, gui_test::kGrey);
        // The white centre stretches from (12, 12) to (51, 43). One column or row past the
        // picture's left, right and top edges shows the black background.
        EXPECT_PIXEL_AT(31, 27, gui_test::kWhite);
        EXPECT_PIXEL_AT(12, 12, gui_test::kWhite);
        EXPECT_PIXEL_AT(51, 43, gui_test::kWhite);
        EXPECT_PIXEL_AT(7, 27, kBlack);
        EXPECT_PIXEL_AT(56, 27, kBlack);
        EXPECT_PIXEL_AT(31, 48, kBlack);
    }
};

TEST_F(StretchedPicture, KeepsItsCornersUnscaled)
{
    CCScale9Sprite* sprite = sliced(makeTexture(gui_test::framedPicture(12), 12, 12),
                                    CCRect(0, 0, 0, 0), CCRect(0, 0, 0, 0));
    showStretched(sprite, "scale9_stretched");
}

TEST_F(StretchedPicture, FromAFrameStoredTurnedByAQuarter)
{
    // A sheet stores a rotated picture turned a quarter clockwise: the picture's top row runs
    // down the right-hand column of its region. The region is 12 x 12 at (2, 1) of 16 x 16.
    const std::vector<Pixel> picture = gui_test::framedPicture(12);
    // Texels outside the region get a colour the checks never expect, so any sampling from outside
    // the region would show up.
    std::vector<Pixel> sheet(16 * 16, Pixel{255, 0, 255, 255});
    for (int row = 0; row < 12; ++row) {
        for (int column = 0; column < 12; ++column) {
            // Picture row r goes to sheet column 2 + (11 - r), so row 0 lands in column 13, the
            // region's right-hand column. Picture column c goes to sheet row 1 + c.
            const int sheetColumn = 2 + (11 - row);
            const int sheetRow = 1 + column;
            sheet[static_cast<size_t>(sheetRow) * 16 + sheetColumn] = picture[row * 12 + column];
        }
    }
    CCScale9Sprite* sprite =
        sliced(makeTexture(sheet, 16, 16), CCRect(2, 1, 12, 12), CCRect(0, 0, 0, 0), true);
    showStretched(sprite, "scale9_rotated");
}

}  // namespace
