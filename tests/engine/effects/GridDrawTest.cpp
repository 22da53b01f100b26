/*
 * Renders a red CCDrawNode square through the director into an off-screen GLES 2 surface and
 * compares whole frames read back after each frame() call. The tests cover a running CCShaky3D
 * grid, a grid left on after its action ends, and a grid switched off by CCStopGrid. They also
 * cover a window larger than the surface and a sprite batch node drawn under a moved parent.
 * Frames taken while no grid is active must match the resting frame pixel for pixel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/actions/CCActionGrid.h"
#include "engine/actions/CCActionGrid3D.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/draw_nodes/CCDrawNode.h"
#include "engine/effects/CCGrid.h"
#include "engine/layers_scenes_transitions_nodes/CCScene.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "engine/sprite_nodes/CCSpriteBatchNode.h"
#include "engine/textures/CCTexture2D.h"
#include "tests/engine/base_nodes/EngineTestSupport.h"
#include "tests/support/OffscreenGL.h"

using namespace engine;
using testing_support::OffscreenGL;
using testing_support::Pixel;

namespace {

const CCPoint kSquare[] = {CCPoint(16, 16), CCPoint(48, 16), CCPoint(48, 48), CCPoint(16, 48)};

int redPixels(const std::vector<Pixel>& frame)
{
    int count = 0;
    for (const Pixel& p : frame) {
        // A pixel counts as red when red is above 200 and green and blue are both below 50, which
        // allows for blending at edges.
        count += p.r > 200 && p.g < 50 && p.b < 50 ? 1 : 0;
    }
    return count;
}

// A red square drawn by the director into a window the size of the off-screen surface.
class GridDraw : public engine_test::DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        // One shared off-screen context; the view is sized to it so window points map to surface
        // pixels.
        gl = OffscreenGL::shared();
        ASSERT_NE(gl, nullptr) << "no off-screen GLES 2 context";
        ASSERT_TRUE(attachView(static_cast<float>(gl->width()), static_cast<float>(gl->height())));
        square = CCDrawNode::create();
        square->drawPolygon(kSquare, 4, ccColor4F{1, 0, 0, 1}, 0, ccColor4F{0, 0, 0, 0});
        CCScene* scene = CCScene::create();
        scene->addChild(square);
        director->runWithScene(scene);
    }

    OffscreenGL* gl = nullptr;
    CCDrawNode* square = nullptr;
};

TEST_F(GridDraw, ShakenNodeIsDrawnUnshakenAgainAfterStopGrid)
{
    frame();
    const std::vector<Pixel> resting = gl->readFrame();
    // The square is 32 by 32, so at least 1024 red pixels.
    ASSERT_GE(redPixels(resting), 32 * 32) << "the square is drawn";

    // A fixed seed keeps the std::rand sequence the same on every run.
    std::srand(3);
    // A shake of 0.1 s on an 8 by 8 grid with range 8 and no z shake, followed by CCStopGrid.
    square->runAction(CCSequence::create(CCShaky3D::create(0.1f, CCSize(8, 8), 8, false),
                                         CCStopGrid::create(), nullptr));
    frame();
    const std::vector<Pixel> shaken = gl->readFrame();
    gl->saveFrame("grid-shaky3d");
    ASSERT_NE(square->getGrid(), nullptr);
    EXPECT_TRUE(square->getGrid()->isActive());
    EXPECT_NE(shaken, resting) << "the mesh moved the square's edges";
    // The mesh moves edges, but more than half the square must still show.
    EXPECT_GT(redPixels(shaken), 32 * 32 / 2) << "the capture still shows the square";

    // Ten more frames outlast the 0.1 s shake, so CCStopGrid has run by the end.
    for (int i = 0; i < 10; ++i) {
        frame();
    }
    EXPECT_FALSE(square->getGrid()->isActive());
    // Once the grid is off, the frame must match the resting one exactly.
    EXPECT_EQ(gl->readFrame(), resting);
    gl->saveFrame("grid-stopped");
}

TEST_F(GridDraw, FinishedShakeKeepsTheLastShakenMeshUntilStopped)
{
    frame();
    const std::vector<Pixel> resting = gl->readFrame();
    std::srand(5);
    // Without CCStopGrid the grid stays active once the action is over.
    square->runAction(CCShaky3D::create(0.05f, CCSize(8, 8), 8, false));
    for (int i = 0; i < 6; ++i) {
        frame();
    }
    const std::vector<Pixel> afterEnd = gl->readFrame();
    frame();
    // The last shaken mesh stays as it was, so consecutive frames are identical but still differ
    // from the resting frame.
    EXPECT_EQ(gl->readFrame(), afterEnd) << "nothing shakes once the action is over";
    EXPECT_NE(afterEnd, resting);

    square->runAction(CCStopGrid::create());
    frame();
    EXPECT_EQ(gl->readFrame(), resting);
}

TEST_F(GridDraw, AShakeInAWindowLargerThanTheSurfaceLeavesTheLaterFramesAsBefore)
{
    // Twice the surface in points: the capture draws the window at its own size, and the
    // view must bring the picture back onto the surface afterwards.
    director->setOpenGLView(nullptr);
    ASSERT_TRUE(attachView(2.0f * gl->width(), 2.0f * gl->height()));
    // Scale 2 keeps the square large enough in the larger window for the 1024-pixel check.
    square->setScale(2);
    frame();
    const std::vector<Pixel> resting = gl->readFrame();
    ASSERT_GE(redPixels(resting), 32 * 32) << "the square is drawn";
    std::srand(7);
    square->runAction(CCSequence::create(CCShaky3D::create(0.05f, CCSize(8, 8), 8, false),
                                         CCStopGrid::create(), nullptr));
    for (int i = 0; i < 6; ++i) {
        frame();
    }
    ASSERT_FALSE(square->getGrid()->isActive());
    EXPECT_EQ(gl->readFrame(), resting);
}

// The bounding box of the red pixels, in window pixels from the bottom left.
struct RedBox {
    // The sentinels leave right below left when there are no red pixels.
    int left = 1 << 30, bottom = 1 << 30, right = -1, top = -1;
};

RedBox redBox(const std::vector<Pixel>& frame, int width)
{
    RedBox box;
    for (size_t i = 0; i < frame.size(); ++i) {
        const Pixel& p = frame[i];
        if (p.r > 200 && p.g < 50 && p.b < 50) {
            // Index i is read row by row from the bottom left, so x = i % width and y = i / width.
            const int x = static_cast<int>(i) % width;
            const int y = static_cast<int>(i) / width;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.bottom = std::min(box.bottom, y);
            box.top = std::max(box.top, y);
        }
    }
    return box;
}

// A batch node draws its sprites itself, so under a grid it must bring in its ancestors'
// transforms as a plain node's visit does; otherwise the capture shows it at its own position.
TEST_F(GridDraw, BatchNodeUnderAMovedParentKeepsItsPlaceWhileAGridRuns)
{
    // A 4 by 4 RGBA texture. Bytes 0 and 3 of each pixel are set to 255 and the vector's zeros
    // fill green and blue, giving opaque red.
    std::vector<unsigned char> pixels(4 * 4 * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = 255;
        pixels[i + 3] = 255;
    }
    CCTexture2D* texture = new CCTexture2D();
    ASSERT_TRUE(
        texture->initWithData(pixels.data(), kCCTexture2DPixelFormat_RGBA8888, 4, 4, CCSize(4, 4)));
    texture->autorelease();
    CCSpriteBatchNode* batch = CCSpriteBatchNode::createWithTexture(texture, 1);
    CCSprite* sprite = CCSprite::createWithTexture(texture);
    // At scale 4 the sprite is 16 wide, centred at 8 within the batch, so it spans 0 to 16. Adding
    // the batch offset (10) and the parent offset (20) puts its left edge at x = 30 and its bottom
    // at y = 10 + 10 = 20.
    sprite->setScale(4);
    sprite->setPosition(CCPoint(8, 8));
    batch->addChild(sprite);
    batch->setPosition(CCPoint(10, 10));
    CCNode* parent = CCNode::create();
    parent->setPosition(CCPoint(20, 10));
    parent->addChild(batch);
    // With the square hidden, the sprite is the only red in the frame.
    square->setVisible(false);
    square->getParent()->addChild(parent);

    frame();
    const RedBox resting = redBox(gl->readFrame(), gl->width());
    ASSERT_EQ(resting.left, 30) << "the sprite (16 wide, centred at 8) starts at 20 + 10 + 0";
    ASSERT_EQ(resting.bottom, 20);

    // A one-cell grid switched on by hand; its mesh is never displaced, so the captured image must
    // land where the plain drawing did.
    CCGrid3D* grid = CCGrid3D::create(CCSize(1, 1));
    ASSERT_NE(grid, nullptr);
    batch->setGrid(grid);
    grid->setActive(true);
    frame();
    const RedBox captured = redBox(gl->readFrame(), gl->width());
    gl->saveFrame("grid-batch-node-under-parent");
    EXPECT_EQ(captured.left, resting.left);
    EXPECT_EQ(captured.bottom, resting.bottom);
    EXPECT_EQ(captured.right, resting.right);
    EXPECT_EQ(captured.top, resting.top);
}

}  // namespace
