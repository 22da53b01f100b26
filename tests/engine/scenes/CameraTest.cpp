#include <gtest/gtest.h>

#include <cfloat>

#include "engine/CCCamera.h"
#include "engine/base_nodes/CCNode.h"
#include "engine/math/kmGL.h"
#include "tests/engine/base_nodes/EngineTestSupport.h"

using engine::CCCamera;
using engine::CCNode;
using engine::CCPoint;
using engine::CCSize;
using engine_test::DirectorTest;

namespace {

// Runs the given drawing step on an identity model-view matrix and returns the result.
template <typename Step>
kmMat4 modelViewAfter(Step step)
{
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLPushMatrix();
    kmGLLoadIdentity();
    step();
    kmMat4 top;
    kmGLGetMatrix(KM_GL_MODELVIEW, &top);
    kmGLPopMatrix();
    return top;
}

void expectTranslation(const kmMat4& m, float x, float y, float z)
{
    const float expected[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(m.mat[i], expected[i], 1e-5) << "element " << i;
    }
}

using Camera = DirectorTest;

TEST_F(Camera, NewCameraSitsJustAboveTheOriginAndChangesNothing)
{
    CCCamera* camera = new CCCamera();
    float x, y, z;
    camera->getEyeXYZ(&x, &y, &z);
    EXPECT_EQ(z, FLT_EPSILON);
    EXPECT_EQ(CCCamera::getZEye(), FLT_EPSILON);
    EXPECT_FALSE(camera->isDirty());

    expectTranslation(modelViewAfter([camera] { camera->locate(); }), 0, 0, 0);
    camera->release();
}

// An eye at (0, 0, 10) looking at the origin with y up: no rotation, the world moves 10 back.
TEST_F(Camera, LocateMultipliesByTheLookAtOfTheEyeAndReusesIt)
{
    CCCamera* camera = new CCCamera();
    camera->setEyeXYZ(0, 0, 10);
    EXPECT_TRUE(camera->isDirty());

    expectTranslation(modelViewAfter([camera] { camera->locate(); }), 0, 0, -10);
    EXPECT_FALSE(camera->isDirty());
    expectTranslation(modelViewAfter([camera] {
                          camera->locate();
                          camera->locate();
                      }),
                      0, 0, -20);
    camera->release();
}

TEST_F(Camera, NodeCreatesItsCameraOnceAndPivotsItOnTheAnchor)
{
    CCNode* node = CCNode::create();
    CCCamera* camera = node->getCamera();
    EXPECT_EQ(node->getCamera(), camera);

    node->setContentSize(CCSize(10, 10));
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    node->setPosition(CCPoint(100, 50));
    camera->setEyeXYZ(0, 0, 10);

    // Node transform, then around the anchor (5, 5): translate, look, translate back. A pure
    // translation of the camera leaves the anchor pivot without effect on x and y.
    expectTranslation(modelViewAfter([node] { node->transform(); }), 95, 45, -10);
}

}  // namespace
