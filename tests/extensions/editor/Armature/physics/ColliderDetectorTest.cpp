/*
 * Exercises CCColliderDetector, which turns each added contour into a collider body whose
 * calculated vertex list is refreshed by updateTransform only while the detector is active. The
 * fixture pushes an autorelease pool for each test and pops it afterwards, so objects made with
 * create() live until the test ends. square builds the outlines, and pointOf reads one calculated
 * vertex back; every test observes the detector's output through it. The last test takes its
 * contours from JSON decoded by CCDataReaderHelper into CCArmatureDataManager.
 */
#include <gtest/gtest.h>

#include "engine/cocoa/CCArray.h"
#include "engine/cocoa/CCAutoreleasePool.h"
#include "extensions/editor/Armature/datas/CCDatas.h"
#include "extensions/editor/Armature/physics/CCColliderDetector.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/Armature/utils/CCDataReaderHelper.h"

using namespace engine;
using namespace engine::extension;

namespace {

// Exact float comparison is enough because every expected coordinate is a small whole number; the
// failure message prints both points.
testing::AssertionResult at(const CCPoint& point, float x, float y)
{
    if (point.x == x && point.y == y) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "(" << point.x << ", " << point.y << ") is not (" << x << ", " << y << ")";
}

class ColliderDetectorTest : public testing::Test {
protected:
    void SetUp() override { CCPoolManager::sharedPoolManager()->push(); }
    // Purges what the JSON test registered so no texture data carries over to the next test, then
    // pops the pool pushed in SetUp.
    void TearDown() override
    {
        CCArmatureDataManager::purge();
        CCPoolManager::sharedPoolManager()->pop();
    }

    // Corners run counterclockwise from the origin: (0,0), (side,0), (side,side), (0,side), so
    // vertex i of a body is the i-th of these.
    static CCContourData* square(float side)
    {
        CCContourData* contour = CCContourData::create();
        for (CCPoint corner :
             {CCPoint(0, 0), CCPoint(side, 0), CCPoint(side, side), CCPoint(0, side)}) {
            contour->addVertex(&corner);
        }
        return contour;
    }

    // Both indices follow the order in which bodies were added and the order of that body's
    // calculated vertices.
    static CCPoint pointOf(CCColliderDetector* detector, unsigned int body, unsigned int vertex)
    {
        auto* collider =
            static_cast<ColliderBody*>(detector->getColliderBodyList()->objectAtIndex(body));
        auto* point = static_cast<CCContourVertex2*>(
            collider->getCalculatedVertexList()->objectAtIndex(vertex));
        return CCPoint(point->x, point->y);
    }
};

TEST_F(ColliderDetectorTest, BodiesStartWithOnePointPerVertexAtTheOrigin)
{
    // A detector made with no bone starts inactive and with no bodies.
    CCColliderDetector* detector = CCColliderDetector::create(nullptr);
    EXPECT_FALSE(detector->getActive());
    EXPECT_EQ(detector->getColliderBodyList()->count(), 0u);
    detector->addContourData(square(2));
    ASSERT_EQ(detector->getColliderBodyList()->count(), 1u);
    auto* body = static_cast<ColliderBody*>(detector->getColliderBodyList()->objectAtIndex(0));
    ASSERT_EQ(body->getCalculatedVertexList()->count(), 4u);
    for (unsigned int i = 0; i < 4; ++i) {
        // Before any update, each calculated vertex sits at the origin, one for each contour
        // vertex.
        EXPECT_TRUE(at(pointOf(detector, 0, i), 0, 0));
    }
}

TEST_F(ColliderDetectorTest, AnActiveDetectorMapsEveryOutlineThroughTheTransform)
{
    CCColliderDetector* detector = CCColliderDetector::create();
    CCArray* contours = CCArray::create();
    contours->addObject(square(1));
    contours->addObject(square(3));
    detector->addContourDataList(contours);
    // A null list is accepted and adds nothing, so the count stays at two.
    detector->addContourDataList(nullptr);
    ASSERT_EQ(detector->getColliderBodyList()->count(), 2u);

    // Twice the size, a quarter turn, then moved to (10, 20).
    const CCAffineTransform transform = CCAffineTransformMake(0, 2, -2, 0, 10, 20);
    // The detector is still inactive, so this update must leave the calculated points untouched.
    detector->updateTransform(transform);
    EXPECT_TRUE(at(pointOf(detector, 1, 1), 0, 0)) << "inactive: nothing computed";

    detector->setActive(true);
    // The matrix maps (x, y) to (0x - 2y + 10, 2x + 0y + 20): vertex 1 (1,0) of square(1) becomes
    // (10,22), vertex 1 (3,0) of square(3) becomes (10,26), and vertex 2 (3,3) becomes (4,26).
    detector->updateTransform(transform);
    EXPECT_TRUE(at(pointOf(detector, 0, 0), 10, 20));
    EXPECT_TRUE(at(pointOf(detector, 0, 1), 10, 22));
    EXPECT_TRUE(at(pointOf(detector, 1, 1), 10, 26));
    EXPECT_TRUE(at(pointOf(detector, 1, 2), 4, 26));

    detector->setActive(false);
    detector->updateTransform(CCAffineTransformMakeIdentity());
    EXPECT_TRUE(at(pointOf(detector, 1, 2), 4, 26)) << "an inactive one keeps its last points";
}

TEST_F(ColliderDetectorTest, VerticesAddedAfterTheBodyWasMadeAreLeftOut)
{
    CCColliderDetector* detector = CCColliderDetector::create();
    CCContourData* contour = square(1);
    detector->addContourData(contour);
    CCPoint extra(5, 5);
    // This fifth vertex joins the contour after the body was built, so only the four original
    // corners are mapped and vertex 2 is still (1,1).
    contour->addVertex(&extra);
    detector->setActive(true);
    detector->updateTransform(CCAffineTransformMakeIdentity());
    EXPECT_TRUE(at(pointOf(detector, 0, 2), 1, 1));
}

TEST_F(ColliderDetectorTest, BodiesKeepTheirOutlinesAlive)
{
    CCColliderDetector* detector = CCColliderDetector::create();
    CCContourData* contour = new CCContourData();
    detector->addContourData(contour);
    // new gives one reference and adding the contour takes another; after this release only the
    // body's reference remains, as the count of 1 confirms.
    contour->release();
    auto* body = static_cast<ColliderBody*>(detector->getColliderBodyList()->objectAtIndex(0));
    EXPECT_EQ(body->getContourData(), contour);
    EXPECT_EQ(contour->retainCount(), 1u);
}

TEST_F(ColliderDetectorTest, OutlinesOfADecodedTextureBecomeBodies)
{
    _DataInfo info;
    info.filename = "anim/hero.ExportJson";
    // The JSON registers one texture, shield.png, with two outlines of three and two vertices, in
    // the shared armature data manager.
    CCDataReaderHelper::addDataFromJsonCache(
        R"({"texture_data": [{"name": "shield.png", "contour_data": [
            {"vertex": [{"x": 0, "y": 0}, {"x": 4, "y": 0}, {"x": 4, "y": 2}]},
            {"vertex": [{"x": 1, "y": 1}, {"x": 2, "y": 2}]}]}]})",
        &info);
    CCTextureData* shield =
        CCArmatureDataManager::sharedArmatureDataManager()->getTextureData("shield.png");
    ASSERT_NE(shield, nullptr);

    CCColliderDetector* detector = CCColliderDetector::create();
    detector->addContourDataList(shield->contourDataList);
    ASSERT_EQ(detector->getColliderBodyList()->count(), 2u);
    detector->setActive(true);
    detector->updateTransform(CCAffineTransformMake(1, 0, 0, 1, 100, 0));
    // The file lists each outline in the opposite winding.
    EXPECT_TRUE(at(pointOf(detector, 0, 0), 104, 2));
    // With a translation of 100 in x, the last-listed (4,2) is vertex 0 at (104,2), the
    // first-listed (0,0) is vertex 2 at (100,0), and the second outline's (2,2) is its vertex 0 at
    // (102,2).
    EXPECT_TRUE(at(pointOf(detector, 0, 2), 100, 0));
    EXPECT_TRUE(at(pointOf(detector, 1, 0), 102, 2));
}

}  // namespace
