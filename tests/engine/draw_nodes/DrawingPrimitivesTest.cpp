/*
 * Checks the immediate drawing primitives. Each call draws straight away and counts one draw. The
 * solid fills use the colour they are given, while outlines use the colour last set with
 * ccDrawColor4F. DrawTest gives the primitives' program back and resets the draw colour after each
 * test, so each test starts from the same state.
 */
#include <gtest/gtest.h>

#include "engine/draw_nodes/CCDrawingPrimitives.h"
#include "engine/shaders/CCShaderCache.h"
#include "tests/engine/draw_nodes/DrawTestSupport.h"

using engine::ccColor4F;
using engine::CCPoint;
using engine_gl_test::DrawTest;
using testing_support::Pixel;

namespace {

const Pixel kTransparent = {0, 0, 0, 0};
const Pixel kRed = {255, 0, 0, 255};
const Pixel kGreen = {0, 255, 0, 255};
const Pixel kBlue = {0, 0, 255, 255};

using DrawingPrimitives = DrawTest;

TEST_F(DrawingPrimitives, SolidRectFillsInItsOwnColourNotTheDrawColour)
{
    // The draw colour is red, yet the rectangle must come out green, which shows ccDrawSolidRect
    // ignores that state.
    engine::ccDrawColor4F(1, 0, 0, 1);
    engine::ccDrawSolidRect(CCPoint(10, 10), CCPoint(30, 40), ccColor4F{0, 1, 0, 1});

    EXPECT_PIXEL_NEAR(pixel(10, 10), kGreen);
    // The rectangle covers x 10 to 29 and y 10 to 39: the origin is included and the far corner
    // (30, 40) is not.
    EXPECT_PIXEL_NEAR(pixel(29, 39), kGreen);
    EXPECT_PIXEL_NEAR(pixel(20, 25), kGreen);
    EXPECT_PIXEL_NEAR(pixel(9, 25), kTransparent);
    EXPECT_PIXEL_NEAR(pixel(30, 25), kTransparent);
    EXPECT_PIXEL_NEAR(pixel(20, 40), kTransparent);
    EXPECT_EQ(drawsSinceSetUp(), 1u);
    saveFrameOnFailure("primitives_solid_rect");
}

TEST_F(DrawingPrimitives, SolidPolyFillsAConvexPolygon)
{
    const CCPoint triangle[] = {CCPoint(8, 8), CCPoint(56, 8), CCPoint(32, 56)};
    engine::ccDrawSolidPoly(triangle, 3, ccColor4F{0, 0, 1, 1});

    EXPECT_PIXEL_NEAR(pixel(32, 20), kBlue);
    EXPECT_PIXEL_NEAR(pixel(32, 50), kBlue);
    EXPECT_PIXEL_NEAR(pixel(10, 50), kTransparent);
    EXPECT_PIXEL_NEAR(pixel(54, 50), kTransparent);
    EXPECT_PIXEL_NEAR(pixel(32, 4), kTransparent);
    saveFrameOnFailure("primitives_solid_poly");
}

TEST_F(DrawingPrimitives, PolyOutlineClosesOnlyWhenAsked)
{
    const CCPoint square[] = {CCPoint(10, 10), CCPoint(50, 10), CCPoint(50, 50), CCPoint(10, 50)};
    // The same square is drawn open and then closed. Only the left edge, from the last point back
    // to the first, depends on the flag.
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        glClear(GL_COLOR_BUFFER_BIT);
        engine::ccDrawColor4F(1, 0, 0, 1);
        engine::ccDrawPoly(square, 4, closed);

        // Three-by-three windows allow for how the rasteriser places one-pixel lines.
        EXPECT_TRUE(anyPixel(29, 9, 31, 11, kRed)) << "bottom edge";
        EXPECT_TRUE(anyPixel(49, 29, 51, 31, kRed)) << "right edge";
        EXPECT_TRUE(anyPixel(29, 49, 31, 51, kRed)) << "top edge";
        EXPECT_EQ(anyPixel(9, 29, 11, 31, kRed), closed) << "closing edge";
        EXPECT_PIXEL_NEAR(pixel(30, 30), kTransparent);
    }
    saveFrameOnFailure("primitives_poly_outline");
}

TEST_F(DrawingPrimitives, CircleOutlineFollowsTheRimAndScales)
{
    engine::ccDrawColor4F(0, 1, 0, 1);
    // Radius 20 around (32, 32) with 60 segments and no line to the centre, so the rim passes near
    // x = 52, x = 12, y = 52 and y = 12.
    engine::ccDrawCircle(CCPoint(32, 32), 20, 0, 60, false);

    EXPECT_TRUE(anyPixel(51, 31, 53, 33, kGreen)) << "rim at angle 0";
    EXPECT_TRUE(anyPixel(31, 51, 33, 53, kGreen)) << "rim at a quarter turn";
    EXPECT_TRUE(anyPixel(11, 31, 13, 33, kGreen)) << "rim at a half turn";
    EXPECT_TRUE(anyPixel(31, 11, 33, 13, kGreen)) << "rim at three quarters";
    EXPECT_FALSE(anyPixel(26, 26, 38, 38, kGreen)) << "nothing inside";
    saveFrameOnFailure("primitives_circle");

    glClear(GL_COLOR_BUFFER_BIT);
    // Scales of 0.5 in x and 1 in y bring the right of the rim in to about x = 42, while the top
    // stays near y = 52.
    engine::ccDrawCircle(CCPoint(32, 32), 20, 0, 60, false, 0.5f, 1.0f);
    EXPECT_TRUE(anyPixel(41, 31, 43, 33, kGreen)) << "half as wide";
    EXPECT_FALSE(anyPixel(50, 28, 54, 36, kGreen));
    EXPECT_TRUE(anyPixel(31, 51, 33, 53, kGreen)) << "as tall";
}

TEST_F(DrawingPrimitives, CircleLineToCentreAddsTheRadius)
{
    engine::ccDrawColor4F(0, 1, 0, 1);
    // With the line to the centre on, the checks look for green on y = 32 between the centre and
    // the rim at x = 52.
    engine::ccDrawCircle(CCPoint(32, 32), 20, 0, 30, true);
    // The last rim point is the first, at angle 0: the radius runs along y = 32.
    EXPECT_TRUE(anyPixel(40, 31, 40, 33, kGreen));
    EXPECT_TRUE(anyPixel(33, 31, 34, 33, kGreen));
    saveFrameOnFailure("primitives_circle_to_centre");
}

TEST_F(DrawingPrimitives, CircleOfNoSegmentsDrawsNothing)
{
    // Zero segments must not issue any draw call.
    engine::ccDrawCircle(CCPoint(32, 32), 20, 0, 0, true);
    EXPECT_EQ(drawsSinceSetUp(), 0u);
    EXPECT_PIXEL_NEAR(pixel(32, 32), kTransparent);
}

TEST_F(DrawingPrimitives, FollowTheModelViewMatrix)
{
    // The model-view translation moves the rectangle from (0, 0) to (20, 0).
    kmGLTranslatef(20, 0, 0);
    engine::ccDrawSolidRect(CCPoint(0, 0), CCPoint(10, 10), ccColor4F{1, 0, 0, 1});
    EXPECT_PIXEL_NEAR(pixel(5, 5), kTransparent);
    EXPECT_PIXEL_NEAR(pixel(25, 5), kRed);
}

TEST_F(DrawingPrimitives, DrawAgainAfterTheirProgramWasGivenBackAndTheCacheRebuilt)
{
    engine::ccDrawSolidRect(CCPoint(0, 0), CCPoint(8, 8), ccColor4F{1, 0, 0, 1});
    // The primitives' program is given back and the shader cache purged; the next call must still
    // draw, and both draws count.
    engine::ccDrawFree();
    engine::CCShaderCache::purgeSharedShaderCache();
    engine::ccDrawSolidRect(CCPoint(20, 20), CCPoint(28, 28), ccColor4F{0, 0, 1, 1});
    EXPECT_PIXEL_NEAR(pixel(4, 4), kRed);
    EXPECT_PIXEL_NEAR(pixel(24, 24), kBlue);
    EXPECT_EQ(drawsSinceSetUp(), 2u);
}

}  // namespace
