/*
 * Checks CCGrid3D's mesh and capture texture, and the grid actions on a bare CCNode. The tests
 * cover mesh layout in column-major arrays, triangle indices, texture coordinates, size limits and
 * reuse. They also cover how CCShaky3D creates, replaces or keeps a node's grid, and how
 * CCStopGrid switches it off. The fixture creates the node with new and init, and it calls cleanup
 * and release in TearDown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/actions/CCActionGrid.h"
#include "engine/actions/CCActionGrid3D.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/base_nodes/CCNode.h"
#include "engine/effects/CCGrid.h"
#include "engine/textures/CCTexture2D.h"
#include "tests/engine/base_nodes/EngineTestSupport.h"

using namespace engine;

namespace {

// Grids capture at the window's size: a 100 x 60 window gives a 128 x 64 capture texture.
class GridTest : public engine_test::DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        ASSERT_TRUE(attachView(100, 60)) << "no off-screen GLES 2 context";
        node = new CCNode();
        node->init();
    }

    void TearDown() override
    {
        node->cleanup();
        node->release();
        DirectorTest::TearDown();
    }

    // The cast assumes the node's grid is a CCGrid3D, which holds for the CCShaky3D grids these
    // tests create.
    CCGrid3D* gridOfNode() { return static_cast<CCGrid3D*>(node->getGrid()); }

    CCNode* node = nullptr;
};

bool sameVertex(const ccVertex3F& a, const ccVertex3F& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

TEST_F(GridTest, OneCellGridHasFourVerticesAndTwoTriangles)
{
    CCGrid3D* grid = CCGrid3D::create(CCSize(1, 1));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getTexture()->getPixelsWide(), 128u);
    EXPECT_EQ(grid->getTexture()->getPixelsHigh(), 64u);
    EXPECT_FALSE(grid->isActive());
    EXPECT_EQ(grid->getReuseGrid(), 0);

    const std::vector<GLushort> indices(grid->getIndices(), grid->getIndices() + 6);
    // Columns are numbered first, so vertex 0 is (0, 0), 1 is (0, 1), 2 is (1, 0) and 3 is (1, 1).
    // The cell splits into triangles 0-2-1 and 2-3-1.
    EXPECT_EQ(indices, (std::vector<GLushort>{0, 2, 1, 2, 3, 1}));
    // a, d, b, c in column-major order: (0, 0), (0, 1), (1, 0), (1, 1).
    EXPECT_TRUE(sameVertex(grid->originalVertex(CCPoint(0, 0)), {0, 0, 0}));
    EXPECT_TRUE(sameVertex(grid->originalVertex(CCPoint(0, 1)), {0, 60, 0}));
    EXPECT_TRUE(sameVertex(grid->originalVertex(CCPoint(1, 0)), {100, 0, 0}));
    EXPECT_TRUE(sameVertex(grid->originalVertex(CCPoint(1, 1)), {100, 60, 0}));
    const GLfloat* uv = grid->getTexCoordinates();
    const std::vector<GLfloat> texCoords(uv, uv + 8);
    // Texture coordinates are positions divided by the texture size. The 100 by 60 window covers
    // 100/128 of the width and 60/64 of the height.
    EXPECT_EQ(texCoords, (std::vector<GLfloat>{0, 0, 0, 60.0f / 64, 100.0f / 128, 0, 100.0f / 128,
                                               60.0f / 64}));
}

TEST_F(GridTest, VerticesAreStoredColumnByColumn)
{
    CCGrid3D* grid = CCGrid3D::create(CCSize(15, 10));
    ASSERT_NE(grid, nullptr);
    const CCPoint step = grid->getStep();
    // The step is the window size over the grid size: 100 / 15 across and 60 / 10 = 6 up.
    EXPECT_FLOAT_EQ(step.x, 100.0f / 15);
    EXPECT_FLOAT_EQ(step.y, 6.0f);

    const ccVertex3F rest = grid->originalVertex(CCPoint(3, 4));
    EXPECT_FLOAT_EQ(rest.x, 3 * step.x);
    EXPECT_FLOAT_EQ(rest.y, 4 * step.y);
    // Column 3, row 4 is element 3 x 11 + 4 of every per-vertex array.
    EXPECT_FLOAT_EQ(grid->getTexCoordinates()[2 * 37], rest.x / 128);
    EXPECT_FLOAT_EQ(grid->getTexCoordinates()[2 * 37 + 1], rest.y / 64);

    // setVertex moves only the current mesh; the original vertex stays at rest.
    grid->setVertex(CCPoint(3, 4), {1, 2, 3});
    EXPECT_TRUE(sameVertex(grid->vertex(CCPoint(3, 4)), {1, 2, 3}));
    EXPECT_TRUE(sameVertex(grid->originalVertex(CCPoint(3, 4)), rest));
    // The last cell's triangles end at the top-right vertex, 16 x 11 - 1.
    const GLushort* last = grid->getIndices() + 6 * (15 * 10 - 1);
    // The last cell is column 14, row 9. Its second triangle follows the 2-3-1 pattern, so last[4]
    // is the top-right vertex (15, 10) = 15 * 11 + 10.
    EXPECT_EQ(last[4], 175);
}

TEST_F(GridTest, GridsBeyondSixteenBitIndicesAreRefused)
{
    // 255 by 255 cells need 256 * 256 = 65536 vertices, indices 0 to 65535. 256 by 255 needs 257 *
    // 256 = 65792, and a negative size is refused as well.
    EXPECT_NE(CCGrid3D::create(CCSize(255, 255)), nullptr) << "65,536 vertices still fit";
    EXPECT_EQ(CCGrid3D::create(CCSize(256, 255)), nullptr);
    EXPECT_EQ(CCGrid3D::create(CCSize(-1, 4)), nullptr);
}

TEST_F(GridTest, ReuseTakesTheCurrentMeshAsRestOnlyWhileAllowed)
{
    CCGrid3D* grid = CCGrid3D::create(CCSize(2, 2));
    ASSERT_NE(grid, nullptr);
    grid->setVertex(CCPoint(1, 1), {5, 6, 7});
    // With the reuse count at 0, reuse leaves the rest mesh alone. With it at 1, reuse copies the
    // current mesh into the rest mesh and counts down to 0.
    grid->reuse();
    EXPECT_FALSE(sameVertex(grid->originalVertex(CCPoint(1, 1)), {5, 6, 7}));
    grid->setReuseGrid(1);
    grid->reuse();
    EXPECT_TRUE(sameVertex(grid->originalVertex(CCPoint(1, 1)), {5, 6, 7}));
    EXPECT_EQ(grid->getReuseGrid(), 0);
}

TEST_F(GridTest, ShakeStaysWithinTheRangeAndLeavesZAlone)
{
    std::srand(7);
    // Range 8 with no z shake, run on a 4 by 3 grid. runAction creates and activates the node's
    // grid.
    CCShaky3D* shake = CCShaky3D::create(1, CCSize(4, 3), 8, false);
    node->runAction(shake);
    CCGrid3D* grid = gridOfNode();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isActive());
    EXPECT_FLOAT_EQ(grid->getGridSize().width, 4);

    int minimum = 0;
    int maximum = 0;
    // Twenty updates over all 5 by 4 vertices sample 800 offsets, and the seeded run reaches both
    // ends of -8 to 7.
    for (int update = 0; update < 20; ++update) {
        shake->update(0.5f);
        for (int i = 0; i <= 4; ++i) {
            for (int j = 0; j <= 3; ++j) {
                const CCPoint at(static_cast<float>(i), static_cast<float>(j));
                const ccVertex3F rest = grid->originalVertex(at);
                const ccVertex3F now = grid->vertex(at);
                const float dx = now.x - rest.x;
                const float dy = now.y - rest.y;
                // Only the x offset is checked for a whole number.
                EXPECT_EQ(dx, static_cast<float>(static_cast<int>(dx))) << "whole offsets";
                minimum = std::min(minimum, static_cast<int>(std::min(dx, dy)));
                maximum = std::max(maximum, static_cast<int>(std::max(dx, dy)));
                EXPECT_EQ(now.z, 0.0f);
            }
        }
    }
    EXPECT_EQ(minimum, -8);
    EXPECT_EQ(maximum, 7);
}

TEST_F(GridTest, ZeroRangeDoesNotShake)
{
    // Range 0 leaves every vertex at rest even with the z shake on.
    CCShaky3D* still = CCShaky3D::create(1, CCSize(3, 3), 0, true);
    node->runAction(still);
    still->update(0.5f);
    CCGrid3D* grid = gridOfNode();
    ASSERT_NE(grid, nullptr);
    for (int i = 0; i <= 3; ++i) {
        for (int j = 0; j <= 3; ++j) {
            const CCPoint at(static_cast<float>(i), static_cast<float>(j));
            EXPECT_TRUE(sameVertex(grid->vertex(at), grid->originalVertex(at)));
        }
    }
}

TEST_F(GridTest, ASecondGridActionReplacesTheActiveGrid)
{
    node->runAction(CCShaky3D::create(1, CCSize(4, 4), 2, false));
    CCGridBase* first = node->getGrid();
    ASSERT_NE(first, nullptr);
    // The retain keeps the first grid alive so it can be inspected after the node replaces it.
    first->retain();
    node->runAction(CCShaky3D::create(1, CCSize(4, 4), 2, false));
    EXPECT_NE(node->getGrid(), first);
    EXPECT_TRUE(node->getGrid()->isActive());
    EXPECT_FALSE(first->isActive());
    first->release();
}

TEST_F(GridTest, ReusableActiveGridOfTheSameSizeIsKept)
{
    node->runAction(CCShaky3D::create(1, CCSize(4, 4), 2, false));
    CCGrid3D* grid = gridOfNode();
    // A reuse count of 1 with an active grid of the same size makes the next action keep this
    // grid. The reuse step turns the moved vertex into its rest position and counts back down to
    // 0.
    grid->setReuseGrid(1);
    grid->setVertex(CCPoint(2, 2), {9, 9, 9});
    node->runAction(CCShaky3D::create(1, CCSize(4, 4), 2, false));
    EXPECT_EQ(node->getGrid(), grid);
    EXPECT_TRUE(sameVertex(grid->originalVertex(CCPoint(2, 2)), {9, 9, 9}));
    EXPECT_EQ(grid->getReuseGrid(), 0);
}

TEST_F(GridTest, StopGridKeepsTheGridButSwitchesItOff)
{
    node->runAction(CCShaky3D::create(1, CCSize(4, 4), 2, false));
    CCGridBase* grid = node->getGrid();
    CCStopGrid* stop = CCStopGrid::create();
    // CCStopGrid leaves the grid on the node and only deactivates it.
    node->runAction(stop);
    EXPECT_EQ(node->getGrid(), grid);
    EXPECT_FALSE(grid->isActive());

    CCObject* copy = stop->copy();
    EXPECT_NE(dynamic_cast<CCStopGrid*>(copy), nullptr) << "a copy still stops grids";
    copy->release();
}

TEST_F(GridTest, ActionWithoutAGridDoesNotStart)
{
    // 300 by 300 cells exceed the 16-bit limit, so no grid is made and the action counts as done
    // at once.
    CCShaky3D* tooLarge = CCShaky3D::create(1, CCSize(300, 300), 4, false);
    node->runAction(tooLarge);
    EXPECT_EQ(node->getGrid(), nullptr);
    EXPECT_TRUE(tooLarge->isDone());
    // The action has no grid to move, so this call exercises update without one.
    tooLarge->update(0.5f);  // must not touch a grid
}

TEST_F(GridTest, CopyAndReverseKeepTheEffect)
{
    CCShaky3D* shake = CCShaky3D::create(2, CCSize(5, 6), 3, true);
    // The copy keeps the duration, grid size, range and z flag.
    auto* copy = static_cast<CCShaky3D*>(shake->copy());
    EXPECT_FLOAT_EQ(copy->getDuration(), 2);
    EXPECT_FLOAT_EQ(copy->getGridSize().width, 5);
    EXPECT_FLOAT_EQ(copy->getGridSize().height, 6);
    EXPECT_EQ(copy->getRange(), 3);
    EXPECT_TRUE(copy->isShakeZ());
    copy->release();

    // Reversing wraps the action in CCReverseTime with the same duration.
    CCActionInterval* reversed = shake->reverse();
    ASSERT_NE(dynamic_cast<CCReverseTime*>(reversed), nullptr);
    EXPECT_FLOAT_EQ(reversed->getDuration(), 2);
}

}  // namespace
