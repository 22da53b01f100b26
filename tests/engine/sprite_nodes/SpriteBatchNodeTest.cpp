/*
 * Tests CCSpriteBatchNode and the CCTextureAtlas it fills with one quad per batched sprite. It
 * covers atlas growth, quad order under z-order and removal, how sprite changes reach the atlas,
 * blending, refused children, and frames drawn into the off-screen context. The fixture builds one
 * batch over the shared quadrant texture, whose 2 x 2 rects at (0,0), (2,0), (0,2) and (2,2) draw
 * red, green, blue and white in the pixel tests. expectAtlasMatchesDescendants checks the common
 * invariant that the descendants array, each sprite's atlas index and the atlas bytes agree. Pixel
 * tests count draw calls with drawsSinceSetUp and read pixels through the GLTest projection, one
 * unit per pixel.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/cocoa/CCArray.h"
#include "engine/platform/CCImage.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "engine/sprite_nodes/CCSpriteBatchNode.h"
#include "engine/textures/CCTextureAtlas.h"
#include "tests/engine/sprite_nodes/SpriteTestSupport.h"

using engine::CCPoint;
using engine::CCRect;
using engine::CCSprite;
using engine::CCSpriteBatchNode;
using engine::CCTexture2D;
using engine::CCTextureAtlas;
using engine::kCCSpriteNoAtlasIndex;
using sprite_test::kClear;
using sprite_test::kGreen;
using sprite_test::kRed;
using testing_support::Pixel;

namespace {

class SpriteBatchNodeTest : public sprite_test::SpriteTest {
protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        texture = quadrantTexture();
        ASSERT_NE(texture, nullptr);
        // A capacity of 0 makes the batch take kCCSpriteBatchDefaultCapacity, as the growth test's
        // first check shows.
        batch = CCSpriteBatchNode::createWithTexture(texture, 0);
        ASSERT_NE(batch, nullptr);
    }

    // Each sprite made here shows the whole texture and has no parent until a test adds it.
    CCSprite* sprite() { return CCSprite::createWithTexture(texture); }

    // Each descendant owns the quad at its position, and the atlas holds one quad per sprite.
    void expectAtlasMatchesDescendants()
    {
        // Descendants are kept in atlas order, so position i in the array must carry atlas index i
        // and the matching quad.
        engine::CCArray* descendants = batch->getDescendants();
        EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), descendants->count());
        for (unsigned int i = 0; i < descendants->count(); ++i) {
            auto* s = static_cast<CCSprite*>(descendants->objectAtIndex(i));
            EXPECT_EQ(s->getAtlasIndex(), i);
            EXPECT_EQ(s->getBatchNode(), batch);
            // memcmp compares the whole quad struct against the sprite's own copy, so a quad
            // changed on one side but not the other fails here.
            EXPECT_EQ(std::memcmp(&batch->getTextureAtlas()->getQuads()[i], &s->getQuad(),
                                  sizeof(engine::ccV3F_C4B_T2F_Quad)),
                      0)
                << "quad " << i;
        }
    }

    CCTexture2D* texture = nullptr;
    CCSpriteBatchNode* batch = nullptr;
};

// The capacity grows by about a third when the atlas is full: (capacity + 1) * 4 / 3.
TEST_F(SpriteBatchNodeTest, GrowsItsAtlasByAThirdWhenFull)
{
    CCTextureAtlas* atlas = batch->getTextureAtlas();
    EXPECT_EQ(atlas->getCapacity(), engine::kCCSpriteBatchDefaultCapacity);
    std::vector<unsigned int> capacities;
    for (int i = 0; i < 41; ++i) {
        batch->addChild(sprite());
        capacities.push_back(atlas->getCapacity());
    }
    // Capacity is 29 after 29 sprites. The 30th grows it to (29 + 1) * 4 / 3 = 40, and the 41st to
    // (40 + 1) * 4 / 3 = 54 by integer division.
    EXPECT_EQ(capacities[28], 29u);
    EXPECT_EQ(capacities[29], 40u) << "the 30th sprite";
    EXPECT_EQ(capacities[39], 40u);
    EXPECT_EQ(capacities[40], 54u) << "the 41st sprite";
    EXPECT_EQ(atlas->getTotalQuads(), 41u);
}

TEST_F(SpriteBatchNodeTest, RemovingASpriteClosesTheGapInOrder)
{
    std::vector<CCSprite*> sprites;
    for (int i = 0; i < 5; ++i) {
        sprites.push_back(sprite());
        sprites.back()->setPosition(CCPoint(static_cast<float>(i), 0));
        batch->addChild(sprites.back());
    }
    CCSprite* removed = sprites[2];
    // Retained so the sprite outlives removeChild and its cleared fields can be read; it is
    // released once checked.
    removed->retain();
    batch->removeChild(removed, true);

    // A removed sprite is fully detached, with no atlas index, batch node or atlas.
    EXPECT_EQ(removed->getAtlasIndex(), kCCSpriteNoAtlasIndex);
    EXPECT_EQ(removed->getBatchNode(), nullptr);
    EXPECT_EQ(removed->getTextureAtlas(), nullptr);
    removed->release();
    // The sprites after the gap each move down one index and keep their relative order.
    const std::vector<CCSprite*> kept = {sprites[0], sprites[1], sprites[3], sprites[4]};
    for (unsigned int i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i]->getAtlasIndex(), i);
        EXPECT_EQ(batch->getDescendants()->objectAtIndex(i), kept[i]);
    }
    expectAtlasMatchesDescendants();
}

// A sprite's quad comes after those of its children with negative z-order and before the rest.
TEST_F(SpriteBatchNodeTest, OrdersQuadsDepthFirstAroundNegativeChildren)
{
    CCSprite* first = sprite();
    CCSprite* parent = sprite();
    CCSprite* below = sprite();
    CCSprite* above = sprite();
    CCSprite* farBelow = sprite();
    batch->addChild(first, -5);
    batch->addChild(parent, 0);
    parent->addChild(above, 1);
    parent->addChild(below, -1);
    parent->addChild(farBelow, -2);
    // visit sorts the children and assigns atlas indices depth-first; the expectations below hold
    // only after it.
    batch->visit();

    // Worked order: first (z -5 under the batch) gets 0; parent's negative children follow in z
    // order, farBelow (-2) at 1 and below (-1) at 2; then parent takes 3 and above (z 1) takes 4.
    EXPECT_EQ(first->getAtlasIndex(), 0u);
    EXPECT_EQ(farBelow->getAtlasIndex(), 1u);
    EXPECT_EQ(below->getAtlasIndex(), 2u);
    EXPECT_EQ(parent->getAtlasIndex(), 3u);
    EXPECT_EQ(above->getAtlasIndex(), 4u);
    expectAtlasMatchesDescendants();

    // Moving a child above its parent reorders the quads at the next visit.
    parent->reorderChild(farBelow, 2);
    batch->visit();
    // farBelow, now at z 2, sorts after above (z 1), so below, parent and above each move down one
    // and farBelow takes 4, while first keeps 0.
    EXPECT_EQ(below->getAtlasIndex(), 1u);
    EXPECT_EQ(parent->getAtlasIndex(), 2u);
    EXPECT_EQ(above->getAtlasIndex(), 3u);
    EXPECT_EQ(farBelow->getAtlasIndex(), 4u);
    expectAtlasMatchesDescendants();
}

// Game code moves batched sprites with setZOrder; the parent's reorderChild must see the change
// rather than find the new z already stored.
TEST_F(SpriteBatchNodeTest, SetZOrderReordersChildrenOfTheBatchAndOfBatchedSprites)
{
    CCSprite* low = sprite();
    CCSprite* high = sprite();
    CCSprite* parent = sprite();
    CCSprite* childA = sprite();
    CCSprite* childB = sprite();
    batch->addChild(low, 0);
    batch->addChild(high, 1);
    batch->addChild(parent, 2);
    parent->addChild(childA, 0);
    parent->addChild(childB, 1);
    batch->visit();
    ASSERT_LT(low->getAtlasIndex(), high->getAtlasIndex());
    ASSERT_LT(childA->getAtlasIndex(), childB->getAtlasIndex());

    // Both changes come before one visit: low is a direct child of the batch, and childA is a
    // child of a batched sprite.
    low->setZOrder(5);
    childA->setZOrder(3);
    batch->visit();
    EXPECT_EQ(low->getZOrder(), 5);
    EXPECT_EQ(childA->getZOrder(), 3);
    EXPECT_GT(low->getAtlasIndex(), high->getAtlasIndex()) << "child of the batch node";
    // At z 5, low sorts after parent (z 2), and parent's children travel with parent, so low also
    // ends up after childB.
    EXPECT_GT(low->getAtlasIndex(), childB->getAtlasIndex());
    EXPECT_GT(childA->getAtlasIndex(), childB->getAtlasIndex()) << "child of a batched sprite";
    expectAtlasMatchesDescendants();

    // An unchanged z keeps the order and the arrival of equal siblings.
    const unsigned int highIndex = high->getAtlasIndex();
    high->setZOrder(1);
    batch->visit();
    EXPECT_EQ(high->getAtlasIndex(), highIndex);
}

TEST_F(SpriteBatchNodeTest, SetZOrderReordersChildrenOfAnUnbatchedSprite)
{
    CCSprite* parent = sprite();
    CCSprite* first = sprite();
    CCSprite* second = sprite();
    parent->addChild(first, 0);
    parent->addChild(second, 1);
    // No batch visit sorts these children, so the test sorts them itself before each check.
    parent->sortAllChildren();
    ASSERT_EQ(parent->getChildren()->objectAtIndex(0), first);
    // first now has z 2, above second's 1, so after sorting it comes second.
    first->setZOrder(2);
    parent->sortAllChildren();
    EXPECT_EQ(parent->getChildren()->objectAtIndex(0), second);
    EXPECT_EQ(parent->getChildren()->objectAtIndex(1), first);
}

TEST_F(SpriteBatchNodeTest, RemovingAllChildrenEmptiesTheAtlasAndDrawsNothing)
{
    CCSprite* parent = sprite();
    CCSprite* child = sprite();
    parent->addChild(child);
    batch->addChild(parent);
    batch->addChild(sprite());
    // Three quads, one each for parent, its nested child and the other direct sprite; a nested
    // sprite gets a quad too.
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 3u);

    batch->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 0u);
    EXPECT_EQ(batch->getDescendants()->count(), 0u);
    // Nested sprites are detached as well, not only direct children.
    EXPECT_EQ(child->getBatchNode(), nullptr);
    batch->visit();
    // An empty atlas draws nothing, so visit makes no draw call.
    EXPECT_EQ(drawsSinceSetUp(), 0u);
}

TEST_F(SpriteBatchNodeTest, ABatchedSpriteKeepsTheBatchTexture)
{
    CCSprite* s = sprite();
    batch->addChild(s);
    // A batched sprite keeps its batch's texture when given another, here nullptr.
    s->setTexture(nullptr);
    EXPECT_EQ(s->getTexture(), texture);
}

TEST_F(SpriteBatchNodeTest, AColourChangeBeforeTheSpriteHasAQuadOnlyMarksItDirty)
{
    CCSprite* s = sprite();
    // setBatchNode without addChild attaches the sprite but gives it no quad in the atlas.
    s->setBatchNode(batch);
    // Cleared first so the later check shows that setColor set the flag.
    s->setDirty(false);
    s->setColor(engine::ccc3(1, 2, 3));
    EXPECT_TRUE(s->isDirty());
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 0u);
    s->setBatchNode(nullptr);
}

TEST_F(SpriteBatchNodeTest, AColourChangeGoesStraightIntoTheAtlas)
{
    CCSprite* s = sprite();
    batch->addChild(s);
    s->setColor(engine::ccc3(10, 20, 30));
    // tr is one corner of the quad; the new colour is in the atlas at once, without a visit.
    const engine::ccColor4B colour = batch->getTextureAtlas()->getQuads()[0].tr.colors;
    EXPECT_EQ(colour.r, 10);
    EXPECT_EQ(colour.g, 20);
    EXPECT_EQ(colour.b, 30);
}

// Premultiplied textures blend (ONE, ONE_MINUS_SRC_ALPHA), plain ones
// (SRC_ALPHA, ONE_MINUS_SRC_ALPHA), whichever comes first.
TEST_F(SpriteBatchNodeTest, BlendingFollowsTheTexture)
{
    // The quadrant texture gives the batch the premultiplied pair, with source GL_ONE.
    EXPECT_EQ(batch->getBlendFunc().src, static_cast<unsigned int>(GL_ONE));
    engine::CCImage* image = new engine::CCImage();
    unsigned char pixels[16];
    std::memset(pixels, 0xFF, sizeof(pixels));
    // 16 bytes of 0xFF make 2 x 2 pixels of 4 bytes each at 8 bits per component, all opaque
    // white.
    image->initWithImageData(pixels, sizeof(pixels), engine::CCImage::kFmtRawData, 2, 2, 8);
    // A texture built from raw image data through the texture cache counts as not premultiplied,
    // as the GL_SRC_ALPHA check after setTexture shows.
    CCTexture2D* plain = engine::CCTextureCache::sharedTextureCache()->addUIImage(image, "plain");
    image->release();

    batch->setTexture(plain);
    EXPECT_EQ(batch->getTexture(), plain);
    EXPECT_EQ(batch->getBlendFunc().src, static_cast<unsigned int>(GL_SRC_ALPHA));
    // Switching back restores the premultiplied pair in full, source and destination.
    batch->setTexture(texture);
    EXPECT_EQ(batch->getBlendFunc().src, static_cast<unsigned int>(GL_ONE));
    EXPECT_EQ(batch->getBlendFunc().dst, static_cast<unsigned int>(GL_ONE_MINUS_SRC_ALPHA));
}

TEST_F(SpriteBatchNodeTest, RefusesChildrenThatAreNotSpritesAndFilesThatDoNotLoad)
{
    // A plain CCNode is dropped, leaving the batch with no children.
    batch->addChild(engine::CCNode::create());
    EXPECT_EQ(batch->getChildrenCount(), 0u);
    // A file that fails to load and a null texture both make the factories return nullptr.
    EXPECT_EQ(CCSpriteBatchNode::create("missing.png"), nullptr);
    EXPECT_EQ(CCSpriteBatchNode::createWithTexture(nullptr, 0), nullptr);
}

TEST_F(SpriteBatchNodeTest, ADroppedChildIsLoggedWithTheReason)
{
    struct Case {
        const char* name;
        std::function<void()> drop;
        const char* logged;
    };
    // Each case pairs an action that drops a child with the text that must then appear on stdout.
    const std::vector<Case> cases = {
        {"a node given to the batch", [&] { batch->addChild(engine::CCNode::create()); },
         "sprite batch node: child not added: a batch draws only sprites"},
        {"a node given to a batched sprite",
         [&] {
             CCSprite* parent = sprite();
             batch->addChild(parent);
             parent->addChild(engine::CCNode::create());
             EXPECT_EQ(parent->getChildrenCount(), 0u);
         },
         "sprite: child not added: a sprite drawn by a batch node takes only sprites"},
        {"a null child of a sprite", [&] { sprite()->addChild(nullptr); },
         "sprite: a null child was not added"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::testing::internal::CaptureStdout();
        c.drop();
        const std::string written = ::testing::internal::GetCapturedStdout();
        // Searching rather than comparing for equality lets other output in the captured text
        // pass.
        EXPECT_NE(written.find(c.logged), std::string::npos) << written;
    }
}

// A grid of 8 x 8 sprites, each 8 x 8 pixels, alternating red and green: one draw call.
TEST_F(SpriteBatchNodeTest, DrawsManySpritesInOneCall)
{
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            // Colours alternate like a chessboard: an even row + column takes the red rect at (0,
            // 0), an odd one the green rect at (2, 0).
            const bool red = (row + column) % 2 == 0;
            CCSprite* s = CCSprite::createWithTexture(texture, CCRect(red ? 0 : 2, 0, 2, 2));
            // A 2 x 2 rect scaled by 4 covers 8 x 8 pixels centred on 4 + 8 * column, so the
            // sprites tile without gaps from 0 to 64.
            s->setScale(4);
            s->setPosition(CCPoint(4.0f + 8 * column, 4.0f + 8 * row));
            batch->addChild(s);
        }
    }
    batch->visit();
    EXPECT_EQ(drawsSinceSetUp(), 1u);
    // (4, 4) is row 0, column 0, so red; (60, 60) is row 7, column 7, sum 14, red; (52, 60) is
    // column 6, sum 13, green.
    EXPECT_PIXEL_NEAR(pixel(4, 4), kRed);
    EXPECT_PIXEL_NEAR(pixel(12, 4), kGreen);
    EXPECT_PIXEL_NEAR(pixel(60, 60), kRed);
    EXPECT_PIXEL_NEAR(pixel(52, 60), kGreen);
    saveFrameOnFailure("batch_grid");

    // Moving one sprite redraws only what changed, still in one call.
    auto* last = static_cast<CCSprite*>(batch->getDescendants()->lastObject());
    // The last descendant is the sprite added last, at row 7, column 7, centred on (60, 60).
    last->setVisible(false);
    glClear(GL_COLOR_BUFFER_BIT);
    batch->visit();
    // The second visit is the second draw call since SetUp, so all the remaining sprites still go
    // out in one call.
    EXPECT_EQ(drawsSinceSetUp(), 2u);
    EXPECT_PIXEL_NEAR(pixel(60, 60), kClear);
    EXPECT_PIXEL_NEAR(pixel(52, 60), kGreen);
}

// A visible sprite under an invisible sprite in the batch gets a collapsed quad.
TEST_F(SpriteBatchNodeTest, AHiddenAncestorCollapsesTheQuadsBelowIt)
{
    CCSprite* parent = CCSprite::createWithTexture(texture, CCRect(0, 0, 2, 2));
    parent->setScale(4);
    // With the sprite centred on its position, the parent's local origin lies at 16 - 4 = 12 and
    // 32 - 4 = 28 in pixels.
    parent->setPosition(CCPoint(16, 32));
    CCSprite* child = CCSprite::createWithTexture(texture, CCRect(2, 0, 2, 2));
    child->setPosition(CCPoint(9, 1));  // in the parent's space: 8 pixels further right
    parent->addChild(child);
    batch->addChild(parent);
    batch->visit();
    EXPECT_PIXEL_NEAR(pixel(16, 32), kRed);
    // The child's centre maps to 12 + 9 * 4 = 48 and 28 + 1 * 4 = 32, which is where the green
    // pixel appears.
    EXPECT_PIXEL_NEAR(pixel(48, 32), kGreen);

    parent->setVisible(false);
    glClear(GL_COLOR_BUFFER_BIT);
    batch->visit();
    // The child's quad keeps its slot in the atlas, but every corner sits at the origin, so it
    // covers no pixels.
    const engine::ccV3F_C4B_T2F_Quad& collapsed =
        batch->getTextureAtlas()->getQuads()[child->getAtlasIndex()];
    for (const engine::ccV3F_C4B_T2F& corner :
         {collapsed.tl, collapsed.bl, collapsed.tr, collapsed.br}) {
        EXPECT_EQ(corner.vertices.x, 0);
        EXPECT_EQ(corner.vertices.y, 0);
        EXPECT_EQ(corner.vertices.z, 0);
    }
    // Only the drawn quad collapses; the child's own visible flag is untouched.
    EXPECT_TRUE(child->isVisible());
    EXPECT_PIXEL_NEAR(pixel(16, 32), kClear);
    EXPECT_PIXEL_NEAR(pixel(48, 32), kClear);

    // Showing the parent restores the child's real quad at the next visit.
    parent->setVisible(true);
    batch->visit();
    EXPECT_PIXEL_NEAR(pixel(48, 32), kGreen);
    saveFrameOnFailure("batch_hidden_ancestor");
}

TEST_F(SpriteBatchNodeTest, AQuadInsertedFromASpriteTakesItsPlaceWithoutAChild)
{
    CCSprite* s = sprite();
    s->setPosition(CCPoint(5, 6));
    // The quad goes in at index 0 and the sprite's batch node is set, but no child is added.
    batch->insertQuadFromSprite(s, 0);
    EXPECT_EQ(batch->getChildrenCount(), 0u);
    EXPECT_EQ(s->getBatchNode(), batch);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 1u);
    // The quad is already transformed into the batch's space: centred on the position.
    const engine::ccV3F_C4B_T2F_Quad& quad = batch->getTextureAtlas()->getQuads()[0];
    // The whole-texture sprite is 4 x 4 and centred on (5, 6), so bl.x = 5 - 2 = 3 and tr.y = 6 +
    // 2 = 8.
    EXPECT_FLOAT_EQ(quad.bl.vertices.x, 3);
    EXPECT_FLOAT_EQ(quad.tr.vertices.y, 8);
    // Detached by hand, since it is not a child the batch would remove.
    s->setBatchNode(nullptr);
}

}  // namespace

namespace {

// A pixel to read and the colour it must show, within the default tolerance of 1.
struct Probe {
    int x, y;
    Pixel expected;
};

// One frame of the scenario: a change applied before the frame, and probes read after it.
struct BatchStep {
    const char* name;
    std::function<void()> change;
    std::vector<Probe> probes;
};

// Four sprites in a row, 8 x 8 pixels each, then frame after frame one change to one of them: each
// frame is drawn in one call, and sprites the change did not touch keep drawing where they were.
TEST_F(SpriteBatchNodeTest, EachFrameShowsTheSpritesAsTheyAreAfterAChange)
{
    const Pixel kBlue = sprite_test::kBlue;
    const Pixel kWhite = sprite_test::kWhite;
    // Adds a 2 x 2 rect scaled to 8 x 8 pixels on row y = 8, as a direct child of the batch at z
    // 0.
    auto add = [this](const CCRect& rect, float x) {
        CCSprite* s = CCSprite::createWithTexture(texture, rect);
        s->setScale(4);
        s->setPosition(CCPoint(x, 8));
        batch->addChild(s);
        return s;
    };
    const CCRect redRect(0, 0, 2, 2);
    const CCRect greenRect(2, 0, 2, 2);
    const CCRect blueRect(0, 2, 2, 2);
    const CCRect whiteRect(2, 2, 2, 2);
    CCSprite* a = add(redRect, 8);
    CCSprite* b = add(greenRect, 24);
    CCSprite* c = add(blueRect, 40);
    CCSprite* d = add(whiteRect, 56);

    // Steps build on each other's state. For example, after its move d (tinted red and added after
    // b) draws over b's blue at (24, 8), since equal z keeps arrival order. Once a is removed,
    // (40, 8) stays clear because c is still hidden.
    const std::vector<BatchStep> steps = {
        {"as added", [] {}, {{8, 8, kRed}, {24, 8, kGreen}, {40, 8, kBlue}, {56, 8, kWhite}}},
        {"nothing changed",
         [] {},
         {{8, 8, kRed}, {24, 8, kGreen}, {40, 8, kBlue}, {56, 8, kWhite}}},
        {"one moved",
         [a] { a->setPosition(CCPoint(8, 40)); },
         {{8, 8, kClear}, {8, 40, kRed}, {24, 8, kGreen}, {40, 8, kBlue}, {56, 8, kWhite}}},
        {"one hidden",
         [c] { c->setVisible(false); },
         {{40, 8, kClear}, {8, 40, kRed}, {24, 8, kGreen}, {56, 8, kWhite}}},
        {"one shows another rect", [&] { b->setTextureRect(blueRect); }, {{24, 8, kBlue}}},
        {"one tinted", [d] { d->setColor(engine::ccc3(255, 0, 0)); }, {{56, 8, kRed}}},
        {"one moved onto another, drawn after it",
         [d] { d->setPosition(CCPoint(24, 8)); },
         {{24, 8, kRed}, {56, 8, kClear}}},
        {"the one below raised above", [b] { b->setZOrder(1); }, {{24, 8, kBlue}, {8, 40, kRed}}},
        {"the other raised higher", [d] { d->setZOrder(2); }, {{24, 8, kRed}, {8, 40, kRed}}},
        {"the first removed",
         [this, a] { batch->removeChild(a, true); },
         {{8, 40, kClear}, {24, 8, kRed}, {40, 8, kClear}}},
        {"one added",
         [&] { add(greenRect, 40)->setPosition(CCPoint(40, 40)); },
         {{40, 40, kGreen}, {24, 8, kRed}}},
        {"the hidden one shown",
         [c] { c->setVisible(true); },
         {{40, 8, kBlue}, {40, 40, kGreen}, {24, 8, kRed}}},
    };
    for (const BatchStep& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // Clearing each frame makes any sprite that moved away or was hidden read as clear at its
        // old place.
        glClear(GL_COLOR_BUFFER_BIT);
        // Counted per frame, so each visit must issue exactly one draw call however many sprites
        // changed.
        const unsigned int drawsBeforeFrame = drawsSinceSetUp();
        batch->visit();
        EXPECT_EQ(drawsSinceSetUp() - drawsBeforeFrame, 1u);
        for (const Probe& probe : step.probes) {
            EXPECT_PIXEL_NEAR(pixel(probe.x, probe.y), probe.expected)
                << "at " << probe.x << ", " << probe.y;
        }
        saveFrameOnFailure("batch_frame_after_change");
    }
    // Only now: reading the quads back marks them all for sending again.
    expectAtlasMatchesDescendants();
}

}  // namespace
