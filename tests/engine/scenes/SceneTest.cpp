/*
 * Checks CCScene's geometry under the DirectorTest fixture. With a view attached through
 * attachView, a new scene takes the view's size as its content size and keeps a centred anchor
 * point, but ignores it for position, so its position is its bottom-left corner. Scale and
 * rotation turn about the centre. Without a view, the content size is zero.
 */
#include <gtest/gtest.h>

#include "engine/layers_scenes_transitions_nodes/CCScene.h"
#include "tests/engine/base_nodes/EngineTestSupport.h"

using engine::CCPoint;
using engine::CCScene;
using engine_test::DirectorTest;

namespace {

using Scene = DirectorTest;

TEST_F(Scene, FillsTheWindowAndIsPlacedByItsBottomLeftCorner)
{
    // attachView fails where no off-screen GL context can be made, and the test stops there.
    ASSERT_TRUE(attachView(640, 960)) << "no off-screen GL context";
    CCScene* scene = CCScene::create();

    EXPECT_FLOAT_EQ(scene->getContentSize().width, 640);
    EXPECT_FLOAT_EQ(scene->getContentSize().height, 960);
    EXPECT_TRUE(scene->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
    EXPECT_TRUE(scene->isIgnoreAnchorPointForPosition());
    EXPECT_TRUE(scene->convertToWorldSpace(CCPoint(0, 0)).equals(CCPoint(0, 0)))
        << "position (0, 0) is the bottom-left corner";
}

TEST_F(Scene, ScalesAndRotatesAboutItsCentre)
{
    ASSERT_TRUE(attachView(640, 960)) << "no off-screen GL context";
    CCScene* scene = CCScene::create();
    scene->setScale(2);
    scene->setRotation(30);

    // The centre (320, 480) maps to itself after scale 2 and a 30 degree rotation, because both
    // pivot about the centred anchor.
    const CCPoint centre = scene->convertToWorldSpace(CCPoint(320, 480));
    EXPECT_NEAR(centre.x, 320, 1e-3);
    EXPECT_NEAR(centre.y, 480, 1e-3);
}

TEST_F(Scene, WithoutAViewTheWindowIsEmpty)
{
    CCScene* scene = CCScene::create();
    EXPECT_FLOAT_EQ(scene->getContentSize().width, 0);
    EXPECT_FLOAT_EQ(scene->getContentSize().height, 0);
}

}  // namespace
