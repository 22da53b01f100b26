/*
 * Exercises CCTextureAtlas, a fixed-capacity array of quads with a prebuilt 16-bit index buffer, a
 * count of quads in use and a dirty flag, together with its draws. Quads made by tagged carry a
 * number in x so that tagsOf can read back slot order, while square builds coloured quads over a
 * white texture so that drawn pixels show vertex colours. The fixture loads that texture in SetUp,
 * and atlasWith fills the first slots through updateQuad. prepareDraw must run before any draw
 * call. Tests cover the starting layout, edits, resizing, the dirty flag, single and split draws,
 * and redraws after edits.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/shaders/ccGLExtensions.h"
#include "engine/textures/CCTextureAtlas.h"
#include "tests/engine/sprite_nodes/SpriteTestSupport.h"

using engine::CCTextureAtlas;
using engine::ccV3F_C4B_T2F_Quad;
using sprite_test::kClear;
using sprite_test::kGreen;
using sprite_test::kRed;
using testing_support::Pixel;

namespace {

// A quad whose corners all carry the tag as x, so that its slot can be recognised.
ccV3F_C4B_T2F_Quad tagged(float tag)
{
    // Value-initialised, so every other field is zero and all four corners sit at y 0: the quad
    // covers no area and draws nothing. A tag of 0 cannot be told from an empty slot, which the
    // gap test relies on when it expects 0 for untouched slots.
    ccV3F_C4B_T2F_Quad quad{};
    quad.tl.vertices.x = quad.bl.vertices.x = quad.tr.vertices.x = quad.br.vertices.x = tag;
    return quad;
}

// A filled square [x0, x1] x [y0, y1] in one colour, sampling the texture's top-left texel.
ccV3F_C4B_T2F_Quad square(float x0, float y0, float x1, float y1, const Pixel& colour)
{
    const engine::ccColor4B c = {colour.r, colour.g, colour.b, colour.a};
    ccV3F_C4B_T2F_Quad quad{};
    // All four corners share one texture coordinate, so the whole quad samples a single texel and,
    // on the white texture, shows exactly its vertex colour.
    quad.bl = {{x0, y0, 0}, c, {0.1f, 0.1f}};
    quad.br = {{x1, y0, 0}, c, {0.1f, 0.1f}};
    quad.tl = {{x0, y1, 0}, c, {0.1f, 0.1f}};
    quad.tr = {{x1, y1, 0}, c, {0.1f, 0.1f}};
    return quad;
}

// Returns the tag of each slot below getTotalQuads, ignoring spare capacity. It reads through
// getQuads, which the dirty-flag test shows marks the atlas dirty, so calling it changes isDirty.
std::vector<float> tagsOf(CCTextureAtlas* atlas)
{
    std::vector<float> tags;
    const ccV3F_C4B_T2F_Quad* quads = atlas->getQuads();
    for (unsigned int i = 0; i < atlas->getTotalQuads(); ++i) {
        tags.push_back(quads[i].tl.vertices.x);
    }
    return tags;
}

// Byte-wise comparison with a value-initialised quad; true for slots nothing has written since
// creation or since a zero-filling resize.
bool isZero(const ccV3F_C4B_T2F_Quad& quad)
{
    const ccV3F_C4B_T2F_Quad zero{};
    return std::memcmp(&quad, &zero, sizeof(quad)) == 0;
}

class TextureAtlasTest : public sprite_test::SpriteTest {
protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        // A white texture: the quads show their vertex colours.
        writePng("white.png", 2, 2, std::vector<Pixel>(4, sprite_test::kWhite));
        // A failed load is a fatal failure in SetUp, so the test body does not run.
        texture = engine::CCTextureCache::sharedTextureCache()->addImage("white.png");
        ASSERT_NE(texture, nullptr);
    }

    void TearDown() override
    {
        // The large-atlas test turns GL extensions off for one of its runs; turning them back on
        // here keeps that from reaching later tests.
        engine::ccGLSetExtensionsEnabled(true);
        SpriteTest::TearDown();
    }

    CCTextureAtlas* atlasWith(unsigned int capacity, std::vector<float> tags = {})
    {
        // Each tag goes to slot i through updateQuad, which raises the total to i + 1, so the
        // atlas starts with tags.size() quads in use.
        CCTextureAtlas* atlas = CCTextureAtlas::createWithTexture(texture, capacity);
        for (unsigned int i = 0; i < tags.size(); ++i) {
            const ccV3F_C4B_T2F_Quad quad = tagged(tags[i]);
            atlas->updateQuad(&quad, i);
        }
        return atlas;
    }

    // The program, uniforms and blending the atlas leaves to its caller.
    void prepareDraw()
    {
        engine::CCGLProgram* program = engine::CCShaderCache::sharedShaderCache()->programForKey(
            engine::kCCShader_PositionTextureColor);
        program->use();
        program->setUniformsForBuiltins();
        // The source colour is added unscaled and the destination is kept in proportion to one
        // minus source alpha; with opaque vertex colours each quad simply replaces what lies
        // beneath it.
        engine::ccGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }

    engine::CCTexture2D* texture = nullptr;
};

TEST_F(TextureAtlasTest, StartsEmptyWithTwoTrianglesPerQuadInTheIndexPattern)
{
    CCTextureAtlas* atlas = atlasWith(3);
    EXPECT_EQ(atlas->getCapacity(), 3u);
    EXPECT_EQ(atlas->getTotalQuads(), 0u);
    EXPECT_EQ(atlas->getTexture(), texture);
    // Quad i uses vertices 4i to 4i+3 as triangles (4i, 4i+1, 4i+2) and (4i+3, 4i+2, 4i+1); for
    // quad 1 that gives 4, 5, 6, 7, 6, 5. Capacity 3 means 18 indices.
    const std::vector<unsigned short> expected = {0, 1, 2, 3, 2, 1,  4,  5,  6,
                                                  7, 6, 5, 8, 9, 10, 11, 10, 9};
    EXPECT_EQ(std::vector<unsigned short>(atlas->getIndices(), atlas->getIndices() + 18), expected);
    for (unsigned int i = 0; i < 3; ++i) {
        EXPECT_TRUE(isZero(atlas->getQuads()[i]));
    }
}

TEST_F(TextureAtlasTest, UpdatingPastTheEndGrowsTheTotalAndLeavesTheGapAsItWas)
{
    CCTextureAtlas* atlas = atlasWith(8, {1, 2});
    const ccV3F_C4B_T2F_Quad quad = tagged(6);
    // Writing slot 5 with two quads in use raises the total to 6; slots 2 to 4 keep the zeros they
    // were created with.
    atlas->updateQuad(&quad, 5);
    EXPECT_EQ(atlas->getTotalQuads(), 6u);
    EXPECT_EQ(tagsOf(atlas), (std::vector<float>{1, 2, 0, 0, 0, 6}));
    for (unsigned int i = 2; i < 5; ++i) {
        EXPECT_TRUE(isZero(atlas->getQuads()[i])) << "slot " << i;
    }
}

// One parameter of the edit test: name becomes the test-name suffix through the lambda given to
// INSTANTIATE_TEST_SUITE_P, and expected lists the tags after the edit on an atlas holding 1, 2,
// 3, 4.
struct EditCase {
    const char* name;
    bool insert;  // otherwise remove
    unsigned int index;
    std::vector<float> expected;
};

class TextureAtlasEditTest : public TextureAtlasTest,
                             public ::testing::WithParamInterface<EditCase> {};

TEST_P(TextureAtlasEditTest, KeepsTheOtherQuadsInOrder)
{
    const EditCase& edit = GetParam();
    CCTextureAtlas* atlas = atlasWith(6, {1, 2, 3, 4});
    // Clears the flag set while filling, so the edit and what follows decide the final isDirty.
    atlas->setDirty(false);
    if (edit.insert) {
        const ccV3F_C4B_T2F_Quad quad = tagged(9);
        // Inserting tagged(9) shifts the quads at and after index up by one slot; capacity 6
        // leaves room for the fifth quad.
        atlas->insertQuad(&quad, edit.index);
    } else {
        atlas->removeQuadAtIndex(edit.index);
    }
    EXPECT_EQ(tagsOf(atlas), edit.expected);
    EXPECT_TRUE(atlas->isDirty());
}

// With four quads in use, index 4 is one past the last: insertion there appends, while removal
// there leaves the atlas unchanged.
INSTANTIATE_TEST_SUITE_P(
    Edits, TextureAtlasEditTest,
    ::testing::Values(EditCase{"insertFirst", true, 0, {9, 1, 2, 3, 4}},
                      EditCase{"insertMiddle", true, 2, {1, 2, 9, 3, 4}},
                      EditCase{"insertAtEndAppends", true, 4, {1, 2, 3, 4, 9}},
                      EditCase{"removeFirst", false, 0, {2, 3, 4}},
                      EditCase{"removeMiddle", false, 1, {1, 3, 4}},
                      EditCase{"removeLast", false, 3, {1, 2, 3}},
                      EditCase{"removePastTheEndDoesNothing", false, 4, {1, 2, 3, 4}}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return info.param.name; });

TEST_F(TextureAtlasTest, ShrinkingCutsTheQuadsAndGrowingZeroFillsAndExtendsTheIndices)
{
    CCTextureAtlas* atlas = atlasWith(4, {1, 2, 3, 4});
    // Shrinking to 2 below a total of 4 cuts the total to 2, dropping tags 3 and 4.
    ASSERT_TRUE(atlas->resizeCapacity(2));
    EXPECT_EQ(atlas->getCapacity(), 2u);
    EXPECT_EQ(tagsOf(atlas), (std::vector<float>{1, 2}));

    ASSERT_TRUE(atlas->resizeCapacity(5));
    EXPECT_EQ(atlas->getCapacity(), 5u);
    EXPECT_EQ(tagsOf(atlas), (std::vector<float>{1, 2}));
    // Slots 2 and 3 held tags 3 and 4 before the shrink; growing must zero them rather than bring
    // them back.
    for (unsigned int i = 2; i < 5; ++i) {
        EXPECT_TRUE(isZero(atlas->getQuads()[i])) << "slot " << i;
    }
    // Quad 4 starts at index 24 and uses vertices 16 to 19, so growing must also write the index
    // pattern for the new slots.
    const unsigned short* last = atlas->getIndices() + 4 * 6;
    EXPECT_EQ(std::vector<unsigned short>(last, last + 6),
              (std::vector<unsigned short>{16, 17, 18, 19, 18, 17}));
}

TEST_F(TextureAtlasTest, ReadingTheQuadsMarksTheAtlasDirtyAndRemovingAllDoesNot)
{
    CCTextureAtlas* atlas = atlasWith(2, {1});
    atlas->setDirty(false);
    // removeAllQuads resets the total without raising the flag, while getQuads raises it even with
    // no quad in use, since it hands out a writable pointer.
    atlas->removeAllQuads();
    EXPECT_EQ(atlas->getTotalQuads(), 0u);
    EXPECT_FALSE(atlas->isDirty());
    atlas->getQuads();
    EXPECT_TRUE(atlas->isDirty());
}

TEST_F(TextureAtlasTest, AnEmptyAtlasDrawsNothing)
{
    CCTextureAtlas* atlas = atlasWith(2, {1});
    atlas->removeAllQuads();
    prepareDraw();
    atlas->drawQuads();
    // drawsSinceSetUp counts draw calls; an atlas with no quads in use must issue none.
    EXPECT_EQ(drawsSinceSetUp(), 0u);
}

TEST_F(TextureAtlasTest, DrawsAllQuadsInOneCall)
{
    CCTextureAtlas* atlas = atlasWith(4);
    const ccV3F_C4B_T2F_Quad left = square(0, 0, 32, 64, kRed);
    const ccV3F_C4B_T2F_Quad right = square(32, 0, 64, 64, kGreen);
    atlas->updateQuad(&left, 0);
    atlas->updateQuad(&right, 1);
    prepareDraw();
    atlas->drawQuads();
    // Both quads go out in one call; the 32-pixel halves show red on the left and green on the
    // right.
    EXPECT_EQ(drawsSinceSetUp(), 1u);
    EXPECT_PIXEL_NEAR(pixel(10, 30), kRed);
    EXPECT_PIXEL_NEAR(pixel(50, 30), kGreen);
    saveFrameOnFailure("atlas_two_quads");
}

// A later quad drawn from a start above 0 after a draw that uploaded fewer quads, without the
// atlas being marked dirty in between: what is drawn must be what the array holds.
TEST_F(TextureAtlasTest, DrawingFromAStartUploadsTheQuadsItDraws)
{
    CCTextureAtlas* atlas = atlasWith(4);
    const ccV3F_C4B_T2F_Quad first = square(0, 0, 32, 64, kRed);
    const ccV3F_C4B_T2F_Quad second = square(32, 0, 64, 64, kGreen);
    atlas->updateQuad(&first, 0);
    atlas->updateQuad(&second, 1);
    prepareDraw();
    // The calls take the count first and the start second: this draws quad 0 only and leaves the
    // atlas clean, so the next draw gets no hint that quad 1 has not been sent yet.
    atlas->drawNumberOfQuads(1, 0);
    EXPECT_FALSE(atlas->isDirty());
    glClear(GL_COLOR_BUFFER_BIT);

    // Only quad 1 is drawn: the left half must stay clear after the glClear and the right half
    // must be green.
    atlas->drawNumberOfQuads(1, 1);
    EXPECT_PIXEL_NEAR(pixel(10, 30), kClear);
    EXPECT_PIXEL_NEAR(pixel(50, 30), kGreen);
    saveFrameOnFailure("atlas_draw_from_start");
}

// An atlas makes its buffers at its first draw. Edits before that draw (growing, filling,
// replacing) must show exactly what the same edits show on an atlas whose buffers exist already.
TEST_F(TextureAtlasTest, EditsBeforeTheFirstDrawShowWhatEditsAfterADrawShow)
{
    // Tracing the edit: after the three updates the slots hold red, green, blue; inserting white
    // at 1 gives red, white, green, blue; removing slot 0 leaves white, green, blue. Red's strip
    // from x 0 to 20 ends up clear, green covers x 20 to 40, and blue the lower and white the
    // upper right quarter.
    const auto edit = [](CCTextureAtlas* atlas) {
        atlas->resizeCapacity(6);
        const ccV3F_C4B_T2F_Quad quads[] = {square(0, 0, 20, 64, kRed),
                                            square(20, 0, 40, 64, kGreen),
                                            square(40, 0, 64, 32, sprite_test::kBlue)};
        for (unsigned int i = 0; i < 3; ++i) {
            atlas->updateQuad(&quads[i], i);
        }
        const ccV3F_C4B_T2F_Quad replaced = square(40, 32, 64, 64, sprite_test::kWhite);
        atlas->insertQuad(&replaced, 1);
        atlas->removeQuadAtIndex(0);
    };
    prepareDraw();
    // The tagged quads have no area, so this first draw only makes the atlas's buffers at capacity
    // 2 before the edit grows it to 6.
    CCTextureAtlas* drawnFirst = atlasWith(2, {1, 2});
    drawnFirst->drawQuads();
    edit(drawnFirst);
    glClear(GL_COLOR_BUFFER_BIT);
    drawnFirst->drawQuads();
    const std::vector<Pixel> afterADraw = gl->readFrame();
    saveFrameOnFailure("atlas_edited_after_a_draw");

    CCTextureAtlas* neverDrawn = atlasWith(2, {1, 2});
    edit(neverDrawn);
    glClear(GL_COLOR_BUFFER_BIT);
    neverDrawn->drawQuads();
    const std::vector<Pixel> beforeAnyDraw = gl->readFrame();
    saveFrameOnFailure("atlas_edited_before_its_first_draw");

    // These probes read the last frame, so they check that it really shows the scene, not just
    // that two empty frames match.
    EXPECT_PIXEL_NEAR(pixel(50, 50), sprite_test::kWhite) << "the scene is drawn at all";
    EXPECT_PIXEL_NEAR(pixel(30, 10), kGreen);
    // Pixel-for-pixel equality of the two whole frames, with no tolerance.
    EXPECT_TRUE(beforeAnyDraw == afterADraw) << "every pixel of the two frames is equal";
}

// 16-bit indices reach 16,384 quads; beyond that the atlas draws in further calls.
class TextureAtlasLargeTest : public TextureAtlasTest,
                              public ::testing::WithParamInterface<bool> {};

TEST_P(TextureAtlasLargeTest, DrawsQuadsPastTheIndexRangeInASecondCall)
{
    engine::ccGLSetExtensionsEnabled(GetParam());
    // The last quad in index range is quad kCCMaxQuadsPerDraw - 1, whose vertices 65532 to 65535
    // reach the top of unsigned short; the two quads after it need a second draw call.
    const unsigned int count = engine::kCCMaxQuadsPerDraw + 2;
    CCTextureAtlas* atlas = atlasWith(count);
    // Every quad but the last two is empty; those two fill the two halves of the frame.
    atlas->increaseTotalQuadsWith(count);
    // Writing through the returned pointer is how these quads get in; getQuads also marks the
    // atlas dirty so that they are sent at the draw.
    ccV3F_C4B_T2F_Quad* quads = atlas->getQuads();
    quads[count - 2] = square(0, 0, 32, 64, kRed);
    quads[count - 1] = square(32, 0, 64, 64, kGreen);
    EXPECT_EQ(
        std::vector<unsigned short>(atlas->getIndices() + (engine::kCCMaxQuadsPerDraw - 1) * 6,
                                    atlas->getIndices() + engine::kCCMaxQuadsPerDraw * 6),
        (std::vector<unsigned short>{65532, 65533, 65534, 65535, 65534, 65533}));

    prepareDraw();
    atlas->drawQuads();
    // Two calls: one for the first kCCMaxQuadsPerDraw quads and one for the last two, which hold
    // all the visible colour.
    EXPECT_EQ(drawsSinceSetUp(), 2u);
    EXPECT_PIXEL_NEAR(pixel(10, 30), kRed);
    EXPECT_PIXEL_NEAR(pixel(50, 30), kGreen);
    saveFrameOnFailure("atlas_past_index_range");
}

// Runs the large test once with extensions on and once with them off.
INSTANTIATE_TEST_SUITE_P(WithAndWithoutExtensions, TextureAtlasLargeTest, ::testing::Bool());

}  // namespace

namespace {

// Quarter-wide columns of the frame, 16 pixels each: a quad in column c covers x [16c, 16c + 16].
ccV3F_C4B_T2F_Quad inColumn(int column, const Pixel& colour)
{
    // Column c spans the full height 64; for c = 3 that is x 48 to 64.
    return square(16.0f * column, 0, 16.0f * column + 16, 64, colour);
}

// One redraw scenario: a label for SCOPED_TRACE, an edit applied after the first draw, and the
// colour expected at the centre of each of the four columns.
struct RedrawCase {
    const char* name;
    std::function<void(CCTextureAtlas*)> edit;
    // What each of the four columns shows after the edit.
    std::vector<Pixel> columns;
};

// After a first draw the buffer holds red, green and white in columns 0 to 2; only what an edit
// changes is sent again, and the next draw must still show exactly what the array holds.
TEST_F(TextureAtlasTest, ADrawAfterAnEditShowsWhatTheArrayHolds)
{
    const Pixel kBlue = sprite_test::kBlue;
    const Pixel kWhite = sprite_test::kWhite;
    // Every case starts from red, green and white in slots 0 to 2 with capacity 6, and an empty
    // column is expected as kClear. For example, removing slot 0 clears column 0 and keeps green
    // and white, while inserting blue at 0 shifts the other three up a slot without moving them on
    // screen.
    const std::vector<RedrawCase> cases = {
        {"one slot replaced",
         [&](CCTextureAtlas* atlas) {
             const ccV3F_C4B_T2F_Quad quad = inColumn(1, kBlue);
             atlas->updateQuad(&quad, 1);
         },
         {kRed, kBlue, kWhite, kClear}},
        {"a quad inserted in front",
         [&](CCTextureAtlas* atlas) {
             const ccV3F_C4B_T2F_Quad quad = inColumn(3, kBlue);
             atlas->insertQuad(&quad, 0);
         },
         {kRed, kGreen, kWhite, kBlue}},
        {"the first quad removed",
         [](CCTextureAtlas* atlas) { atlas->removeQuadAtIndex(0); },
         {kClear, kGreen, kWhite, kClear}},
        {"the last quad removed",
         [](CCTextureAtlas* atlas) { atlas->removeQuadAtIndex(2); },
         {kRed, kGreen, kClear, kClear}},
        {"a slot written through the array",
         [&](CCTextureAtlas* atlas) { atlas->getQuads()[0] = inColumn(3, kBlue); },
         {kClear, kGreen, kWhite, kBlue}},
        {"a slot past a gap",
         [&](CCTextureAtlas* atlas) {
             const ccV3F_C4B_T2F_Quad quad = inColumn(3, kBlue);
             atlas->updateQuad(&quad, 5);
         },
         {kRed, kGreen, kWhite, kBlue}},
        {"the capacity grown",
         [&](CCTextureAtlas* atlas) {
             // A fatal failure here returns only from the lambda, so the loop goes on to the next
             // case.
             ASSERT_TRUE(atlas->resizeCapacity(8));
             const ccV3F_C4B_T2F_Quad quad = inColumn(3, kBlue);
             atlas->updateQuad(&quad, 7);
         },
         {kRed, kGreen, kWhite, kBlue}},
    };
    // Each case gets a fresh atlas, so one edit never carries into the next.
    for (const RedrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        CCTextureAtlas* atlas = atlasWith(6);
        const ccV3F_C4B_T2F_Quad quads[] = {inColumn(0, kRed), inColumn(1, kGreen),
                                            inColumn(2, kWhite)};
        for (unsigned int i = 0; i < 3; ++i) {
            atlas->updateQuad(&quads[i], i);
        }
        prepareDraw();
        atlas->drawQuads();

        c.edit(atlas);
        glClear(GL_COLOR_BUFFER_BIT);
        atlas->drawQuads();
        for (int column = 0; column < 4; ++column) {
            // Samples the centre of column c at x = 16c + 8, y = 32, away from the column edges.
            EXPECT_PIXEL_NEAR(pixel(16 * column + 8, 32), c.columns[column]) << "column " << column;
        }
        saveFrameOnFailure("atlas_redraw_after_edit");
    }
}

}  // namespace
