/*
 * Tests the armature data records: subtract builds a transform and colour difference between two
 * nodes, colours pack their channels to 8 bits, and copy moves fields between frames, nodes and
 * displays. Records that own lists are checked for lookup by name, for what a repeated name
 * returns, and for null past either end of an index. Every test runs inside its own autorelease
 * pool, pushed in SetUp and popped in TearDown, so objects made with create are freed after each
 * test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/cocoa/CCAutoreleasePool.h"
#include "extensions/editor/Armature/datas/CCDatas.h"

using namespace engine;
using namespace engine::extension;

namespace {

const double kPi = 3.14159265358979323846;

class DatasTest : public testing::Test {
protected:
    void SetUp() override { CCPoolManager::sharedPoolManager()->push(); }
    void TearDown() override { CCPoolManager::sharedPoolManager()->pop(); }
};

// Fills only the position, skew and scale fields, leaving colour, z order and turns at their
// defaults.
CCBaseData* node(float x, float y, float skewX, float skewY, float scaleX, float scaleY)
{
    CCBaseData* made = CCBaseData::create();
    made->x = x;
    made->y = y;
    made->skewX = skewX;
    made->skewY = skewY;
    made->scaleX = scaleX;
    made->scaleY = scaleY;
    return made;
}

// The difference is to minus from for each field: x 4 - 1 = 3, scaleY 1 - 2 = -1, skewY -0.25 -
// 0.25 = -0.5.
TEST_F(DatasTest, SubtractTakesTheDifferenceOfTransforms)
{
    CCBaseData* from = node(1, 2, 0.5f, 0.25f, 1, 2);
    CCBaseData* to = node(4, -2, 1.0f, -0.25f, 3, 1);
    CCBaseData* difference = CCBaseData::create();
    difference->zOrder = 7;
    difference->tweenRotate = 2;
    to->zOrder = 3;
    difference->subtract(from, to, false);
    EXPECT_FLOAT_EQ(difference->x, 3);
    EXPECT_FLOAT_EQ(difference->y, -4);
    EXPECT_FLOAT_EQ(difference->skewX, 0.5f);
    EXPECT_FLOAT_EQ(difference->skewY, -0.5f);
    EXPECT_FLOAT_EQ(difference->scaleX, 2);
    EXPECT_FLOAT_EQ(difference->scaleY, -1);
    EXPECT_EQ(difference->zOrder, 7) << "its own z order stays";
    EXPECT_EQ(difference->tweenRotate, 2) << "its own tween rotation stays";
}

TEST_F(DatasTest, SubtractLimitsSkewsOnceAndAddsWholeTurns)
{
    struct Row {
        const char* name;
        float fromSkew;
        float toSkew;
        bool limit;
        float turns;
        double skewX;
        double skewY;
    };
    // With limit set, a skew difference beyond half a turn moves by one whole turn toward zero,
    // once: -6 becomes -6 + 2π, and 12 becomes 12 - 2π although that is still past π. Whole turns
    // from to->tweenRotate add turns * 2π to skewX and subtract it from skewY.
    const Row rows[] = {
        {"within half a turn", 0.5f, 1.5f, true, 0, 1.0, 1.0},
        {"past half a turn, limited", 3.0f, -3.0f, true, 0, -6.0 + 2 * kPi, -6.0 + 2 * kPi},
        {"past half a turn, not limited", 3.0f, -3.0f, false, 0, -6.0, -6.0},
        {"the other way, limited", -3.0f, 3.0f, true, 0, 6.0 - 2 * kPi, 6.0 - 2 * kPi},
        {"limited only once", -6.0f, 6.0f, true, 0, 12.0 - 2 * kPi, 12.0 - 2 * kPi},
        {"one whole turn", 0, 0.5f, false, 1, 0.5 + 2 * kPi, 0.5 - 2 * kPi},
        {"half a turn back", 0, 0.5f, true, -0.5f, 0.5 - kPi, 0.5 + kPi},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CCBaseData* from = node(0, 0, row.fromSkew, row.fromSkew, 1, 1);
        CCBaseData* to = node(0, 0, row.toSkew, row.toSkew, 1, 1);
        to->tweenRotate = row.turns;
        CCBaseData* difference = CCBaseData::create();
        difference->subtract(from, to, row.limit);
        EXPECT_NEAR(difference->skewX, row.skewX, 1e-5);
        EXPECT_NEAR(difference->skewY, row.skewY, 1e-5);
    }
}

TEST_F(DatasTest, SubtractTakesColourDifferencesWhenAnySideHasColour)
{
    struct Row {
        const char* name;
        bool self;
        bool from;
        bool to;
    };
    // If any of the three sides uses colour, the result uses colour and takes to minus from: r 5 -
    // 10 = -5, a 255 - 40 = 215.
    const Row rows[] = {
        {"only from", false, true, false},
        {"only to", false, false, true},
        {"only the result", true, false, false},
        {"both", false, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CCBaseData* from = CCBaseData::create();
        from->isUseColorInfo = row.from;
        from->setColor(ccc4(10, 20, 30, 40));
        CCBaseData* to = CCBaseData::create();
        to->isUseColorInfo = row.to;
        to->setColor(ccc4(5, 25, 30, 255));
        CCBaseData* difference = CCBaseData::create();
        difference->isUseColorInfo = row.self;
        difference->subtract(from, to, false);
        EXPECT_TRUE(difference->isUseColorInfo);
        EXPECT_EQ(difference->r, -5);
        EXPECT_EQ(difference->g, 5);
        EXPECT_EQ(difference->b, 0);
        EXPECT_EQ(difference->a, 215);
    }

    // With no side using colour the flag stays off and every channel is 0, which the sum below
    // checks.
    CCBaseData* plain = CCBaseData::create();
    plain->isUseColorInfo = false;
    plain->subtract(CCBaseData::create(), CCBaseData::create(), false);
    EXPECT_FALSE(plain->isUseColorInfo);
    EXPECT_EQ(plain->a + plain->r + plain->g + plain->b, 0) << "no colour: all channels 0";
}

TEST_F(DatasTest, ColoursKeepTheLowEightBitsOfEachChannel)
{
    CCBaseData* data = CCBaseData::create();
    data->setColor(ccc4(1, 2, 3, 4));
    EXPECT_EQ(data->r, 1);
    EXPECT_EQ(data->a, 4);
    // Channels are stored wider than 8 bits; getColor keeps the low 8 bits, so 263 gives 7 and -1
    // gives 255.
    data->r = 256 + 7;
    data->a = -1;
    const ccColor4B color = data->getColor();
    EXPECT_EQ(color.r, 7);
    EXPECT_EQ(color.g, 2);
    EXPECT_EQ(color.b, 3);
    EXPECT_EQ(color.a, 255);
}

TEST_F(DatasTest, CopyingAFrameTakesAnIndependentCopyOfItsEasingValues)
{
    CCFrameData* source = CCFrameData::create();
    source->x = 5;
    source->frameID = 12;
    source->duration = 4;
    source->tweenEasing = -1;
    source->easingParams = {0.1f, 0.2f, 0.3f};
    source->displayIndex = 2;
    source->blendFunc = {770, 1};
    source->isTween = false;
    source->strEvent = "hit";

    // The copy's own frame id is set beforehand to show that copy leaves it.
    CCFrameData* copy = CCFrameData::create();
    copy->frameID = 3;
    copy->copy(source);
    EXPECT_FLOAT_EQ(copy->x, 5);
    EXPECT_EQ(copy->duration, 4);
    EXPECT_EQ(copy->tweenEasing, -1);
    EXPECT_EQ(copy->displayIndex, 2);
    EXPECT_EQ(copy->blendFunc.src, 770u);
    EXPECT_EQ(copy->blendFunc.dst, 1u);
    EXPECT_FALSE(copy->isTween);
    EXPECT_EQ(copy->frameID, 3) << "the frame id is the copy's own";
    EXPECT_EQ(copy->strEvent, "") << "events are not copied";
    ASSERT_EQ(copy->easingParams.size(), 3u);
    // Changing the source after the copy leaves the copy's easing values as they were.
    source->easingParams[1] = 9;
    EXPECT_FLOAT_EQ(copy->easingParams[1], 0.2f) << "independent of the source";
}

TEST_F(DatasTest, CopyingAPlainNodeIntoAFrameKeepsTheFramesTiming)
{
    CCFrameData* frame = CCFrameData::create();
    frame->duration = 6;
    frame->tweenEasing = 7;
    frame->easingParams = {1, 2};
    CCBaseData* plain = node(3, 4, 0.1f, 0.2f, 2, 2);
    // Copying a plain node takes only its node fields; the frame's duration, easing kind and
    // easing values stay.
    frame->copy(plain);
    EXPECT_FLOAT_EQ(frame->y, 4);
    EXPECT_FLOAT_EQ(frame->scaleX, 2);
    EXPECT_EQ(frame->duration, 6);
    EXPECT_EQ(frame->tweenEasing, 7);
    EXPECT_EQ(frame->easingParams.size(), 2u);
}

TEST_F(DatasTest, DisplaysCopyTheirKindNameAndSkin)
{
    CCSpriteDisplayData* sprite = CCSpriteDisplayData::create();
    sprite->displayName = "arm.png";
    sprite->skinData.x = 4;
    CCSpriteDisplayData* spriteCopy = CCSpriteDisplayData::create();
    spriteCopy->copy(sprite);
    EXPECT_EQ(spriteCopy->displayName, "arm.png");
    EXPECT_FLOAT_EQ(spriteCopy->skinData.x, 4);

    // Copying an armature display into a sprite display takes its type and name but leaves the
    // sprite's skin, since the armature display has none.
    CCArmatureDisplayData* armature = CCArmatureDisplayData::create();
    armature->displayName = "sword";
    CCSpriteDisplayData* fromArmature = CCSpriteDisplayData::create();
    fromArmature->skinData.x = 2;
    fromArmature->copy(armature);
    EXPECT_EQ(fromArmature->displayType, CS_DISPLAY_ARMATURE);
    EXPECT_EQ(fromArmature->displayName, "sword");
    EXPECT_FLOAT_EQ(fromArmature->skinData.x, 2) << "no skin to take";

    EXPECT_EQ(CCDisplayData::create()->displayType, 3);
    EXPECT_EQ(CCParticleDisplayData::create()->displayType, CS_DISPLAY_PARTICLE);
}

TEST_F(DatasTest, RecordsAreFoundByNameAndReplacedByName)
{
    CCArmatureData* armature = CCArmatureData::create();
    CCBoneData* first = CCBoneData::create();
    first->name = "arm";
    CCBoneData* second = CCBoneData::create();
    second->name = "arm";
    armature->addBoneData(first);
    armature->addBoneData(second);
    // A repeated bone name is looked up as the later one; an unknown or null name gives null.
    EXPECT_EQ(armature->getBoneData("arm"), second);
    EXPECT_EQ(armature->getBoneData("leg"), nullptr);
    EXPECT_EQ(armature->getBoneData(nullptr), nullptr);
    EXPECT_FLOAT_EQ(armature->dataVersion, 0.1f);

    CCAnimationData* animation = CCAnimationData::create();
    CCMovementData* walk = CCMovementData::create();
    walk->name = "walk";
    CCMovementData* walkAgain = CCMovementData::create();
    walkAgain->name = "walk";
    animation->addMovement(walk);
    animation->addMovement(walkAgain);
    // Both movements are counted, yet a lookup by the name gives the later one.
    EXPECT_EQ(animation->getMovementCount(), 2) << "the name is listed twice";
    EXPECT_EQ(animation->getMovement("walk"), walkAgain);
    EXPECT_TRUE(walk->loop);
    EXPECT_FLOAT_EQ(walk->scale, 1);

    CCMovementBoneData* track = CCMovementBoneData::create();
    track->name = "arm";
    walk->addMovementBoneData(track);
    EXPECT_EQ(walk->getMovementBoneData("arm"), track);
    EXPECT_EQ(walk->getMovementBoneData("leg"), nullptr);
}

TEST_F(DatasTest, ListsAnswerNullPastTheirEnds)
{
    CCBoneData* bone = CCBoneData::create();
    bone->addDisplayData(CCSpriteDisplayData::create());
    EXPECT_NE(bone->getDisplayData(0), nullptr);
    EXPECT_EQ(bone->getDisplayData(1), nullptr);
    // Index 1 past the single entry and index -1 both give null.
    EXPECT_EQ(bone->getDisplayData(-1), nullptr);

    CCMovementBoneData* track = CCMovementBoneData::create();
    EXPECT_EQ(track->getFrameData(0), nullptr);

    CCTextureData* texture = CCTextureData::create();
    EXPECT_FLOAT_EQ(texture->pivotX, 0.5f);
    EXPECT_EQ(texture->getContourData(0), nullptr);
    CCContourData* contour = CCContourData::create();
    CCPoint vertex(1, 2);
    contour->addVertex(&vertex);
    // The vertex is changed after adding, to show the contour stored its own coordinates.
    vertex.x = 9;
    texture->addContourData(contour);
    ASSERT_EQ(texture->getContourData(0), contour);
    auto* stored = static_cast<CCContourVertex2*>(contour->vertexList->objectAtIndex(0));
    EXPECT_FLOAT_EQ(stored->x, 1) << "the vertex holds its own coordinates";
    EXPECT_FLOAT_EQ(stored->y, 2);
}

}  // namespace
