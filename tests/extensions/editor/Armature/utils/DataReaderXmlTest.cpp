/*
 * Tests for the XML armature reader, driven through the ArmatureDataTest fixture's readXml and
 * checked with the same track, frame and frameCount helpers as the JSON tests. The heroXml helper
 * builds a skeleton with armature "hero", bones "body" and "arm" (arm is body's child), and a
 * movement "walk" of duration 20 whose tracks the caller supplies. bodyTrack wraps frames into a
 * track for "body". The skeleton's version attribute chooses which keys the reader uses, so many
 * tests loop over versions. Each of those runs calls purge before reading.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/extensions/editor/Armature/utils/ArmatureTestSupport.h"

using namespace engine;
using namespace engine::extension;
using armature_test::ArmatureDataTest;
using armature_test::logOf;

namespace {

// Used to state skews in radians: the XML files give degrees.
const double kPi = 3.141592653589793;

// A file of the given tool version with armature "hero": bone "body" and its child "arm".
// The animation "hero" has movement "walk" with the tracks given.
std::string heroXml(const std::string& version, const std::string& tracks,
                    const std::string& more = "")
{
    const std::string versionAttribute = version.empty() ? "" : " version=\"" + version + "\"";
    return "<skeleton name=\"hero\"" + versionAttribute +
           R"(><armatures><armature name="hero">
                <b name="body" z="1"><d name="body.png"/><d name="sword" isArmature="1"/></b>
                <b name="arm" parent="body" z="2"><d name="arm.png" isArmature="x"/></b>
              </armature></armatures>
              <animations><animation name="hero"><mov name="walk" dr="20">)" +
           tracks + "</mov></animation></animations>" + more + "</skeleton>";
}

std::string bodyTrack(const std::string& frames)
{
    return "<b name=\"body\">" + frames + "</b>";
}

// An empty subclass, so these tests run under their own suite name while sharing the fixture.
class XmlReader : public ArmatureDataTest {};

// A bone's z attribute gives its zOrder, and isArmature="1" makes an armature display. Displays
// keep their file order.
TEST_F(XmlReader, ArmaturesBonesAndDisplays)
{
    readXml(heroXml("1.5", ""));
    CCArmatureData* hero = manager()->getArmatureData("hero");
    ASSERT_NE(hero, nullptr);
    CCBoneData* body = hero->getBoneData("body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->zOrder, 1);
    EXPECT_EQ(body->parentName, "");
    ASSERT_EQ(body->displayDataList->count(), 2u);
    EXPECT_EQ(body->getDisplayData(0)->displayType, CS_DISPLAY_SPRITE);
    EXPECT_EQ(body->getDisplayData(0)->displayName, "body.png");
    EXPECT_EQ(body->getDisplayData(1)->displayType, CS_DISPLAY_ARMATURE);
    EXPECT_EQ(body->getDisplayData(1)->displayName, "sword");
    CCBoneData* arm = hero->getBoneData("arm");
    EXPECT_EQ(arm->parentName, "body");
    EXPECT_EQ(arm->getDisplayData(0)->displayType, CS_DISPLAY_SPRITE) << "unparsable flag";
}

// Unlike JSON, XML frames are duration-based at every version tried. dr 5 and dr 10 give ids 0 and
// 5, then a closing copy at 15 that repeats the last frame's duration of 10 and its cX (scaleX 3).
// The track duration is 15.
TEST_F(XmlReader, FramesAlwaysCarryDurationsAndEndWithACopyOfTheLast)
{
    for (const char* version : {"1.5", "2.0", "3.5"}) {
        SCOPED_TRACE(testing::Message() << "version " << version);
        CCArmatureDataManager::purge();
        readXml(heroXml(version, bodyTrack(R"(<f dr="5" cX="2"/><f dr="10" cX="3" evt="hit"/>)")));
        CCMovementBoneData* body = track("hero", "walk", "body");
        ASSERT_EQ(frameCount(body), 3);
        EXPECT_EQ(frame(body, 0)->frameID, 0);
        EXPECT_EQ(frame(body, 1)->frameID, 5);
        EXPECT_EQ(frame(body, 2)->frameID, 15);
        EXPECT_EQ(frame(body, 2)->duration, 10);
        EXPECT_FLOAT_EQ(frame(body, 2)->scaleX, 3);
        EXPECT_FLOAT_EQ(body->duration, 15);
    }
}

// y is negated, and degrees become radians, with kY also negated: kY 90 becomes -pi/2, and kY -180
// becomes pi. From 2.0 on, engine_x/engine_y replace x/y (7, 8 gives 7, -8). Before 2.0 they are
// ignored, and so are unparsable values, which leave 0.
TEST_F(XmlReader, PositionsPointDownAndSkewsAreInDegrees)
{
    struct Row {
        const char* name;
        const char* version;
        const char* attributes;
        float x, y;
        double skewX, skewY;
    };
    const Row rows[] = {
        {"plain keys", "1.5", R"(x="4" y="10" kX="90" kY="90")", 4, -10, kPi / 2, -kPi / 2},
        {"engine keys ignored before 2.0", "1.5", R"(engine_x="7" engine_y="8")", 0, 0, 0, 0},
        {"engine keys from 2.0", "2.0", R"(x="4" y="10" engine_x="7" engine_y="8")", 7, -8, 0, 0},
        {"no version: the oldest keys", "", R"(x="4" y="-3")", 4, 3, 0, 0},
        {"negative degrees", "1.5", R"(kX="-45" kY="-180")", 0, 0, -kPi / 4, kPi},
        {"unparsable values keep defaults", "1.5", R"(x="left" kX="up")", 0, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CCArmatureDataManager::purge();
        readXml(
            heroXml(row.version, bodyTrack(std::string("<f dr=\"1\" ") + row.attributes + "/>")));
        CCFrameData* first = frame(track("hero", "walk", "body"), 0);
        ASSERT_NE(first, nullptr);
        EXPECT_FLOAT_EQ(first->x, row.x);
        EXPECT_FLOAT_EQ(first->y, row.y);
        EXPECT_NEAR(first->skewX, row.skewX, 1e-6);
        EXPECT_NEAR(first->skewY, row.skewY, 1e-6);
    }
}

TEST_F(XmlReader, BlendTypesMapToBlendPairs)
{
    struct Row {
        const char* bd;
        unsigned int src, dst;
    };
    const Row rows[] = {{"3", 774, 771}, {"5", 1, 769}, {"8", 770, 1},
                        {"0", 1, 771},   {"4", 1, 771}, {"mix", 1, 771}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "bd " << row.bd);
        CCArmatureDataManager::purge();
        readXml(heroXml("1.5", bodyTrack(std::string("<f dr=\"1\" bd=\"") + row.bd + "\"/>")));
        CCFrameData* first = frame(track("hero", "walk", "body"), 0);
        EXPECT_EQ(first->blendFunc.src, row.src);
        EXPECT_EQ(first->blendFunc.dst, row.dst);
    }
}

// twE is read the same way on the movement and on the frame. "NaN" in either case reads as 0, 2
// reads as 3, and other numbers are kept as they are.
TEST_F(XmlReader, EasingNaNIsLinearAndTwoIsSineInOut)
{
    struct Row {
        const char* twE;
        int easing;
    };
    const Row rows[] = {{"NaN", 0}, {"2", 3}, {"5", 5}, {"-1", -1}, {"nan", 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "twE " << row.twE);
        CCArmatureDataManager::purge();
        const std::string easing = std::string(" twE=\"") + row.twE + "\"";
        // A skeleton written out by hand, so that the movement itself can carry twE; heroXml does
        // not allow that.
        readXml(
            "<skeleton version=\"1.5\"><armatures><armature name=\"hero\"><b name=\"body\"/>"
            "</armature></armatures><animations><animation name=\"hero\"><mov name=\"walk\"" +
            easing + "><b name=\"body\"><f dr=\"1\"" + easing +
            "/></b></mov></animation></animations></skeleton>");
        EXPECT_EQ(manager()->getAnimationData("hero")->getMovement("walk")->tweenEasing,
                  row.easing);
        EXPECT_EQ(frame(track("hero", "walk", "body"), 0)->tweenEasing, row.easing);
    }
}

// Each channel is its offset plus its percentage times 2.55, with the fraction dropped: r is 10 +
// 50 × 2.55 = 137.5, stored as 137, and g is -20 + 10 × 2.55 = 5.5, stored as 5. Missing pairs
// read as 100 and 0, which gives 100.
TEST_F(XmlReader, ColourTransformsAddPercentOffsetsToValues)
{
    readXml(heroXml("1.5", bodyTrack(R"(
        <f dr="1"><colorTransform a="50" aM="0"/></f>
        <f dr="1"><colorTransform a="0" aM="100" r="10" rM="50" g="-20" gM="10" b="0" bM="40"/></f>
        <f dr="1"/>)")));
    CCMovementBoneData* body = track("hero", "walk", "body");
    CCFrameData* onlyAlpha = frame(body, 0);
    EXPECT_TRUE(onlyAlpha->isUseColorInfo);
    EXPECT_EQ(onlyAlpha->a, 50);
    EXPECT_EQ(onlyAlpha->b, 100) << "the blue pair defaults to 100 and 0";
    EXPECT_EQ(onlyAlpha->r, 100) << "and so do the others";
    EXPECT_EQ(onlyAlpha->g, 100);
    CCFrameData* full = frame(body, 1);
    EXPECT_EQ(full->a, 254) << "the integer part: 2.55 x 100 falls just short of 255";
    EXPECT_EQ(full->r, 137);
    EXPECT_EQ(full->g, 5);
    EXPECT_EQ(full->b, 102);
    EXPECT_FALSE(frame(body, 2)->isUseColorInfo);
    EXPECT_EQ(frame(body, 2)->a, 255);
}

// Track sc becomes scale. A positive dl has 1 subtracted (0.5 gives -0.5), while a negative dl is
// kept. Frame attributes fill duration, display, z, rotation, tween flag, movement, event and
// sounds.
TEST_F(XmlReader, TracksAndFramesTakeTheirAttributes)
{
    readXml(heroXml("1.5", R"(<b name="body" sc="2" dl="0.5">
            <f dr="3" dI="1" z="4" twR="2" tweenFrame="false" mov="run" evt="hit" sd="a.wav"
               sdE="b.wav"/></b>
        <b name="arm" dl="-0.5"><f dr="1"/></b>)"));
    CCMovementData* walk = manager()->getAnimationData("hero")->getMovement("walk");
    EXPECT_EQ(walk->duration, 20);
    EXPECT_TRUE(walk->loop);
    CCMovementBoneData* body = track("hero", "walk", "body");
    EXPECT_FLOAT_EQ(body->scale, 2);
    EXPECT_FLOAT_EQ(body->delay, -0.5f) << "a positive delay has 1 taken off";
    EXPECT_FLOAT_EQ(track("hero", "walk", "arm")->delay, -0.5f);
    CCFrameData* first = frame(body, 0);
    EXPECT_EQ(first->duration, 3);
    EXPECT_EQ(first->displayIndex, 1);
    EXPECT_EQ(first->zOrder, 4);
    EXPECT_FLOAT_EQ(first->tweenRotate, 2);
    EXPECT_FALSE(first->isTween);
    EXPECT_EQ(first->strMovement, "run");
    EXPECT_EQ(first->strEvent, "hit");
    EXPECT_EQ(first->strSound, "a.wav");
    EXPECT_EQ(first->strSoundEffect, "b.wav");

    CCArmatureDataManager::purge();
    readXml(
        "<skeleton version=\"1.5\"><armatures><armature name=\"hero\"/></armatures>"
        "<animations><animation name=\"hero\"><mov name=\"walk\" dr=\"9\" to=\"2\" "
        "drTW=\"7\" lp=\"0\"/></animation></animations></skeleton>");
    walk = manager()->getAnimationData("hero")->getMovement("walk");
    EXPECT_EQ(walk->durationTo, 2);
    EXPECT_EQ(walk->durationTween, 7);
    EXPECT_FALSE(walk->loop);
}

TEST_F(XmlReader, ChildFramesAreMadeRelativeToTheParentFrameOfTheirTime)
{
    // Parent frames cover [0, 10), [10, 20) and, without a duration of its own, [20, 30).
    readXml(heroXml("1.5", R"(
        <b name="arm"><f x="15" y="10" dr="4"/><f x="30" dr="8"/><f x="80" y="-5" dr="8"/>
                      <f x="80" y="-5" dr="1"/></b>
        <b name="body"><f x="10" y="10" dr="10"/><f x="50" dr="10"/><f x="70" kX="90"
                       kY="90"/></b>)"));
    // Four arm frames plus the closing copy make 5. Only the first four are compared, even though
    // arm's track comes before its parent's in the file.
    CCMovementBoneData* arm = track("hero", "walk", "arm");
    ASSERT_EQ(frameCount(arm), 5);
    struct Expected {
        int frameID;
        float x, y;
    };
    // Frame 2 starts at 12, in the parent's second frame; frame 3 at 20, in its third, which is
    // turned a quarter: (80, 5) lies (10, 5) from (70, 0), which is (-5, 10) turned back.
    const Expected expected[] = {{0, 5, 0}, {4, 20, 10}, {12, 30, 5}, {20, -5, 10}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << "frame " << i);
        EXPECT_EQ(frame(arm, i)->frameID, expected[i].frameID);
        EXPECT_NEAR(frame(arm, i)->x, expected[i].x, 1e-4);
        EXPECT_NEAR(frame(arm, i)->y, expected[i].y, 1e-4);
    }
    // Turned back by the parent's quarter turn (either way round the circle).
    EXPECT_NEAR(std::remainder(frame(arm, 3)->skewX + kPi / 2, 2 * kPi), 0, 1e-5);

    CCMovementBoneData* body = track("hero", "walk", "body");
    // body has no parent bone, so its frames keep their values as read.
    EXPECT_FLOAT_EQ(frame(body, 0)->x, 10) << "a top bone's frames stay as read";
}

// pX 10 of width 40 gives a pivotX of 0.25. pY 5 of height 20 is also 0.25, and subtracting from 1
// gives 0.75. Contour y is negated and vertex order is kept. A <con_vt> with no attributes is (0,
// 0), and an empty <con/> still counts as a contour.
TEST_F(XmlReader, TexturePivotsBecomeFractionsAndOutlinesPointUp)
{
    readXml(R"(<skeleton version="1.5"><TextureAtlas>
        <SubTexture name="arm.png" pX="10" pY="5" width="40" height="20">
            <con><con_vt x="1" y="2"/><con_vt x="3" y="-4"/><con_vt/></con><con/>
        </SubTexture>
        <SubTexture name="sizeless.png" pX="10" pY="5"/>
        </TextureAtlas></skeleton>)");
    CCTextureData* arm = manager()->getTextureData("arm.png");
    ASSERT_NE(arm, nullptr);
    EXPECT_FLOAT_EQ(arm->pivotX, 0.25f);
    EXPECT_FLOAT_EQ(arm->pivotY, 0.75f);
    EXPECT_FLOAT_EQ(arm->width, 0) << "the size itself is not kept";
    ASSERT_EQ(arm->contourDataList->count(), 2u);
    CCArray* vertices = arm->getContourData(0)->vertexList;
    ASSERT_EQ(vertices->count(), 3u);
    const float expected[][2] = {{1, -2}, {3, 4}, {0, 0}};
    for (unsigned int i = 0; i < 3; ++i) {
        auto* vertex = static_cast<CCContourVertex2*>(vertices->objectAtIndex(i));
        EXPECT_FLOAT_EQ(vertex->x, expected[i][0]) << "vertex " << i;
        EXPECT_FLOAT_EQ(vertex->y, expected[i][1]) << "vertex " << i;
    }
    CCTextureData* sizeless = manager()->getTextureData("sizeless.png");
    EXPECT_FLOAT_EQ(sizeless->pivotX, 0.5f) << "no size to divide by: the centre";
    EXPECT_FLOAT_EQ(sizeless->pivotY, 0.5f);

    CCArmatureDataManager::purge();
    // From 2.0, engine_pX/engine_pY are used instead: 30/40 = 0.75, and 1 - 15/20 = 0.25.
    readXml(R"(<skeleton version="2.0"><TextureAtlas><SubTexture name="arm.png" pX="1" pY="1"
        engine_pX="30" engine_pY="15" width="40" height="20"/></TextureAtlas></skeleton>)");
    EXPECT_FLOAT_EQ(manager()->getTextureData("arm.png")->pivotX, 0.75f);
    EXPECT_FLOAT_EQ(manager()->getTextureData("arm.png")->pivotY, 0.25f);
}

// Each row must log its message. The counts show what is kept: nameless armatures, bones and
// movements are skipped while their named siblings survive. An animation is kept only if an
// armature of the same name exists, even when the armatures come later in the file. The root
// element's name is not checked ("s").
TEST_F(XmlReader, MalformedFilesAreReportedAndYieldOnlyWhatIsSound)
{
    struct Row {
        const char* name;
        std::string text;
        const char* logged;
        int armatures;
        int animations;
    };
    const Row rows[] = {
        {"not XML", "{\"armature_data\": []}", "is not XML", 0, 0},
        {"empty", "", "is not XML", 0, 0},
        {"unclosed", "<skeleton><armatures>", "is not XML", 0, 0},
        {"no sections", "<skeleton version=\"1.5\"/>", "has no <armatures>", 0, 0},
        {"nameless armature", "<s><armatures><armature/><armature name=\"ok\"/></armatures></s>",
         "<armature> without a name", 1, 0},
        {"nameless bone",
         "<s><armatures><armature name=\"hero\"><b/><b name=\"arm\"/></armature></armatures></s>",
         "<b> without a name", 1, 0},
        {"animation without its armature",
         "<s><animations><animation name=\"ghost\"/><animation name=\"hero\"/></animations>"
         "<armatures><armature name=\"hero\"/></armatures></s>",
         "animation ghost has no armature", 1, 1},
        {"track of an unknown bone", heroXml("1.5", "<b name=\"tail\"><f dr=\"1\"/></b>"),
         "names bone tail that hero lacks", 1, 1},
        {"nameless movement",
         "<s><armatures><armature name=\"hero\"/></armatures><animations>"
         "<animation name=\"hero\"><mov dr=\"3\"/></animation></animations></s>",
         "<mov> without a name", 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CCArmatureDataManager::purge();
        const std::string log = logOf([&] { readXml(row.text); });
        EXPECT_NE(log.find(row.logged), std::string::npos) << log;
        EXPECT_EQ(static_cast<int>(manager()->getArmatureDatas()->count()), row.armatures);
        EXPECT_EQ(static_cast<int>(manager()->getAnimationDatas()->count()), row.animations);
    }
    // After the last row, the "hero" animation is kept but holds no movements, since its only
    // <mov> had no name.
    EXPECT_EQ(manager()->getAnimationData("hero")->getMovementCount(), 0);
}

// The second <b name="body"> track in the same movement is skipped, so the first track's x of 1 is
// what remains.
TEST_F(XmlReader, ASecondTrackOfTheSameBoneIsSkipped)
{
    readXml(
        heroXml("1.5", bodyTrack("<f dr=\"2\" x=\"1\"/>") + bodyTrack("<f dr=\"2\" x=\"9\"/>")));
    EXPECT_FLOAT_EQ(frame(track("hero", "walk", "body"), 0)->x, 1);
}

}  // namespace
