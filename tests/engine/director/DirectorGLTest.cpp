/*
 * Checks the GL side of CCDirector against a shared off-screen GLES 2 context. It covers how
 * attaching a view sets the window size, viewport and GL state, and which matrices the 2D, 3D and
 * custom projections leave on the kmGL stacks. It also checks how convertToGL maps view points,
 * and that a frame clears, swaps and leaves the model-view stack as it found it. topOf reads the
 * top matrix of a stack and expectMatrix compares it element by element in column-major order, so
 * each test writes its expected matrix out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/CCConfiguration.h"
#include "engine/CCDirector.h"
#include "engine/math/kmGL.h"
#include "tests/engine/base_nodes/EngineTestSupport.h"
#include "tests/support/OffscreenGL.h"

using engine::CCPoint;
using engine_test::DirectorTest;
using engine_test::make;
using engine_test::RecordingScene;
using testing_support::OffscreenGL;
using testing_support::Pixel;

namespace {

kmMat4 topOf(unsigned int mode)
{
    kmMat4 matrix;
    // Copies the current top of the chosen stack, KM_GL_PROJECTION or KM_GL_MODELVIEW, into the
    // local matrix.
    kmGLGetMatrix(mode, &matrix);
    return matrix;
}

// Compares every element, with a tolerance relative to the expected value.
void expectMatrix(const kmMat4& actual, const float (&expected)[16], const char* what)
{
    for (int i = 0; i < 16; ++i) {
        // The tolerance is 1e-4 for elements of magnitude up to 1 and 1e-4 times the magnitude
        // above that; for the ortho element 2/640 it stays at 1e-4.
        const float tolerance = 1e-4f * std::max(1.0f, std::fabs(expected[i]));
        EXPECT_NEAR(actual.mat[i], expected[i], tolerance) << what << " element " << i;
    }
}

class DirectorGL : public DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        gl = OffscreenGL::shared();
        // A fatal failure in SetUp stops the test body before it makes any GL call.
        ASSERT_NE(gl, nullptr) << "no off-screen GLES 2 context";
    }

    OffscreenGL* gl = nullptr;
};

TEST_F(DirectorGL, ViewGivesTheWindowSizeViewportAndGLDefaults)
{
    // Non-default state is set first, so the checks below prove that attachView resets depth
    // testing and the clear colour itself.
    glEnable(GL_DEPTH_TEST);
    glClearColor(1, 0, 0, 1);
    ASSERT_TRUE(attachView(640, 960));

    EXPECT_FLOAT_EQ(director->getWinSize().width, 640);
    EXPECT_FLOAT_EQ(director->getWinSize().height, 960);
    EXPECT_TRUE(view.viewport.equals(engine::CCRect(0, 0, 640, 960)));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(clear[0], 0.0f);
    EXPECT_EQ(clear[3], 1.0f);
    EXPECT_NE(engine::CCConfiguration::sharedConfiguration()->getMaxTextureSize(), 0)
        << "the view brings the GPU information";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(DirectorGL, ThreeDimensionalProjectionLooksAtTheWindowFromAbove)
{
    ASSERT_TRUE(attachView(640, 960));
    director->setProjection(engine::kCCDirectorProjection3D);

    // The eye sits at height / 1.1566, so a 60-degree vertical field (cot of 30 degrees) spans the
    // window: 480 / 830.019 is about tan 30°.
    const float zEye = 960 / 1.1566f;
    EXPECT_NEAR(zEye, 830.019f, 1e-3);
    const float zNear = 0.1f;
    const float zFar = 2 * zEye;
    const float cot = 1.0f / std::tan(30.0f * 3.14159265f / 180.0f);
    // A column-major perspective matrix with aspect 640/960, near plane 0.1, and far plane twice
    // the eye distance.
    const float perspective[16] = {cot / (640.0f / 960.0f),
                                   0,
                                   0,
                                   0,
                                   0,
                                   cot,
                                   0,
                                   0,
                                   0,
                                   0,
                                   -(zFar + zNear) / (zFar - zNear),
                                   -1,
                                   0,
                                   0,
                                   -2 * zNear * zFar / (zFar - zNear),
                                   0};
    expectMatrix(topOf(KM_GL_PROJECTION), perspective, "projection");
    // Looking straight down the z axis: no rotation, the eye moved to the origin.
    const float lookAt[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -320, -480, -zEye, 1};
    expectMatrix(topOf(KM_GL_MODELVIEW), lookAt, "model-view");
}

TEST_F(DirectorGL, TwoDimensionalProjectionIsOrthographicOverTheWindow)
{
    ASSERT_TRUE(attachView(640, 960));
    director->setProjection(engine::kCCDirectorProjection2D);

    // Column-major orthographic matrix over 0..640 by 0..960 with depth -1024..1024. The entries
    // are 2/w and 2/h for x and y, -2/2048 for z, and a translation of -1, -1 that moves the
    // bottom-left corner to clip space's corner.
    const float orthographic[16] = {2.0f / 640,   0, 0,  0,  0, 2.0f / 960, 0, 0, 0, 0,
                                    -1.0f / 1024, 0, -1, -1, 0, 1};
    expectMatrix(topOf(KM_GL_PROJECTION), orthographic, "projection");
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    expectMatrix(topOf(KM_GL_MODELVIEW), identity, "model-view");
    EXPECT_EQ(director->getProjection(), engine::kCCDirectorProjection2D);
}

TEST_F(DirectorGL, CustomProjectionLeavesTheMatricesAlone)
{
    ASSERT_TRUE(attachView(640, 960));
    director->setProjection(engine::kCCDirectorProjection2D);
    // The 2D projection is set first so the stack holds known values, which the custom projection
    // must then leave unchanged byte for byte.
    const kmMat4 before = topOf(KM_GL_PROJECTION);

    director->setProjection(engine::kCCDirectorProjectionCustom);

    const kmMat4 after = topOf(KM_GL_PROJECTION);
    EXPECT_EQ(0, std::memcmp(before.mat, after.mat, sizeof before.mat));
    EXPECT_EQ(director->getProjection(), engine::kCCDirectorProjectionCustom);
}

// View coordinates grow downwards from the top-left corner; GL ones upwards from the bottom-left.
TEST_F(DirectorGL, ConvertToGLFlipsTheVerticalAxisUnderBothProjections)
{
    ASSERT_TRUE(attachView(640, 960));
    struct Case {
        CCPoint view;
        CCPoint gl;
    };
    // x stays the same and y becomes 960 minus the view y, so (100, 60) maps to (100, 900).
    const Case cases[] = {{{0, 0}, {0, 960}},
                          {{320, 480}, {320, 480}},
                          {{640, 960}, {640, 0}},
                          {{100, 60}, {100, 900}}};
    // The perspective's eye distance is rounded (h / 1.1566), so its window edges sit a
    // fraction of a point off.
    const std::pair<engine::ccDirectorProjection, float> projections[] = {
        {engine::kCCDirectorProjection2D, 0.01f}, {engine::kCCDirectorProjection3D, 1.0f}};
    for (const auto& [projection, tolerance] : projections) {
        director->setProjection(projection);
        for (const Case& c : cases) {
            const CCPoint converted = director->convertToGL(c.view);
            EXPECT_NEAR(converted.x, c.gl.x, tolerance) << "projection " << projection;
            EXPECT_NEAR(converted.y, c.gl.y, tolerance) << "projection " << projection;
        }
    }
}

TEST_F(DirectorGL, FrameWithARunningSceneClearsToTheClearColourAndSwaps)
{
    ASSERT_TRUE(attachView(OffscreenGL::kDefaultWidth, OffscreenGL::kDefaultHeight));
    auto* scene = make<RecordingScene>("A", &log);
    director->runWithScene(scene);
    scene->release();

    // Something else painted the surface before the frame.
    glClearColor(0, 1, 0, 1);
    // Green fills the surface before the frame, so reading blue afterwards proves that the frame
    // itself cleared with the clear colour set next.
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    frame();

    const Pixel blue{0, 0, 255, 255};
    EXPECT_EQ(gl->readPixel(0, 0), blue) << testing_support::describe(gl->readPixel(0, 0));
    EXPECT_EQ(gl->readPixel(gl->width() - 1, gl->height() - 1), blue);
    EXPECT_EQ(view.swaps, 1);
    EXPECT_EQ(engine_test::countOf(log, "A.draw"), 1u);
}

TEST_F(DirectorGL, FrameKeepsTheMatrixStacksBalanced)
{
    ASSERT_TRUE(attachView(640, 960));
    auto* scene = make<RecordingScene>("A", &log);
    director->runWithScene(scene);
    scene->release();
    // The child gives the frame more than a bare scene to visit, and running two frames would let
    // any stack drift build up.
    scene->addChild(engine::CCNode::create());
    const kmMat4 before = topOf(KM_GL_MODELVIEW);

    frame();
    frame();

    const kmMat4 after = topOf(KM_GL_MODELVIEW);
    EXPECT_EQ(0, std::memcmp(before.mat, after.mat, sizeof before.mat));
}

TEST_F(DirectorGL, PurgeEndsTheView)
{
    ASSERT_TRUE(attachView(640, 960));
    // end takes effect at the next frame, which ends the view exactly once and clears the
    // director's view.
    director->end();
    frame();
    EXPECT_EQ(view.ends, 1);
    EXPECT_EQ(engine::CCDirector::sharedDirector()->getOpenGLView(), nullptr);
}

}  // namespace
