#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/actions/CCActionGrid.h"
#include "engine/actions/CCActionGrid3D.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/draw_nodes/CCDrawNode.h"
#include "engine/effects/CCGrid.h"
#include "engine/layers_scenes_transitions_nodes/CCScene.h"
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
        gl = OffscreenGL::shared();
        ASSERT_NE(gl, nullptr) << "no off-screen GLES 2 context";
        ASSERT_TRUE(attachView(static_cast<float>(gl->width()), static_cast<float>(gl->height())));
        glViewport(0, 0, gl->width(), gl->height());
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
    ASSERT_GE(redPixels(resting), 32 * 32) << "the square is drawn";

    std::srand(3);
    square->runAction(CCSequence::create(CCShaky3D::create(0.1f, CCSize(8, 8), 8, false),
                                         CCStopGrid::create(), nullptr));
    frame();
    const std::vector<Pixel> shaken = gl->readFrame();
    gl->saveFrame("grid-shaky3d");
    ASSERT_NE(square->getGrid(), nullptr);
    EXPECT_TRUE(square->getGrid()->isActive());
    EXPECT_NE(shaken, resting) << "the mesh moved the square's edges";
    EXPECT_GT(redPixels(shaken), 32 * 32 / 2) << "the capture still shows the square";

    for (int i = 0; i < 10; ++i) {
        frame();
    }
    EXPECT_FALSE(square->getGrid()->isActive());
    EXPECT_EQ(gl->readFrame(), resting);
    gl->saveFrame("grid-stopped");
}

TEST_F(GridDraw, FinishedShakeKeepsTheLastShakenMeshUntilStopped)
{
    frame();
    const std::vector<Pixel> resting = gl->readFrame();
    std::srand(5);
    square->runAction(CCShaky3D::create(0.05f, CCSize(8, 8), 8, false));
    for (int i = 0; i < 6; ++i) {
        frame();
    }
    const std::vector<Pixel> afterEnd = gl->readFrame();
    frame();
    EXPECT_EQ(gl->readFrame(), afterEnd) << "nothing shakes once the action is over";
    EXPECT_NE(afterEnd, resting);

    square->runAction(CCStopGrid::create());
    frame();
    EXPECT_EQ(gl->readFrame(), resting);
}

}  // namespace
