/*
 * Tests for the JSON armature reader. Each test builds JSON text and reads it through the
 * ArmatureDataTest fixture's readJson, then looks up the manager's records through the fixture's
 * track, frame and frameCount helpers. The heroFile helper gives a minimal file with one armature,
 * one bone and one movement track. This lets a test vary only the data version and the frames,
 * which is where the reader's handling changes most. Tests that read more than once call
 * CCArmatureDataManager::purge first, so that lookups by name find only the latest read. logOf
 * captures what the reader logs, so the tests can check how it reports malformed input.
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

// Used to state expected skews after the reader shifts them by whole turns of 2 pi.
const double kPi = 3.141592653589793;

// A file with armature "hero" of the given data version ("" for none) and bone "arm", and an
// animation "hero" whose movement "walk" gives "arm" the frames listed.
std::string heroFile(const std::string& version, const std::string& frames,
                     const std::string& more = "")
{
    const std::string versionKey = version.empty() ? "" : R"("version": )" + version + ", ";
    return R"({"armature_data": [{"name": "hero", )" + versionKey +
           R"("bone_data": [{"name": "arm"}]}],
        "animation_data": [{"name": "hero", "mov_data": [{"name": "walk", "dr": 20,
            "mov_bone_data": [{"name": "arm", "frame_data": [)" +
           frames + "]}]}]}]" + more + "}";
}

// An empty subclass, so these tests run under their own suite name while sharing the
// ArmatureDataTest setup.
class JsonReader : public ArmatureDataTest {};

// Below 0.3, frames are read by "dr" and given ids by summing durations: dr 5 and dr 10 give ids 0
// and 5, then a closing frame at 15 that repeats the last duration of 10, for a track duration of
// 15. From 0.3 on, "fi" ids are kept as read (7 and 9), durations stay 1, no frame is added, and
// the track duration stays 0.
TEST_F(JsonReader, FramesCarryDurationsOrFrameIdsByDataVersion)
{
    const std::string frames = R"({"dr": 5, "fi": 7}, {"dr": 10, "fi": 9})";
    struct Row {
        const char* version;
        std::vector<int> frameIds;
        std::vector<int> durations;
        float trackDuration;
    };
    // The "0.29" row sits just below the 0.3 switch, to pin down which side of the boundary it
    // falls on.
    const Row rows[] = {
        {"", {0, 5, 15}, {5, 10, 10}, 15},  // no version: 0.1
        {"0.2", {0, 5, 15}, {5, 10, 10}, 15}, {"0.29", {0, 5, 15}, {5, 10, 10}, 15},
        {"0.3", {7, 9}, {1, 1}, 0},           {"0.5", {7, 9}, {1, 1}, 0},
        {"1.6", {7, 9}, {1, 1}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "version " << row.version);
        // Without the purge, the previous row's "hero" records would still be in the manager, and
        // track() could check stale data.
        CCArmatureDataManager::purge();
        readJson(heroFile(row.version, frames));
        CCMovementBoneData* arm = track("hero", "walk", "arm");
        ASSERT_NE(arm, nullptr);
        // ASSERT rather than EXPECT, so the loop below never indexes past the frames that were
        // actually read.
        ASSERT_EQ(frameCount(arm), static_cast<int>(row.frameIds.size()));
        for (size_t i = 0; i < row.frameIds.size(); ++i) {
            EXPECT_EQ(frame(arm, i)->frameID, row.frameIds[i]) << "frame " << i;
            EXPECT_EQ(frame(arm, i)->duration, row.durations[i]) << "frame " << i;
        }
        EXPECT_FLOAT_EQ(arm->duration, row.trackDuration);
    }
}

// In an old, duration-based file, the reader appends a closing frame at id 4 + 6 = 10. It copies
// the last frame's position, easing, display index and easing parameters, but not its event.
TEST_F(JsonReader, TheClosingFrameOfOldFilesCopiesTheLastFrame)
{
    readJson(heroFile("0.2", R"({"dr": 4, "x": 1}, {"dr": 6, "x": 2, "twE": 5, "dI": 1,
                                  "evt": "step", "twEP": [0.5]})"));
    CCMovementBoneData* arm = track("hero", "walk", "arm");
    ASSERT_EQ(frameCount(arm), 3);
    CCFrameData* last = frame(arm, 1);
    CCFrameData* closing = frame(arm, 2);
    // The closing frame must be a separate object, so that changing one frame's fields cannot
    // change the other.
    EXPECT_NE(closing, last);
    EXPECT_EQ(closing->frameID, 10);
    EXPECT_FLOAT_EQ(closing->x, 2);
    EXPECT_EQ(closing->tweenEasing, 5);
    EXPECT_EQ(closing->displayIndex, 1);
    EXPECT_EQ(closing->easingParams, last->easingParams);
    EXPECT_EQ(closing->strEvent, "") << "the event fires once, on the frame itself";
}

// For version 0.5, skews are adjusted starting from the last frame and working back. Each frame is
// shifted by 2 pi toward the frame after it when the two differ by more than pi. For kY, frame 2
// is 0.5 and frame 1 is 3.0 (a gap of 2.5, so no shift). Frame 0 is -3.0, which is 6 away from
// frame 1, so it becomes -3.0 + 2 pi.
TEST_F(JsonReader, SkewsOfOlderFilesAreUnwoundFromTheLastFrameBack)
{
    const std::string frames = R"({"fi": 0, "kX": 3.0, "kY": -3.0}, {"fi": 5, "kX": -3.0,
        "kY": 3.0}, {"fi": 9, "kX": 3.0, "kY": 0.5})";
    readJson(heroFile("0.5", frames));
    CCMovementBoneData* arm = track("hero", "walk", "arm");
    ASSERT_EQ(frameCount(arm), 3);
    // Frame 1 follows frame 2 (3.0 - -3.0 > pi): -3.0 + 2 pi; then frame 0 follows frame 1.
    EXPECT_NEAR(frame(arm, 2)->skewX, 3.0, 1e-6);
    EXPECT_NEAR(frame(arm, 1)->skewX, -3.0 + 2 * kPi, 1e-5);
    EXPECT_NEAR(frame(arm, 0)->skewX, 3.0, 1e-6) << "close to the unwound frame 1";
    EXPECT_NEAR(frame(arm, 1)->skewY, 3.0, 1e-6) << "within half a turn of 0.5";
    EXPECT_NEAR(frame(arm, 0)->skewY, -3.0 + 2 * kPi, 1e-5);

    // This second file reverses the order. The last frame stays at -3.0, and frame 0 (3.0, which
    // is 6 above it) is shifted down to 3.0 - 2 pi. So the shift works in both directions.
    CCArmatureDataManager::purge();
    readJson(heroFile("0.5", R"({"fi": 0, "kX": 3.0}, {"fi": 5, "kX": -3.0})"));
    arm = track("hero", "walk", "arm");
    EXPECT_NEAR(frame(arm, 0)->skewX, 3.0 - 2 * kPi, 1e-5);
    EXPECT_NEAR(frame(arm, 1)->skewX, -3.0, 1e-6);

    CCArmatureDataManager::purge();
    // The same two frames at version 1.0 keep their raw values, so the adjustment applies only to
    // some version below 1.0.
    readJson(heroFile("1.0", R"({"fi": 0, "kX": 3.0}, {"fi": 5, "kX": -3.0})"));
    arm = track("hero", "walk", "arm");
    EXPECT_NEAR(frame(arm, 0)->skewX, 3.0, 1e-6) << "newer files are stored as read";
}

// At 1.1, a "color" object switches on isUseColorInfo, with channels it leaves out (here g)
// defaulting to 255; a frame with no "color" leaves the flag off. At 1.0 the same object is
// ignored.
TEST_F(JsonReader, ColoursAreReadFromVersion1_1On)
{
    const std::string frames = R"({"fi": 0, "color": {"a": 128, "r": 10}}, {"fi": 5})";
    readJson(heroFile("1.1", frames));
    CCMovementBoneData* arm = track("hero", "walk", "arm");
    EXPECT_TRUE(frame(arm, 0)->isUseColorInfo);
    EXPECT_EQ(frame(arm, 0)->a, 128);
    EXPECT_EQ(frame(arm, 0)->r, 10);
    EXPECT_EQ(frame(arm, 0)->g, 255) << "absent channels are full";
    EXPECT_FALSE(frame(arm, 1)->isUseColorInfo);

    CCArmatureDataManager::purge();
    readJson(heroFile("1.0", frames));
    arm = track("hero", "walk", "arm");
    EXPECT_FALSE(frame(arm, 0)->isUseColorInfo) << "older files carry no colours";
    EXPECT_EQ(frame(arm, 0)->a, 255);
}

// With content_scale 2, the bone's x 3 and y -4 become 6 and -8, and the skin's x 1 becomes 2.
// Skews and the cX/cY scales are not multiplied. Display types 0, 1 and 2 become sprite, armature
// and particle displays. Type 7 keeps its number but loses its name, and a display without a type
// is a sprite.
TEST_F(JsonReader, ArmaturesBonesAndDisplays)
{
    readJson(R"({"content_scale": 2, "armature_data": [{"name": "hero", "version": 1.6,
        "bone_data": [
            {"name": "body", "x": 3, "y": -4, "z": 2, "kX": 0.5, "kY": -0.5, "cX": 2, "cY": 3,
             "display_data": [
                {"displayType": 0, "name": "body.png",
                 "skin_data": [{"x": 1, "y": 2, "cX": 0.5, "cY": 0.25, "kX": 0.1, "kY": 0.2},
                               {"x": 99}]},
                {"displayType": 1, "name": "sword"},
                {"displayType": 2, "plist": "fx/fire.plist", "name": "ignored"},
                {"displayType": 7, "name": "ignored"},
                {"name": "plain.png"}]},
            {"name": "arm", "parent": "body"}]}]})",
             "anim/hero.ExportJson");
    CCArmatureData* hero = manager()->getArmatureData("hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->name, "hero");
    EXPECT_FLOAT_EQ(hero->dataVersion, 1.6f);

    CCBoneData* body = hero->getBoneData("body");
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->x, 6) << "positions scale with the content";
    EXPECT_FLOAT_EQ(body->y, -8);
    EXPECT_EQ(body->zOrder, 2);
    EXPECT_FLOAT_EQ(body->skewX, 0.5f);
    EXPECT_FLOAT_EQ(body->skewY, -0.5f);
    EXPECT_FLOAT_EQ(body->scaleX, 2);
    EXPECT_FLOAT_EQ(body->scaleY, 3);
    EXPECT_EQ(body->parentName, "");
    EXPECT_EQ(hero->getBoneData("arm")->parentName, "body");
    EXPECT_FLOAT_EQ(hero->getBoneData("arm")->scaleX, 1);

    // All five display entries are kept, including the unknown type 7, so getDisplayData indices
    // match the file's order.
    ASSERT_EQ(body->displayDataList->count(), 5u);
    auto* sprite = dynamic_cast<CCSpriteDisplayData*>(body->getDisplayData(0));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->displayName, "body.png");
    EXPECT_FLOAT_EQ(sprite->skinData.x, 2) << "skin positions scale too";
    EXPECT_FLOAT_EQ(sprite->skinData.y, 4);
    EXPECT_FLOAT_EQ(sprite->skinData.scaleX, 0.5f);
    EXPECT_FLOAT_EQ(sprite->skinData.scaleY, 0.25f);
    EXPECT_FLOAT_EQ(sprite->skinData.skewX, 0.1f);
    EXPECT_FLOAT_EQ(sprite->skinData.skewY, 0.2f);

    auto* armature = dynamic_cast<CCArmatureDisplayData*>(body->getDisplayData(1));
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->displayName, "sword");
    auto* particle = dynamic_cast<CCParticleDisplayData*>(body->getDisplayData(2));
    ASSERT_NE(particle, nullptr);
    // A particle's name comes from "plist" rather than "name", joined onto the data file's
    // directory, "anim/".
    EXPECT_EQ(particle->displayName, "anim/fx/fire.plist") << "beside the data file";
    EXPECT_EQ(body->getDisplayData(3)->displayType, 7);
    EXPECT_EQ(body->getDisplayData(3)->displayName, "");
    EXPECT_EQ(body->getDisplayData(4)->displayType, CS_DISPLAY_SPRITE);
    EXPECT_EQ(body->getDisplayData(4)->displayName, "plain.png");
}

// The movement keys dr, sc, to, drTW, lp and twE fill walk's fields. The "idle" movement has sc
// but no dr, so its scale stays 1, and it loops by default. In frames, a null in twEP reads as 0.
// A frame without bd_src/bd_dst gets the pair 1/771, and one without tweenFrame tweens.
TEST_F(JsonReader, MovementsTracksAndFrames)
{
    readJson(R"({"armature_data": [{"name": "hero", "version": 1.6}],
        "animation_data": [{"name": "hero", "mov_data": [
            {"name": "walk", "dr": 30, "sc": 0.5, "to": 4, "drTW": 28, "lp": false, "twE": 3,
             "mov_bone_data": [{"name": "arm", "dl": 0.25, "frame_data": [
                {"fi": 0, "twE": -1, "twEP": [0.1, 0.2, null, 0.4], "dI": 2, "bd_src": 770,
                 "bd_dst": 1, "tweenFrame": false, "evt": "hit", "z": 3},
                {"fi": 12}]}]},
            {"name": "idle", "sc": 0.5}]}]})");
    CCAnimationData* animation = manager()->getAnimationData("hero");
    ASSERT_NE(animation, nullptr);
    ASSERT_EQ(animation->getMovementCount(), 2);
    EXPECT_EQ(animation->movementNames[0], "walk");

    CCMovementData* walk = animation->getMovement("walk");
    EXPECT_EQ(walk->duration, 30);
    EXPECT_FLOAT_EQ(walk->scale, 0.5f);
    EXPECT_EQ(walk->durationTo, 4);
    EXPECT_EQ(walk->durationTween, 28);
    EXPECT_FALSE(walk->loop);
    EXPECT_EQ(walk->tweenEasing, 3);
    CCMovementData* idle = animation->getMovement("idle");
    EXPECT_FLOAT_EQ(idle->scale, 1) << "the scale counts only beside a duration";
    EXPECT_TRUE(idle->loop);

    CCMovementBoneData* arm = track("hero", "walk", "arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_FLOAT_EQ(arm->delay, 0.25f);
    CCFrameData* first = frame(arm, 0);
    EXPECT_EQ(first->tweenEasing, -1);
    ASSERT_EQ(first->easingParams.size(), 4u);
    EXPECT_FLOAT_EQ(first->easingParams[1], 0.2f);
    EXPECT_FLOAT_EQ(first->easingParams[2], 0) << "a null value reads as 0";
    EXPECT_EQ(first->displayIndex, 2);
    EXPECT_EQ(first->blendFunc.src, 770u);
    EXPECT_EQ(first->blendFunc.dst, 1u);
    EXPECT_FALSE(first->isTween);
    EXPECT_EQ(first->strEvent, "hit");
    EXPECT_EQ(first->zOrder, 3);
    CCFrameData* second = frame(arm, 1);
    EXPECT_EQ(second->frameID, 12);
    EXPECT_TRUE(second->isTween);
    EXPECT_EQ(second->blendFunc.src, 1u);
    EXPECT_EQ(second->blendFunc.dst, 771u);
    EXPECT_TRUE(second->easingParams.empty());
}

// Contour vertices come out in reverse file order: (1, 2), (3, 4), (5, 6) are stored as (5, 6),
// (3, 4), (1, 2). An empty vertex list still counts as a contour, which is why there are 2.
TEST_F(JsonReader, TexturesAndTheirOutlines)
{
    readJson(R"({"texture_data": [{"name": "arm.png", "width": 40, "height": 20, "pX": 0.25,
        "pY": 0.75, "contour_data": [{"vertex": [{"x": 1, "y": 2}, {"x": 3, "y": 4},
        {"x": 5, "y": 6}]}, {"vertex": []}]}, {"name": "leg.png"}]})");
    CCTextureData* arm = manager()->getTextureData("arm.png");
    ASSERT_NE(arm, nullptr);
    EXPECT_FLOAT_EQ(arm->width, 40);
    EXPECT_FLOAT_EQ(arm->height, 20);
    EXPECT_FLOAT_EQ(arm->pivotX, 0.25f) << "pivots are fractions already";
    EXPECT_FLOAT_EQ(arm->pivotY, 0.75f);
    ASSERT_EQ(arm->contourDataList->count(), 2u);
    CCArray* vertices = arm->getContourData(0)->vertexList;
    ASSERT_EQ(vertices->count(), 3u);
    const float expected[][2] = {{5, 6}, {3, 4}, {1, 2}};
    for (unsigned int i = 0; i < 3; ++i) {
        auto* vertex = static_cast<CCContourVertex2*>(vertices->objectAtIndex(i));
        EXPECT_FLOAT_EQ(vertex->x, expected[i][0]) << "vertex " << i;
        EXPECT_FLOAT_EQ(vertex->y, expected[i][1]) << "vertex " << i;
    }
    EXPECT_FLOAT_EQ(manager()->getTextureData("leg.png")->pivotX, 0) << "absent pivots are 0";
}

// getRelativeData files each record's name under the file it came from, here "a/b.json". heroFile
// with empty frames gives an empty frame_data list.
TEST_F(JsonReader, RecordsAreFiledUnderTheirFile)
{
    readJson(heroFile("1.6", "", R"(, "texture_data": [{"name": "arm.png"}])"), "a/b.json");
    const CCRelativeData* data = manager()->getRelativeData("a/b.json");
    EXPECT_EQ(data->armatures, std::vector<std::string>{"hero"});
    EXPECT_EQ(data->animations, std::vector<std::string>{"hero"});
    EXPECT_EQ(data->textures, std::vector<std::string>{"arm.png"});
    EXPECT_TRUE(data->plistFiles.empty()) << "sheets load only for registered files";
}

// Each row must log its own message together with the file name. The armatures column shows what
// survives: a bad element is skipped while its siblings are kept, and an armature with a bad
// "bone_data" is still kept. The 100000-deep bracket text is rejected with the same "not a JSON
// object" message as the other unreadable texts.
TEST_F(JsonReader, MalformedFilesAreReportedAndYieldOnlyWhatIsSound)
{
    struct Row {
        const char* name;
        std::string text;
        const char* logged;
        int armatures;
    };
    const Row rows[] = {
        {"empty", "", "is not a JSON object", 0},
        {"truncated", R"({"armature_data": [{"name": "hero")", "is not a JSON object", 0},
        {"a list", "[1, 2]", "is not a JSON object", 0},
        {"deeply nested", std::string(100000, '[') + std::string(100000, ']'),
         "is not a JSON object", 0},
        {"no armature_data", R"({"animation_data": []})", "has no \"armature_data\"", 0},
        {"armature_data not a list", R"({"armature_data": {"name": "hero"}})",
         "\"armature_data\" is not a list", 0},
        {"an element not an object", R"({"armature_data": [5, {"name": "hero"}]})",
         "element 0 of \"armature_data\" is not an object", 1},
        {"bones not a list", R"({"armature_data": [{"name": "hero", "bone_data": 3}]})",
         "\"bone_data\" is not a list", 1},
        {"a frame not an object", heroFile("1.6", R"({"fi": 0}, "frame", null)"),
         "element 1 of \"frame_data\" is not an object", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CCArmatureDataManager::purge();
        // logOf returns what was logged while the lambda ran, and these rows call readJson without
        // a file name, so the file named in the log is "anim/hero.ExportJson".
        const std::string log = logOf([&] { readJson(row.text); });
        EXPECT_NE(log.find(row.logged), std::string::npos) << log;
        EXPECT_NE(log.find("anim/hero.ExportJson"), std::string::npos) << "names the file";
        EXPECT_EQ(static_cast<int>(manager()->getArmatureDatas()->count()), row.armatures);
    }
    // The last row's data is still loaded. Of the frames {"fi": 0}, "frame" and null, only the
    // object is kept.
    EXPECT_EQ(frameCount(track("hero", "walk", "arm")), 1) << "the sound frame is kept";
}

// Every key here has the wrong JSON type, and each reads as its default. The numeric name 5 files
// the armature under "", and the string "1.6" leaves the version at 0.1, so frames are
// duration-based. A dr of 2.5 reads as duration 1, then a closing frame follows, making 2 frames.
// lp 0, not being a boolean, leaves loop true, and tweenFrame "no" leaves isTween true.
TEST_F(JsonReader, ValuesOfTheWrongTypeReadAsTheirDefaults)
{
    readJson(R"({"content_scale": "big", "armature_data": [{"name": 5, "version": "1.6",
        "bone_data": [{"name": "arm", "x": "3", "cX": true, "z": 1.5,
                       "display_data": [{"displayType": "1", "name": ["a"]}]}]}],
        "animation_data": [{"name": "", "mov_data": [{"name": "walk", "dr": "5", "lp": 0,
            "mov_bone_data": [{"name": "arm", "frame_data": [{"dr": 2.5, "twEP": {"a": 1},
                                                               "tweenFrame": "no"}]}]}]}]})");
    CCArmatureData* armature = manager()->getArmatureData("");
    ASSERT_NE(armature, nullptr) << "a nameless armature is filed under the empty name";
    EXPECT_FLOAT_EQ(armature->dataVersion, 0.1f);
    CCBoneData* arm = armature->getBoneData("arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_FLOAT_EQ(arm->x, 0);
    EXPECT_FLOAT_EQ(arm->scaleX, 1);
    EXPECT_EQ(arm->zOrder, 0);
    EXPECT_EQ(arm->getDisplayData(0)->displayType, CS_DISPLAY_SPRITE);
    EXPECT_EQ(arm->getDisplayData(0)->displayName, "");

    CCMovementData* walk = manager()->getAnimationData("")->getMovement("walk");
    EXPECT_EQ(walk->duration, 0);
    EXPECT_TRUE(walk->loop);
    CCMovementBoneData* track = walk->getMovementBoneData("arm");
    ASSERT_EQ(frameCount(track), 2) << "version 0.1: durations and a closing frame";
    EXPECT_EQ(frame(track, 0)->duration, 1);
    EXPECT_TRUE(frame(track, 0)->easingParams.empty());
    EXPECT_TRUE(frame(track, 0)->isTween);
}

// Frame ids are running sums of durations: 0, then 0 + 2147483647. The next sum would exceed the
// int range, so it is held at 2147483647, and the dr of -5 does not pull it back down. The fourth
// frame is the closing copy.
TEST_F(JsonReader, HugeDurationsDoNotOverflowTheirSum)
{
    readJson(heroFile("0.2", R"({"dr": 2147483647}, {"dr": 2147483647}, {"dr": -5})"));
    CCMovementBoneData* arm = track("hero", "walk", "arm");
    ASSERT_EQ(frameCount(arm), 4);
    EXPECT_EQ(frame(arm, 1)->frameID, 2147483647);
    EXPECT_EQ(frame(arm, 2)->frameID, 2147483647) << "held at the largest frame number";
}

// Paths starting with "../" or "/" are refused with a log line and leave the particle display's
// name empty. Sheet entries that climb out through "..", or that have no dot, are logged as
// skipped. A non-string entry (5) ends the list, so the entry after it is never looked at. No
// sheet reaches plistFiles.
TEST_F(JsonReader, FileNamesInsideMustStayWithinTheSearchPaths)
{
    manager()->addArmatureFileInfo("not-there.ExportJson");  // turns sprite sheet loading on
    const std::string log = logOf([&] {
        readJson(R"({"armature_data": [{"name": "hero", "bone_data": [{"name": "fx",
            "display_data": [{"displayType": 2, "plist": "../../secret.plist"},
                             {"displayType": 2, "plist": "/etc/fire.plist"}]}]}],
            "config_file_path": ["../outside.png", "/abs/sheet.png", "a/../../b.png",
                                 "nodot", 5, "after-a-number.png"]})");
    });
    CCBoneData* fx = manager()->getArmatureData("hero")->getBoneData("fx");
    EXPECT_EQ(fx->getDisplayData(0)->displayName, "");
    EXPECT_EQ(fx->getDisplayData(1)->displayName, "");
    EXPECT_TRUE(manager()->getRelativeData("anim/hero.ExportJson")->plistFiles.empty());
    EXPECT_NE(log.find("\"../../secret.plist\" refused"), std::string::npos) << log;
    EXPECT_NE(log.find("\"/etc/fire.plist\" refused"), std::string::npos) << log;
    EXPECT_NE(log.find("sprite sheet \"a/../../b.png\" skipped"), std::string::npos) << log;
    EXPECT_NE(log.find("sprite sheet \"nodot\" skipped"), std::string::npos) << log;
    EXPECT_EQ(log.find("after-a-number"), std::string::npos) << "a non-string ends the list";
}

}  // namespace
