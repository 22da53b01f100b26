// The image view: its size against the picture's, the fit of the picture to a given size, flips
// and the nine-slice mode, drawn off screen.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/sprite_nodes/CCSprite.h"
#include "extensions/GUI/CCControlExtension/CCScale9Sprite.h"
#include "extensions/editor/GUI/ImageView.h"
#include "tests/extensions/editor/GUI/LeafWidgetTestSupport.h"

using namespace leaf_widget_test;
using engine::CCPoint;
using engine::CCRect;
using engine::CCSize;
using engine::ui::ImageView;
using engine::ui::UI_TEX_TYPE_LOCAL;

namespace {

class ImageViewTest : public LeafDrawTest {
protected:
    // A 40 x 20 picture in four quadrants.
    ImageView* imageOf40By20()
    {
        // In the upright picture the top-left is red, top-right green, bottom-left blue and
        // bottom-right white, as the first flip case expects.
        const std::string path = writePng(files, "image.png", 40, 20, quadrants(40, 20));
        ImageView* view = ImageView::create();
        view->loadTexture(path.c_str(), UI_TEX_TYPE_LOCAL);
        return view;
    }

    // The point only carries the renderer's two scale factors as a pair.
    static CCPoint rendererScale(ImageView* view)
    {
        return CCPoint(view->getVirtualRenderer()->getScaleX(),
                       view->getVirtualRenderer()->getScaleY());
    }
};

TEST_F(ImageViewTest, ThePictureGivesTheSizeUntilASizeIsAskedFor)
{
    ImageView* view = imageOf40By20();
    EXPECT_TRUE(view->isIgnoreContentAdaptWithSize()) << "content adaptation is on after init";
    EXPECT_TRUE(view->getSize().equals(CCSize(40, 20)));
    EXPECT_TRUE(view->getContentSize().equals(CCSize(40, 20)));
    EXPECT_FLOAT_EQ(rendererScale(view).x, 1);
    EXPECT_FLOAT_EQ(rendererScale(view).y, 1);

    view->ignoreContentAdaptWithSize(false);
    // 80 / 40 = 2 across and 80 / 20 = 4 up.
    view->setSize(CCSize(80, 80));
    EXPECT_TRUE(view->getSize().equals(CCSize(80, 80)));
    EXPECT_TRUE(view->getContentSize().equals(CCSize(40, 20))) << "the picture's own size stays";
    EXPECT_FLOAT_EQ(rendererScale(view).x, 2);
    EXPECT_FLOAT_EQ(rendererScale(view).y, 4);

    // Turning adaptation back on drops the asked-for size and brings back the picture's size and
    // scale 1.
    view->ignoreContentAdaptWithSize(true);
    EXPECT_TRUE(view->getSize().equals(CCSize(40, 20)));
    EXPECT_FLOAT_EQ(rendererScale(view).x, 1);
    EXPECT_FLOAT_EQ(rendererScale(view).y, 1);
}

TEST_F(ImageViewTest, APictureStretchedToEightyByEightyFillsIt)
{
    ImageView* view = imageOf40By20();
    view->ignoreContentAdaptWithSize(false);
    view->setSize(CCSize(80, 80));
    // Half scale on the way to the screen, so the 80 x 80 widget shows as 40 x 40 in the frame.
    engine::CCNode* half = place(engine::CCNode::create(), 0, 0);
    half->setScale(0.5f);
    // (64, 64) under the half-scale parent lands at (32, 32) in the frame. The 40 x 40 image there
    // spans 12 to 52.
    view->setPosition(CCPoint(64, 64));
    half->addChild(view);
    drawAndSave("image_view_stretched_2x4");

    EXPECT_EQ(inkedBounds().origin.x, 12);
    EXPECT_EQ(inkedBounds().origin.y, 12);
    EXPECT_EQ(inkedBounds().extent.width, 40);
    EXPECT_EQ(inkedBounds().extent.height, 40);
    // y grows upward, so y = 49 is near the top edge. Each check sits just inside one corner, in
    // one quadrant.
    EXPECT_PIXEL_AT(15, 49, kRed);
    EXPECT_PIXEL_AT(48, 49, kGreen);
    EXPECT_PIXEL_AT(15, 14, kBlue);
    EXPECT_PIXEL_AT(48, 14, kWhite);
}

struct FlipCase {
    const char* name;
    bool flipX, flipY;
    Pixel topLeft, topRight, bottomLeft, bottomRight;
};

// Flipping X swaps the left and right columns, and flipping Y swaps the top and bottom rows.
const std::vector<FlipCase> kFlipCases = {
    {"image_view_upright", false, false, kRed, kGreen, kBlue, kWhite},
    {"image_view_flip_x", true, false, kGreen, kRed, kWhite, kBlue},
    {"image_view_flip_y", false, true, kBlue, kWhite, kRed, kGreen},
    {"image_view_flip_both", true, true, kWhite, kBlue, kGreen, kRed},
};

TEST_F(ImageViewTest, FlipsMirrorThePictureInPlace)
{
    struct Mode {
        const char* name;
        bool scale9;
    };
    ImageView* view = place(imageOf40By20(), 32, 32);
    for (const Mode& mode : {Mode{"sprite", false}, Mode{"nine-slice", true}}) {
        view->setScale9Enabled(mode.scale9);
        // Nine-slice follows the widget's size. Setting 40 x 20 in both modes keeps the picture at
        // its own size, so the same pixel checks hold.
        view->setSize(CCSize(40, 20));
        for (const FlipCase& row : kFlipCases) {
            SCOPED_TRACE(std::string(mode.name) + " " + row.name);
            view->setFlipX(row.flipX);
            view->setFlipY(row.flipY);
            drawAndSave(std::string(row.name) + (mode.scale9 ? "_nine_slice" : ""));
            // The picture covers (12, 22) to (52, 42) whichever way it faces.
            EXPECT_PIXEL_AT(14, 40, row.topLeft);
            EXPECT_PIXEL_AT(50, 40, row.topRight);
            EXPECT_PIXEL_AT(14, 24, row.bottomLeft);
            EXPECT_PIXEL_AT(50, 24, row.bottomRight);
            EXPECT_EQ(inkedBounds().origin.x, 12);
            EXPECT_EQ(inkedBounds().extent.width, 40);
            EXPECT_EQ(inkedBounds().extent.height, 20);
            if (mode.scale9) {
                // The nine-slice node has no flip of its own: a scale of exactly -1 mirrors it.
                EXPECT_EQ(view->getVirtualRenderer()->getScaleX(), row.flipX ? -1.0f : 1.0f);
                EXPECT_EQ(view->getVirtualRenderer()->getScaleY(), row.flipY ? -1.0f : 1.0f);
            } else {
                // A static_cast is enough here because sprite mode uses a CCSprite renderer.
                auto* sprite = static_cast<engine::CCSprite*>(view->getVirtualRenderer());
                EXPECT_EQ(sprite->isFlipX(), row.flipX);
                EXPECT_EQ(sprite->isFlipY(), row.flipY);
            }
        }
    }
}

TEST_F(ImageViewTest, AnEmptyOrNullNameKeepsThePicture)
{
    ImageView* view = imageOf40By20();
    const std::string before = view->getTextureFile();
    // The empty name and the null name, even with another texture type, must both leave the file,
    // the type and the size untouched.
    view->loadTexture("", UI_TEX_TYPE_LOCAL);
    view->loadTexture(nullptr, engine::ui::UI_TEX_TYPE_PLIST);
    EXPECT_EQ(view->getTextureFile(), before);
    EXPECT_EQ(view->getTextureType(), UI_TEX_TYPE_LOCAL);
    EXPECT_TRUE(view->getSize().equals(CCSize(40, 20)));
}

TEST_F(ImageViewTest, AMissingPictureLeavesAnEmptyImageAtScaleOne)
{
    ImageView* view = ImageView::create();
    // No file is written under this name, so nothing can load.
    view->loadTexture((files / "missing.png").c_str(), UI_TEX_TYPE_LOCAL);
    EXPECT_TRUE(view->getContentSize().equals(engine::CCSizeZero));
    view->ignoreContentAdaptWithSize(false);
    view->setSize(CCSize(30, 30));
    // A zero-sized picture gets no scale: both factors stay 1 even for a 30 x 30 size.
    EXPECT_FLOAT_EQ(rendererScale(view).x, 1);
    EXPECT_FLOAT_EQ(rendererScale(view).y, 1);
}

TEST_F(ImageViewTest, NineSliceModeFollowsTheSizeAndGivesBackTheEarlierChoice)
{
    ImageView* view = imageOf40By20();
    ASSERT_TRUE(view->isIgnoreContentAdaptWithSize());
    // The size is asked for while adaptation is still on. It is kept, and nine-slice uses it below
    // once it turns adaptation off.
    view->setSize(CCSize(100, 30));

    view->setScale9Enabled(true);
    auto* nineSlice = dynamic_cast<engine::extension::CCScale9Sprite*>(view->getVirtualRenderer());
    ASSERT_NE(nineSlice, nullptr);
    EXPECT_FALSE(view->isIgnoreContentAdaptWithSize());
    EXPECT_TRUE(view->getSize().equals(CCSize(100, 30)));
    EXPECT_TRUE(nineSlice->getContentSize().equals(CCSize(100, 30)))
        << "the nine slices are stretched to the widget";
    EXPECT_TRUE(view->getContentSize().equals(CCSize(40, 20)));

    view->ignoreContentAdaptWithSize(true);
    EXPECT_FALSE(view->isIgnoreContentAdaptWithSize()) << "refused while nine-slice is on";

    view->setScale9Enabled(false);
    EXPECT_NE(dynamic_cast<engine::CCSprite*>(view->getVirtualRenderer()), nullptr);
    EXPECT_TRUE(view->isIgnoreContentAdaptWithSize()) << "the choice in force before";
    EXPECT_TRUE(view->getSize().equals(CCSize(40, 20)));
}

TEST_F(ImageViewTest, CapInsetsSetBeforeNineSliceTakeEffectWhenItIsOn)
{
    ImageView* view = imageOf40By20();
    // Insets set before nine-slice is enabled are held until the nine-slice renderer exists, and
    // then handed to it.
    const CCRect insets(5, 4, 30, 12);
    view->setCapInsets(insets);
    view->setScale9Enabled(true);
    auto* nineSlice = static_cast<engine::extension::CCScale9Sprite*>(view->getVirtualRenderer());
    EXPECT_TRUE(nineSlice->getCapInsets().equals(insets));
}

TEST_F(ImageViewTest, AStretchedNineSliceKeepsItsCornersAndStretchesItsMiddle)
{
    // A 12 x 12 frame: a 4-pixel red border around a green middle.
    std::vector<Pixel> pixels;
    for (int row = 0; row < 12; ++row) {
        for (int column = 0; column < 12; ++column) {
            // A pixel is border when it lies in the first or last four rows or columns, which
            // leaves a 4 x 4 green middle.
            const bool border = row < 4 || row >= 8 || column < 4 || column >= 8;
            pixels.push_back(border ? kRed : kGreen);
        }
    }
    ImageView* view = ImageView::create();
    view->loadTexture(writePng(files, "frame.png", 12, 12, pixels).c_str(), UI_TEX_TYPE_LOCAL);
    view->setScale9Enabled(true);
    // The inset rectangle (4, 4, 4, 4) marks that 4 x 4 middle, so the corners stay 4 x 4. The
    // middle stretches from 4 x 4 to 40 x 16 for the 48 x 24 size.
    view->setCapInsets(CCRect(4, 4, 4, 4));
    view->setSize(CCSize(48, 24));
    place(view, 32, 32);
    drawAndSave("image_view_nine_slice");

    // (8, 20) to (56, 44): the border stays 4 pixels wide, the middle takes the rest (its
    // edges blend with the border where the stretched texels meet).
    EXPECT_PIXEL_AT(9, 21, kRed);
    EXPECT_PIXEL_AT(10, 32, kRed);
    EXPECT_PIXEL_AT(53, 32, kRed);
    EXPECT_PIXEL_AT(32, 42, kRed);
    EXPECT_PIXEL_AT(32, 21, kRed);
    // x = 20 and x = 44 lie well inside the stretched middle, away from the blended edges.
    EXPECT_PIXEL_AT(20, 32, kGreen);
    EXPECT_PIXEL_AT(44, 32, kGreen);
    EXPECT_PIXEL_AT(32, 32, kGreen);
    EXPECT_EQ(inkedBounds().extent.width, 48);
    EXPECT_EQ(inkedBounds().extent.height, 24);
}

TEST_F(ImageViewTest, ColourAndOpacityTintThePicture)
{
    ImageView* view = place(imageOf40By20(), 32, 32);
    view->setColor(engine::ccc3(255, 0, 0));
    view->setOpacity(128);
    // The frame is drawn but not saved.
    frame();
    // White quadrant tinted red at half opacity over black.
    const Pixel tinted = gl->readPixel(50, 24);
    // Full red at opacity 128 over black gives about 255 × 128 / 255 = 128 red, with a tolerance
    // of 3 for rounding.
    EXPECT_NEAR(tinted.r, 128, 3);
    EXPECT_LE(tinted.g, 2);
    EXPECT_LE(tinted.b, 2);
}

TEST_F(ImageViewTest, ACloneShowsTheSamePictureTheSameWay)
{
    ImageView* view = imageOf40By20();
    // Insets, nine-slice, size and flip are all set, so the clone has every one of them to carry
    // over.
    view->setCapInsets(CCRect(2, 2, 36, 16));
    view->setScale9Enabled(true);
    view->setSize(CCSize(60, 30));
    view->setFlipX(true);

    auto* copy = dynamic_cast<ImageView*>(view->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->getTextureFile(), view->getTextureFile());
    EXPECT_TRUE(copy->isScale9Enabled());
    EXPECT_TRUE(copy->getCapInsets().equals(CCRect(2, 2, 36, 16)));
    EXPECT_TRUE(copy->getSize().equals(CCSize(60, 30)));
    EXPECT_TRUE(copy->getVirtualRenderer()->getContentSize().equals(CCSize(60, 30)));
    // In nine-slice mode the flip shows as a scale of -1 on the renderer.
    EXPECT_EQ(copy->getVirtualRenderer()->getScaleX(), -1.0f);
    EXPECT_STREQ(copy->getDescription(), "ImageView");
}

}  // namespace
