// What a layout draws, read back from the off-screen surface (one point per pixel, black
// background): its colour and picture backgrounds, and the stencil clipping of nested layouts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CCDirector.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Layout.h"
#include "tests/extensions/editor/GUI/LeafWidgetTestSupport.h"

using namespace engine::ui;
using engine::CCPoint;
using engine::CCRect;
using engine::CCSize;
using leaf_widget_test::kBlue;
using leaf_widget_test::kGreen;
using leaf_widget_test::kRed;
using testing_support::Pixel;

namespace {

// The two numbers of a size or a point, for comparisons that print both on failure.
inline std::vector<float> dims(const engine::CCSize& size)
{
    return {size.width, size.height};
}
inline std::vector<float> dims(const engine::CCPoint& point)
{
    return {point.x, point.y};
}

Layout* layoutAt(float x, float y, float width, float height)
{
    Layout* layout = Layout::create();
    layout->setSize(CCSize(width, height));
    layout->setPosition(CCPoint(x, y));
    return layout;
}

// A layout filled with one colour, for seeing where clipping lets drawing through.
Layout* filled(float x, float y, float width, float height, const engine::ccColor3B& colour)
{
    Layout* layout = layoutAt(x, y, width, height);
    layout->setBackGroundColorType(BG_COLOR_SOLID);
    layout->setBackGroundColor(colour);
    return layout;
}

const engine::ccColor3B kGreen3 = {0, 255, 0};
const engine::ccColor3B kRed3 = {255, 0, 0};
const engine::ccColor3B kBlue3 = {0, 0, 255};

class LayoutDrawTest : public leaf_widget_test::LeafDrawTest {
protected:
    // Whether the pixel shows green and nothing else.
    bool green(int x, int y) const { return engine_draw_test::near(gl->readPixel(x, y), kGreen); }
    bool black(int x, int y) const { return engine_draw_test::near(gl->readPixel(x, y), kBlack); }
};

}  // namespace

TEST_F(LayoutDrawTest, SolidColourFillsTheLayoutAndFollowsItsSize)
{
    Layout* layout = filled(10, 10, 20, 10, kRed3);
    scene->addChild(layout);
    drawAndSave("layout_solid");
    EXPECT_PIXEL_AT(10, 10, kRed);
    EXPECT_PIXEL_AT(29, 19, kRed);
    EXPECT_PIXEL_AT(30, 15, kBlack);
    EXPECT_PIXEL_AT(15, 20, kBlack);

    layout->setSize(CCSize(40, 30));
    drawAndSave("layout_solid_resized");
    EXPECT_PIXEL_AT(49, 39, kRed);
    EXPECT_PIXEL_AT(50, 39, kBlack);
}

TEST_F(LayoutDrawTest, SolidColourOpacityBlendsOverWhatIsBehind)
{
    Layout* layout = filled(0, 0, 64, 64, kRed3);
    layout->setBackGroundColorOpacity(128);
    scene->addChild(layout);
    drawAndSave("layout_solid_half");
    const Pixel pixel = gl->readPixel(32, 32);
    EXPECT_NEAR(pixel.r, 128, 3);
    EXPECT_EQ(pixel.g, 0);
}

TEST_F(LayoutDrawTest, GradientRunsFromStartAtTheTopToEndAtTheBottom)
{
    Layout* layout = layoutAt(0, 0, 64, 64);
    layout->setBackGroundColorType(BG_COLOR_GRADIENT);
    layout->setBackGroundColor(kRed3, kBlue3);
    scene->addChild(layout);
    drawAndSave("layout_gradient");
    const Pixel top = gl->readPixel(32, 62);
    const Pixel bottom = gl->readPixel(32, 1);
    EXPECT_GT(top.r, 240);
    EXPECT_LT(top.b, 15);
    EXPECT_GT(bottom.b, 240);
    EXPECT_LT(bottom.r, 15);

    // Along x instead, the start colour is on the left.
    layout->setBackGroundColorVector(CCPoint(1, 0));
    drawAndSave("layout_gradient_across");
    EXPECT_GT(gl->readPixel(1, 32).r, 240);
    EXPECT_GT(gl->readPixel(62, 32).b, 240);
}

TEST_F(LayoutDrawTest, SwitchingTheColourTypeReplacesTheLayer)
{
    Layout* layout = filled(0, 0, 64, 64, kRed3);
    scene->addChild(layout);
    layout->setBackGroundColorType(BG_COLOR_NONE);
    drawAndSave("layout_colour_none");
    EXPECT_PIXEL_AT(32, 32, kBlack);
    layout->setBackGroundColorType(BG_COLOR_SOLID);
    drawAndSave("layout_colour_again");
    // The stored colour comes back with the type.
    EXPECT_PIXEL_AT(32, 32, kRed);
}

TEST_F(LayoutDrawTest, PictureIsCentredAndFollowsASizeChange)
{
    const std::string picture = leaf_widget_test::writeSolidPng(files, "green.png", 8, 8, kGreen);
    Layout* layout = layoutAt(10, 10, 20, 20);
    layout->setBackGroundImage(picture.c_str());
    scene->addChild(layout);
    drawAndSave("layout_picture");
    EXPECT_EQ(dims(inkedBounds().origin), dims(CCPoint(16, 16)));
    EXPECT_EQ(dims(inkedBounds().extent), dims(CCSize(8, 8)));

    layout->setSize(CCSize(40, 40));
    drawAndSave("layout_picture_resized");
    EXPECT_EQ(dims(inkedBounds().origin), dims(CCPoint(26, 26)));
}

TEST_F(LayoutDrawTest, NineSlicePictureStretchesOverTheLayoutKeepingItsCorners)
{
    // 8 x 8 quadrants: red top left, green top right, blue bottom left, white bottom right.
    const std::string picture =
        leaf_widget_test::writePng(files, "quadrants.png", 8, 8, leaf_widget_test::quadrants(8, 8));
    Layout* layout = layoutAt(10, 10, 40, 30);
    layout->setBackGroundImageScale9Enabled(true);
    layout->setBackGroundImage(picture.c_str());
    layout->setBackGroundImageCapInsets(CCRect(3, 3, 2, 2));
    scene->addChild(layout);
    drawAndSave("layout_nine_slice");
    EXPECT_EQ(dims(inkedBounds().origin), dims(CCPoint(10, 10)));
    EXPECT_EQ(dims(inkedBounds().extent), dims(CCSize(40, 30)));
    EXPECT_PIXEL_AT(11, 38, kRed);
    EXPECT_PIXEL_AT(48, 38, kGreen);
    EXPECT_PIXEL_AT(11, 11, kBlue);

    // Turning nine-slice off keeps the picture, now at its own size in the middle.
    layout->setBackGroundImageScale9Enabled(false);
    drawAndSave("layout_nine_slice_off");
    EXPECT_EQ(dims(inkedBounds().extent), dims(CCSize(8, 8)));
    EXPECT_EQ(dims(inkedBounds().origin), dims(CCPoint(26, 21)));
}

TEST_F(LayoutDrawTest, AnEmptyPictureNameKeepsTheCurrentPicture)
{
    const std::string picture = leaf_widget_test::writeSolidPng(files, "green.png", 8, 8, kGreen);
    Layout* layout = layoutAt(0, 0, 64, 64);
    layout->setBackGroundImage(picture.c_str());
    layout->setBackGroundImage("");
    layout->setBackGroundImage(nullptr);
    scene->addChild(layout);
    drawAndSave("layout_picture_kept");
    EXPECT_STREQ(layout->getBackGroundImageFileName(), picture.c_str());
    EXPECT_PIXEL_AT(32, 32, kGreen);
}

TEST_F(LayoutDrawTest, ClippingLetsDrawingThroughOnlyInsideEveryClippingLayout)
{
    // Outer clip: (10, 10) to (40, 40). Inner clip, in the outer's space from (20, 0): world
    // (30, 10) to (60, 40). Inside the inner one, a green layout far larger than both.
    Layout* outer = layoutAt(10, 10, 30, 30);
    outer->setClippingEnabled(true);
    Layout* inner = layoutAt(20, 0, 30, 30);
    inner->setClippingEnabled(true);
    inner->addChild(filled(-40, -40, 128, 128, kGreen3));
    outer->addChild(inner);
    scene->addChild(outer);
    drawAndSave("layout_clip_nested");

    EXPECT_EQ(dims(inkedBounds().origin), dims(CCPoint(30, 10)));
    EXPECT_EQ(dims(inkedBounds().extent), dims(CCSize(10, 30)));
    EXPECT_TRUE(green(35, 20));
    EXPECT_TRUE(black(25, 20)) << "inside the outer clip, outside the inner one";
    EXPECT_TRUE(black(45, 20)) << "inside the inner clip, outside the outer one";

    // Without clipping the inner layout lets the green through to the outer's edges.
    inner->setClippingEnabled(false);
    drawAndSave("layout_clip_outer_only");
    EXPECT_EQ(dims(inkedBounds().origin), dims(CCPoint(10, 10)));
    EXPECT_EQ(dims(inkedBounds().extent), dims(CCSize(30, 30)));
}

TEST_F(LayoutDrawTest, ClippingDoesNotLeakIntoWhatIsDrawnAfterIt)
{
    Layout* clipped = layoutAt(0, 0, 10, 10);
    clipped->setClippingEnabled(true);
    clipped->addChild(filled(0, 0, 64, 64, kRed3));
    scene->addChild(clipped);
    scene->addChild(filled(20, 20, 20, 20, kGreen3));
    drawAndSave("layout_clip_then_plain");
    EXPECT_PIXEL_AT(5, 5, kRed);
    EXPECT_PIXEL_AT(15, 15, kBlack);
    EXPECT_PIXEL_AT(30, 30, kGreen);
}

// The surface has 8 stencil bits: a clipping layout nested inside 8 others draws without a clip
// of its own, while one inside 7 still clips.
TEST_F(LayoutDrawTest, NestingDeeperThanTheStencilBitsDrawsTheInnermostUnclipped)
{
    GLint bits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &bits);
    ASSERT_EQ(bits, 8);
    struct Case {
        const char* name;
        int fullScreenLevels;
        bool innermostClips;
    };
    const std::vector<Case> cases = {
        {"seven around it", 7, true},
        {"eight around it", 8, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        scene->removeAllChildren();
        engine::CCNode* parent = scene;
        for (int level = 0; level < row.fullScreenLevels; ++level) {
            Layout* whole = layoutAt(0, 0, 64, 64);
            whole->setClippingEnabled(true);
            parent->addChild(whole);
            parent = whole;
        }
        Layout* small = layoutAt(0, 0, 10, 10);
        small->setClippingEnabled(true);
        small->addChild(filled(0, 0, 64, 64, kGreen3));
        parent->addChild(small);
        drawAndSave(std::string("layout_clip_depth_") + std::to_string(row.fullScreenLevels));
        EXPECT_TRUE(green(5, 5));
        EXPECT_EQ(green(40, 40), !row.innermostClips);
    }
}

TEST_F(LayoutDrawTest, ADisabledLayoutDrawsNothing)
{
    Layout* layout = filled(0, 0, 64, 64, kRed3);
    layout->addChild(filled(0, 0, 10, 10, kGreen3));
    scene->addChild(layout);
    layout->setEnabled(false);
    drawAndSave("layout_disabled");
    EXPECT_EQ(dims(inkedBounds().extent), dims(CCSize(0, 0)));
}

namespace {

// A 32 x 32 red layout at (16, 16) with one picture over it, as a case sets it up.
struct CoverCase {
    const char* name;
    // Gives the layout its picture.
    void (*cover)(Layout* layout, const enginetest::TempFolder& files);
    bool colourDrawn;
};

ImageView* imageOver(Layout* layout, const std::string& picture)
{
    ImageView* image = ImageView::create();
    image->loadTexture(picture.c_str());
    image->setPosition(CCPoint(16, 16));
    layout->addChild(image);
    return image;
}

const CoverCase kCoverCases[] = {
    {"opaque background image the layout's size",
     [](Layout* layout, const enginetest::TempFolder& files) {
         layout->setBackGroundImage(
             leaf_widget_test::writeSolidPng(files, "g32.png", 32, 32, kGreen).c_str());
     },
     false},
    {"opaque image widget over the whole layout",
     [](Layout* layout, const enginetest::TempFolder& files) {
         imageOver(layout, leaf_widget_test::writeSolidPng(files, "g40.png", 40, 40, kGreen));
     },
     false},
    {"picture smaller than the layout",
     [](Layout* layout, const enginetest::TempFolder& files) {
         imageOver(layout, leaf_widget_test::writeSolidPng(files, "g16.png", 16, 16, kGreen));
     },
     true},
    {"picture with one translucent texel",
     [](Layout* layout, const enginetest::TempFolder& files) {
         std::vector<Pixel> texels(32 * 32, kGreen);
         texels[5 * 32 + 7] = Pixel{0, 128, 0, 128};
         imageOver(layout, leaf_widget_test::writePng(files, "holed.png", 32, 32, texels));
     },
     true},
    {"faded picture",
     [](Layout* layout, const enginetest::TempFolder& files) {
         imageOver(layout, leaf_widget_test::writeSolidPng(files, "g32.png", 32, 32, kGreen))
             ->setOpacity(200);
     },
     true},
    {"hidden picture",
     [](Layout* layout, const enginetest::TempFolder& files) {
         imageOver(layout, leaf_widget_test::writeSolidPng(files, "g32.png", 32, 32, kGreen))
             ->setVisible(false);
     },
     true},
    {"turned picture",
     [](Layout* layout, const enginetest::TempFolder& files) {
         imageOver(layout, leaf_widget_test::writeSolidPng(files, "g40.png", 40, 40, kGreen))
             ->setRotation(30);
     },
     true},
};

}  // namespace

// The background colour under an opaque picture that covers the layout is never seen, so it is
// not filled; anything less than a full cover still shows it, and no pixel differs either way.
TEST_F(LayoutDrawTest, ColourHiddenUnderAnOpaqueCoveringPictureIsNotFilled)
{
    for (const CoverCase& c : kCoverCases) {
        SCOPED_TRACE(c.name);
        Layout* layout = filled(16, 16, 32, 32, kRed3);
        c.cover(layout, files);
        scene->addChild(layout);
        const auto drawLayout = [&] {
            glClear(GL_COLOR_BUFFER_BIT);
            const unsigned int before = engine::g_uNumberOfDraws;
            layout->visit();
            return engine::g_uNumberOfDraws - before;
        };
        const unsigned int withColour = drawLayout();
        const std::vector<Pixel> colouredFrame = gl->readFrame();
        layout->setBackGroundColorType(BG_COLOR_NONE);
        const unsigned int withoutColour = drawLayout();
        const std::vector<Pixel> plainFrame = gl->readFrame();
        EXPECT_EQ(withColour - withoutColour, c.colourDrawn ? 1u : 0u);
        EXPECT_EQ(colouredFrame != plainFrame, c.colourDrawn) << "the colour shows where drawn";
        scene->removeChild(layout, true);
    }
}

namespace {

// A screen of layouts whose last picture may paint the whole 64 x 64 screen: a red root with a
// background picture, an image and a coloured panel under it, a translucent image over it.
struct ScreenCoverCase {
    const char* name;
    // Makes the picture drawn last but one, as the case wants it.
    ImageView* (*cover)(const enginetest::TempFolder& files);
    // Whether the picture sits inside a full-size layout rather than straight on the root.
    bool inPage;
    // The draws left out beyond those that opaque rectangles leave out anyway: everything under
    // a full cover, or only the small picture that a smaller opaque one still covers.
    unsigned int drawsSaved;
};

ImageView* screenPicture(const enginetest::TempFolder& files, int width, int height)
{
    ImageView* image = ImageView::create();
    // Named by size: the texture cache keeps a picture by its file's name.
    const std::string name =
        "screen" + std::to_string(width) + "x" + std::to_string(height) + ".png";
    image->loadTexture(leaf_widget_test::writePng(files, name, width, height,
                                                  leaf_widget_test::quadrants(width, height))
                           .c_str());
    image->setPosition(CCPoint(32, 32));
    return image;
}

const ScreenCoverCase kScreenCoverCases[] = {
    {"opaque picture over the whole screen",
     [](const enginetest::TempFolder& files) { return screenPicture(files, 64, 64); }, false, 4},
    {"opaque picture over the whole screen inside a page",
     [](const enginetest::TempFolder& files) { return screenPicture(files, 64, 64); }, true, 4},
    {"picture one row short of the screen",
     [](const enginetest::TempFolder& files) { return screenPicture(files, 64, 63); }, false, 1},
    {"picture with one translucent texel",
     [](const enginetest::TempFolder& files) {
         std::vector<Pixel> texels = leaf_widget_test::quadrants(64, 64);
         texels[40 * 64 + 3].a = 200;
         ImageView* image = ImageView::create();
         image->loadTexture(
             leaf_widget_test::writePng(files, "holed64.png", 64, 64, texels).c_str());
         image->setPosition(CCPoint(32, 32));
         return image;
     },
     false, 0},
    {"faded picture",
     [](const enginetest::TempFolder& files) {
         ImageView* image = screenPicture(files, 64, 64);
         image->setOpacity(250);
         return image;
     },
     false, 0},
    {"turned picture",
     [](const enginetest::TempFolder& files) {
         ImageView* image = screenPicture(files, 96, 96);
         image->setRotation(90);
         return image;
     },
     false, 0},
};

// The screen, with the covering picture given straight to its layout or, for drawing everything
// as it would be without any skip, through a plain node that no layout looks into.
Layout* screenWith(const ScreenCoverCase& c, const enginetest::TempFolder& files, bool plain)
{
    Layout* root = filled(0, 0, 64, 64, kRed3);
    root->setBackGroundImage(
        leaf_widget_test::writeSolidPng(files, "g8.png", 8, 8, kGreen).c_str());
    Layout* panel = filled(4, 4, 30, 20, kBlue3);
    imageOver(panel, leaf_widget_test::writeSolidPng(files, "b4.png", 4, 4, kBlue));
    root->addChild(panel);
    Layout* page = root;
    if (c.inPage) {
        page = filled(0, 0, 64, 64, kBlue3);
        root->addChild(page);
        page->addChild(filled(10, 30, 20, 20, kGreen3));
    }
    ImageView* cover = c.cover(files);
    if (plain) {
        engine::CCNode* wrapper = engine::CCNode::create();
        wrapper->addChild(cover);
        page->addChild(wrapper);
    } else {
        page->addChild(cover);
    }
    ImageView* over = imageOver(
        root, leaf_widget_test::writeSolidPng(files, "w6.png", 6, 6, leaf_widget_test::kWhite));
    over->setOpacity(128);
    over->setPosition(CCPoint(50, 12));
    return root;
}

}  // namespace

// Whatever a fully opaque picture over the whole screen paints over is not drawn at all; every
// pixel of the frame is the same as when everything is drawn, and anything short of such a
// picture leaves drawn what it does not cover whole.
TEST_F(LayoutDrawTest, WhatAnOpaquePictureOverTheScreenHidesIsNotDrawn)
{
    for (const ScreenCoverCase& c : kScreenCoverCases) {
        SCOPED_TRACE(c.name);
        const auto drawScreen = [&](bool plain, const std::string& saved) {
            Layout* screen = screenWith(c, files, plain);
            scene->addChild(screen);
            glClear(GL_COLOR_BUFFER_BIT);
            const unsigned int before = engine::g_uNumberOfDraws;
            screen->visit();
            const unsigned int draws = engine::g_uNumberOfDraws - before;
            gl->saveFrame(saved);
            scene->removeChild(screen, true);
            return std::make_pair(draws, gl->readFrame());
        };
        const auto [allDraws, allFrame] = drawScreen(true, "layout_screen_cover_all");
        const auto [draws, frame] = drawScreen(false, "layout_screen_cover");
        EXPECT_TRUE(frame == allFrame) << "a pixel differs";
        EXPECT_EQ(allDraws - draws, c.drawsSaved);
        // The translucent image drawn after the picture still shows over it.
        EXPECT_GT(gl->readPixel(52, 14).r, 100);
    }
}

// Two clipping layouts side by side take the same stencil bit: the second one's children, as
// large as the screen, show only inside it, never where the first one left the bit set.
TEST_F(LayoutDrawTest, ASecondClipOnTheSameLevelShowsNothingInsideTheFirst)
{
    Layout* first = layoutAt(0, 0, 20, 20);
    first->setClippingEnabled(true);
    first->addChild(filled(0, 0, 64, 64, kRed3));
    Layout* second = layoutAt(40, 40, 10, 10);
    second->setClippingEnabled(true);
    second->addChild(filled(-40, -40, 64, 64, kGreen3));
    scene->addChild(first);
    scene->addChild(second);
    drawAndSave("layout_clip_side_by_side");
    EXPECT_PIXEL_AT(10, 10, kRed);
    EXPECT_TRUE(green(45, 45));
    EXPECT_TRUE(black(30, 30));
    EXPECT_TRUE(black(55, 55));
}

// A picture under opaque rectangles that cover it only together (a bar, a page's picture and
// another bar, as on the hub) is not drawn; with a row between them left open, it is.
TEST_F(LayoutDrawTest, APictureCoveredByOpaqueRectanglesTogetherIsNotDrawn)
{
    struct Case {
        const char* name;
        float bottomBarHeight;
        unsigned int drawsSaved;
    };
    const std::vector<Case> cases = {{"the bars meet the page", 16, 1}, {"a row left open", 15, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto drawScreen = [&](bool plain) {
            Layout* screen = layoutAt(0, 0, 64, 64);
            imageOver(screen, leaf_widget_test::writePng(files, "q64.png", 64, 64,
                                                         leaf_widget_test::quadrants(64, 64)))
                ->setPosition(CCPoint(32, 32));
            screen->addChild(filled(0, 48, 64, 16, kRed3));
            ImageView* page = ImageView::create();
            page->loadTexture(
                leaf_widget_test::writeSolidPng(files, "b64x32.png", 64, 32, kBlue).c_str());
            page->setPosition(CCPoint(32, 32));
            if (plain) {
                engine::CCNode* wrapper = engine::CCNode::create();
                wrapper->addChild(page);
                screen->addChild(wrapper);
            } else {
                screen->addChild(page);
            }
            screen->addChild(filled(0, 0, 64, c.bottomBarHeight, kGreen3));
            scene->addChild(screen);
            glClear(GL_COLOR_BUFFER_BIT);
            const unsigned int before = engine::g_uNumberOfDraws;
            screen->visit();
            const unsigned int draws = engine::g_uNumberOfDraws - before;
            gl->saveFrame(plain ? "layout_rect_cover_all" : "layout_rect_cover");
            scene->removeChild(screen, true);
            return std::make_pair(draws, gl->readFrame());
        };
        const auto [allDraws, allFrame] = drawScreen(true);
        const auto [draws, frame] = drawScreen(false);
        EXPECT_TRUE(frame == allFrame) << "a pixel differs";
        EXPECT_EQ(allDraws - draws, c.drawsSaved);
    }
}
