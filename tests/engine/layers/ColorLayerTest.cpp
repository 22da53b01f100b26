/*
 * Tests the colour, gradient and RGBA layers: the per-corner colours and vertices they compute,
 * how a gradient's vector and compression pick corner colours, how opacity and colour cascade to
 * children, and the pixels a drawn layer leaves over the scene's black background. Corner checks
 * read getSquareColors in the order bottom left, bottom right, top left, top right and allow a
 * 1e-5 difference per channel. Pixel checks derive the expected bytes from the blend equation in
 * overBlack rather than from fixed numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/layers_scenes_transitions_nodes/CCLayer.h"
#include "tests/engine/layers/SceneDrawTestSupport.h"

using engine::ccc3;
using engine::ccc4;
using engine::ccColor4F;
using engine::CCLayerColor;
using engine::CCLayerGradient;
using engine::CCLayerRGBA;
using engine::CCPoint;
using engine::CCSize;
using engine_draw_test::SceneDrawTest;
using testing_support::Pixel;

namespace {

// Compares the four float channels one by one within 1e-5, so a failure names the channel and
// carries the label what.
void expectColour(const ccColor4F& actual, float r, float g, float b, float a, const char* what)
{
    EXPECT_NEAR(actual.r, r, 1e-5) << what;
    EXPECT_NEAR(actual.g, g, 1e-5) << what;
    EXPECT_NEAR(actual.b, b, 1e-5) << what;
    EXPECT_NEAR(actual.a, a, 1e-5) << what;
}

// What (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA) makes of a colour over opaque black.
Pixel overBlack(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    // Each colour channel is scaled by the source alpha over black; the alpha channel blends too,
    // as source alpha times alpha plus the opaque destination's 1 times (1 - alpha). For (255, 0,
    // 0, 128): alpha is 0.502, red 128, alpha 255 x (0.252 + 0.498) = 191.
    const float alpha = a / 255.0f;
    auto channel = [alpha](float value) {
        return static_cast<unsigned char>(std::lround(value * alpha));
    };
    return Pixel{channel(r), channel(g), channel(b),
                 static_cast<unsigned char>(std::lround(255 * (alpha * alpha + (1 - alpha))))};
}

using ColorLayer = SceneDrawTest;

// With no arguments the layer takes the surface size, four transparent black corners and
// SRC_ALPHA, ONE_MINUS_SRC_ALPHA blending.
TEST_F(ColorLayer, PlainCreateIsTransparentBlackOverTheWindowWithPremultipliedBlendUntilInit)
{
    CCLayerColor* layer = CCLayerColor::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_FLOAT_EQ(layer->getContentSize().width, gl->width());
    EXPECT_FLOAT_EQ(layer->getContentSize().height, gl->height());
    for (int corner = 0; corner < 4; ++corner) {
        expectColour(layer->getSquareColors()[corner], 0, 0, 0, 0, "corner");
    }
    EXPECT_EQ(layer->getBlendFunc().src, static_cast<unsigned int>(GL_SRC_ALPHA));
    EXPECT_EQ(layer->getBlendFunc().dst, static_cast<unsigned int>(GL_ONE_MINUS_SRC_ALPHA));
}

TEST_F(ColorLayer, ColourGivesEveryCornerItsComponentsAndAlpha)
{
    // Bytes become 0 to 1 floats on every corner, the alpha 128 giving 128 / 255.
    CCLayerColor* layer = CCLayerColor::create(ccc4(255, 0, 0, 128));
    for (int corner = 0; corner < 4; ++corner) {
        expectColour(layer->getSquareColors()[corner], 1, 0, 0, 128 / 255.0f, "red corner");
    }
    EXPECT_EQ(layer->getColor().r, 255);
    EXPECT_EQ(layer->getOpacity(), 128);

    // Each setter recomputes all four corners: green 51 gives 0.2 and opacity 255 gives alpha 1.
    layer->setOpacity(255);
    layer->setColor(ccc3(0, 51, 0));
    for (int corner = 0; corner < 4; ++corner) {
        expectColour(layer->getSquareColors()[corner], 0, 0.2f, 0, 1, "recoloured corner");
    }
}

TEST_F(ColorLayer, ContentSizeMovesTheOuterCornersOnly)
{
    // Created 10 x 20 and then resized: only the three corners away from the origin move, the
    // bottom-left vertex stays at (0, 0).
    CCLayerColor* layer = CCLayerColor::create(ccc4(0, 0, 0, 255), 10, 20);
    layer->setContentSize(CCSize(30, 40));
    const engine::ccVertex2F* corners = layer->getSquareVertices();
    const float expected[4][2] = {{0, 0}, {30, 0}, {0, 40}, {30, 40}};
    for (int corner = 0; corner < 4; ++corner) {
        EXPECT_FLOAT_EQ(corners[corner].x, expected[corner][0]) << corner;
        EXPECT_FLOAT_EQ(corners[corner].y, expected[corner][1]) << corner;
    }
}

TEST_F(ColorLayer, DrawsItsRectangleBlendedOverWhatIsBelow)
{
    // A 32 x 16 rectangle at (8, 24) covers x 8 to 39 and y 24 to 39; the checks below take its
    // two inner corners and one pixel just past each edge.
    CCLayerColor* layer = CCLayerColor::create(ccc4(255, 0, 0, 128), 32, 16);
    layer->setPosition(CCPoint(8, 24));
    scene->addChild(layer);
    // Counted before drawing so the difference is the layer's own draws, which must be exactly
    // one.
    const unsigned int drawsBefore = engine::g_uNumberOfDraws;

    drawAndSave("color_layer");

    EXPECT_EQ(engine::g_uNumberOfDraws - drawsBefore, 1u);
    const Pixel inside = overBlack(255, 0, 0, 128);
    EXPECT_PIXEL_AT(8, 24, inside);
    EXPECT_PIXEL_AT(39, 39, inside);
    EXPECT_PIXEL_AT(7, 30, kBlack);
    EXPECT_PIXEL_AT(40, 30, kBlack);
    EXPECT_PIXEL_AT(20, 23, kBlack);
    EXPECT_PIXEL_AT(20, 40, kBlack);
}

TEST_F(ColorLayer, GradientRunsFromStartAtTheTopToEndAtTheBottom)
{
    CCLayerGradient* gradient =
        CCLayerGradient::create(ccc4(255, 255, 255, 255), ccc4(0, 0, 0, 255));
    scene->addChild(gradient);

    drawAndSave("gradient_layer");

    // Colours interpolate linearly between the bottom (black) and top (white) edges, so a pixel
    // row shows the value at its centre.
    for (int y : {0, 16, 31, 48, 63}) {
        // A 64-pixel column sampled at row centres: for y = 16 the grey is 255 x 16.5 / 64 = 65.7,
        // rounded to 66.
        const auto grey = static_cast<unsigned char>(std::lround(255 * (y + 0.5f) / 64));
        EXPECT_PIXEL_AT(0, y, (Pixel{grey, grey, grey, 255}));
        EXPECT_PIXEL_AT(63, y, (Pixel{grey, grey, grey, 255}));
    }
}

TEST_F(ColorLayer, GradientCornersFollowTheVector)
{
    CCLayerGradient* gradient =
        CCLayerGradient::create(ccc4(255, 255, 255, 255), ccc4(0, 0, 0, 255));
    // The pointer stays valid across setVector, which rewrites the same four colours in place.
    const ccColor4F* corners = gradient->getSquareColors();
    expectColour(corners[0], 0, 0, 0, 1, "bottom left");
    expectColour(corners[1], 0, 0, 0, 1, "bottom right");
    expectColour(corners[2], 1, 1, 1, 1, "top left");
    expectColour(corners[3], 1, 1, 1, 1, "top right");

    // A zero vector gives no direction, and every corner takes the start colour.
    gradient->setVector(CCPoint(0, 0));
    for (int corner = 0; corner < 4; ++corner) {
        expectColour(corners[corner], 1, 1, 1, 1, "no vector: the start colour");
    }

    // A diagonal from the bottom left to the top right.
    gradient->setVector(CCPoint(1, 1));
    expectColour(corners[0], 1, 1, 1, 1, "start corner");
    expectColour(corners[3], 0, 0, 0, 1, "end corner");
    expectColour(corners[1], 0.5f, 0.5f, 0.5f, 1, "half way");
}

TEST_F(ColorLayer, CompressionStretchesAnOffAxisVectorToThePureColours)
{
    CCLayerGradient* gradient =
        CCLayerGradient::create(ccc4(255, 255, 255, 255), ccc4(0, 0, 0, 255), CCPoint(2, 1));
    // Creating with a vector turns compression on, which stretches the off-axis (2, 1) so its
    // extreme corners reach pure white and black.
    ASSERT_TRUE(gradient->isCompressedInterpolation());
    const ccColor4F* corners = gradient->getSquareColors();
    expectColour(corners[0], 1, 1, 1, 1, "compressed start");
    expectColour(corners[3], 0, 0, 0, 1, "compressed end");

    gradient->setCompressedInterpolation(false);
    // Without compression the start corner gets (c + ux + uy) / (2c) with c = sqrt 2 and u = (2,
    // 1) / sqrt 5: (1.414 + 0.894 + 0.447) / 2.828 = 0.974, short of 1.
    const float c = 1.4142135f;
    const float ux = 2 / std::sqrt(5.0f);
    const float uy = 1 / std::sqrt(5.0f);
    const float start = (c + ux + uy) / (2 * c);
    expectColour(corners[0], start, start, start, 1, "uncompressed start corner");
    EXPECT_LT(corners[0].r, 1.0f);
}

TEST_F(ColorLayer, GradientOpacitiesScaleTheEndsAlpha)
{
    CCLayerGradient* gradient = CCLayerGradient::create();
    // The start colour lies at the top, so start opacity 0 clears the alpha of corners 2 and 3
    // only.
    gradient->setStartOpacity(0);
    const ccColor4F* corners = gradient->getSquareColors();
    EXPECT_FLOAT_EQ(corners[2].a, 0) << "top";
    EXPECT_FLOAT_EQ(corners[3].a, 0) << "top";
    EXPECT_FLOAT_EQ(corners[0].a, 1) << "bottom";
    EXPECT_FLOAT_EQ(corners[1].a, 1) << "bottom";

    // The layer's opacity multiplies each end's alpha: 51 / 255 = 0.2 on the fully opaque bottom.
    gradient->setOpacity(51);
    EXPECT_FLOAT_EQ(corners[0].a, 0.2f) << "the layer's opacity scales both ends";
    // A new end colour replaces the bottom corners' red, green and blue but keeps their scaled
    // alpha of 0.2.
    gradient->setEndColor(ccc3(255, 0, 0));
    expectColour(corners[0], 1, 0, 0, 0.2f, "bottom takes the end colour");
}

TEST_F(ColorLayer, CascadingOpacityReachesRgbaChildrenButNotTheirCornerColours)
{
    CCLayerRGBA* parent = CCLayerRGBA::create();
    CCLayerRGBA* child = CCLayerRGBA::create();
    CCLayerColor* colourChild = CCLayerColor::create(ccc4(0, 0, 255, 255));
    parent->addChild(child);
    parent->addChild(colourChild);
    parent->setCascadeOpacityEnabled(true);

    // With cascading on, the parent's opacity reaches every child's displayed opacity while their
    // own opacities stay 255.
    parent->setOpacity(128);

    EXPECT_EQ(parent->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getOpacity(), 255);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(colourChild->getDisplayedOpacity(), 128);
    // The colour layer's corners are not recomputed by the cascade; its own setColor rebuilds them
    // with the displayed opacity of 128.
    EXPECT_FLOAT_EQ(colourChild->getSquareColors()[0].a, 1)
        << "corner colours wait for the colour layer's own update";
    colourChild->setColor(ccc3(0, 0, 255));
    EXPECT_FLOAT_EQ(colourChild->getSquareColors()[0].a, 128 / 255.0f)
        << "its own setColor picks up the displayed opacity";
}

TEST_F(ColorLayer, CascadingColourMultipliesThroughTwoLevels)
{
    CCLayerRGBA* parent = CCLayerRGBA::create();
    CCLayerRGBA* child = CCLayerRGBA::create();
    CCLayerRGBA* grandchild = CCLayerRGBA::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setCascadeColorEnabled(true);
    child->setCascadeColorEnabled(true);
    // The child's own colour (255, 128, 0) times the parent's (128, 255, 255) / 255 gives a
    // displayed (128, 128, 0); the white grandchild inherits that through the child's cascade.
    child->setColor(ccc3(255, 128, 0));

    parent->setColor(ccc3(128, 255, 255));

    EXPECT_EQ(child->getDisplayedColor().r, 128);
    EXPECT_EQ(child->getDisplayedColor().g, 128);
    EXPECT_EQ(grandchild->getDisplayedColor().r, 128);
    EXPECT_EQ(grandchild->getDisplayedColor().g, 128);
    EXPECT_EQ(grandchild->getDisplayedColor().b, 0);
    EXPECT_EQ(grandchild->getColor().b, 255) << "the own colour is untouched";
}

}  // namespace
