/*
 * Checks when CCArmatureAnimation delivers start, loop, complete and frame events, and how
 * blend-in and play durations, speed scale, movement lists and jumps shift that timing. It also
 * checks which bad inputs are refused. Each test loads an armature through the shared
 * ArmatureRuntimeTest helpers and attaches a Recorder to its animation. It then advances time with
 * update(kFrame) or step and compares the recorder's event counts, names and order. Besides the
 * sample armature, several tests build small ArmatureFile descriptions of bones, movements and key
 * frames by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "extensions/editor/Armature/animation/CCTween.h"
#include "extensions/editor/Armature/datas/CCDatas.h"
#include "tests/extensions/editor/Armature/runtime/ArmatureRuntimeSupport.h"

using namespace engine;
using namespace engine::extension;
using armature_runtime_test::ArmatureRuntimeTest;
using armature_runtime_test::kFrame;
using armature_runtime_test::Recorder;
using contentkit::ArmatureFile;
using Names = std::vector<std::string>;

namespace {

class ArmatureAnimationTest : public ArmatureRuntimeTest {
protected:
    // The sample: a looping "stand" of 30 frames and a one-shot "attack" of 20 whose frame 10
    // carries "hit".
    CCArmature* sample()
    {
        // Returns null when loading fails and attaches the recorder only on success, so every
        // caller asserts the result.
        CCArmature* armature = load(ArmatureFile::Sample("anim/hero.ExportJson", "hero"));
        if (armature != nullptr) {
            recorder.listenTo(armature->getAnimation());
        }
        return armature;
    }

    // Steps frame by frame until an event of the kind arrives; the frames it took, or -1.
    int framesUntil(CCArmature* armature, const std::string& kind, int limit)
    {
        // The baseline keeps events that arrived before the call, such as an earlier start, from
        // counting.
        const int before = recorder.count(kind);
        for (int frame = 1; frame <= limit; ++frame) {
            armature->update(kFrame);
            if (recorder.count(kind) > before) {
                // Frames count from 1, so an event raised by the first update returns 1.
                return frame;
            }
        }
        return -1;
    }

    Recorder recorder;
};

TEST_F(ArmatureAnimationTest, StartIsDeliveredBeforePlayReturnsWhenThereIsNoBlendIn)
{
    CCArmature* armature = sample();
    ASSERT_NE(armature, nullptr);
    // With a blend-in of 0, the start event is raised inside play itself, before any update.
    armature->getAnimation()->play("stand", 0, -1, 1);
    EXPECT_EQ(recorder.named("start"), Names{"stand"});
    armature->getAnimation()->play("attack", 0, -1, 0);
    EXPECT_EQ(recorder.named("start"), (Names{"stand", "attack"}));
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "attack");
}

TEST_F(ArmatureAnimationTest, AOnceMovementStartsAfterItsBlendInAndCompletesOnePassLater)
{
    CCArmature* armature = sample();
    ASSERT_NE(armature, nullptr);
    // Ten frames of blending in, then thirty of playing.
    armature->getAnimation()->play("attack", 10, 30, 0);
    // Nothing starts during play because the ten blend-in frames come first.
    EXPECT_EQ(recorder.count("start"), 0);
    EXPECT_EQ(framesUntil(armature, "start", 60), 10) << "about 1/6 s";
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "attack");
    EXPECT_EQ(framesUntil(armature, "complete", 60), 30) << "half a second later";
    // Once a one-shot movement completes, the current movement ID is cleared and playing stops.
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "");
    EXPECT_FALSE(armature->getAnimation()->getIsPlaying());
    // Sixty more frames must raise no second complete or start.
    step(armature, 60);
    EXPECT_EQ(recorder.count("complete"), 1);
    EXPECT_EQ(recorder.count("start"), 1);
}

TEST_F(ArmatureAnimationTest, ALoopingMovementReportsEveryCycleAndNeverCompletes)
{
    CCArmature* armature = sample();
    ASSERT_NE(armature, nullptr);
    armature->getAnimation()->play("stand", 0, -1, 1);
    // Ninety frames of the 30-frame loop give exactly three loop events and no complete.
    step(armature, 3 * 30);
    EXPECT_EQ(recorder.count("loop"), 3);
    EXPECT_EQ(recorder.count("complete"), 0);
    EXPECT_EQ(recorder.count("start"), 1);
}

TEST_F(ArmatureAnimationTest, TheSpeedScaleQuickensTheClockAndEveryTween)
{
    CCArmature* armature = sample();
    ASSERT_NE(armature, nullptr);
    CCArmatureAnimation* animation = armature->getAnimation();
    animation->play("stand", 0, -1, 1);
    // The scale is passed on to each bone's tween, as the head's process scale shows.
    animation->setSpeedScale(2);
    EXPECT_EQ(armature->getBone("head")->getTween()->getProcessScale(), 2.0f);
    // At scale 2, 30 frames advance 60 movement frames: two loops.
    step(armature, 30);
    EXPECT_EQ(recorder.count("loop"), 2) << "two cycles of 30 frames in 30 frames";
    animation->setSpeedScale(0.5f);
    // At scale 0.5, 60 frames advance 30 movement frames: one more loop, three in all.
    step(armature, 60);
    EXPECT_EQ(recorder.count("loop"), 3);
}

TEST_F(ArmatureAnimationTest, AListOfMovementsPlaysEachOnceAndStartsOverOnlyWhenLooping)
{
    struct Case {
        const char* name;
        bool loop;
        int frames;
        Names sequence;
    };
    const std::vector<Case> cases = {
        {"once", false, 100, {"start a", "complete a", "start b", "complete b"}},
        {"looping",
         true,
         60,
         {"start a", "complete a", "start b", "complete b", "start a", "complete a", "start b"}},
    };
    // Simple builds the "pair" armature with two bones and movements "a" and "b"; each case
    // creates its own armature from it with a fresh recorder.
    add(ArmatureFile::Simple("anim/pair.ExportJson", "pair", {"root", "arm"}, {"a", "b"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCArmature* armature = CCArmature::create("pair");
        ASSERT_NE(armature, nullptr);
        Recorder list;
        list.listenTo(armature->getAnimation());
        // Each movement in the list plays once in order; with loop set, the list starts over at
        // "a", and the 60-frame case stops part way into that second pass.
        armature->getAnimation()->playWithNames({"a", "b"}, 0, c.loop);
        step(armature, c.frames);
        Names sequence;
        // Events are flattened to "kind name" so one comparison checks both kind and order.
        for (const Recorder::Event& event : list.events) {
            sequence.push_back(event.kind + " " + event.name);
        }
        EXPECT_EQ(sequence, c.sequence);
    }
}

TEST_F(ArmatureAnimationTest, AStepOverSeveralKeyFramesRaisesEachEventInFrameOrder)
{
    ArmatureFile file("anim/jump.ExportJson", "jump");
    file.Bones() = {{"body", ""}};
    // A one-shot 20-frame movement whose key frames at 2, 4, 6 and 19 carry events "a" to "d".
    ArmatureFile::Movement jump{"jump", 20, false, {}};
    jump.tracks = {{"body",
                    {{0},
                     {2, 0, 1, 1, 1, 0, "a"},
                     {4, 0, 2, 1, 1, 0, "b"},
                     {6, 0, 3, 1, 1, 0, "c"},
                     {19, 0, 4, 1, 1, 0, "d"}}}};
    file.Movements() = {jump};
    CCArmature* armature = load(file);
    ASSERT_NE(armature, nullptr);
    recorder.listenTo(armature->getAnimation());
    armature->getAnimation()->play("jump", 0, -1, 0);
    // Drops the start event raised by play so only frame events remain.
    recorder.events.clear();

    // Eight frames in one step: the played time is 8 x 19 / 20 = 7.6.
    armature->update(8 * kFrame);
    ASSERT_EQ(recorder.named("frame"), (Names{"a", "b", "c"}));
    for (int i = 0; i < 3; ++i) {
        // Each event keeps the key frame it came from (2, 4, 6), while current is 7, the whole
        // frame reached at 7.6, because all three were raised in the same step.
        EXPECT_EQ(recorder.events[i].origin, 2 + 2 * i);
        EXPECT_EQ(recorder.events[i].current, 7);
        EXPECT_EQ(recorder.events[i].bone, "body");
    }

    // The last key frame and the end in one step: the frame event comes first.
    recorder.events.clear();
    // Thirteen more frames bring the played time to 21 x 19 / 20 = 19.95, past key frame 19, so
    // both "d" and the completion fall in this one step.
    armature->update(13 * kFrame);
    Names order;
    for (const Recorder::Event& event : recorder.events) {
        order.push_back(event.kind + " " + event.name);
    }
    EXPECT_EQ(order, (Names{"frame d", "complete jump"}));
}

TEST_F(ArmatureAnimationTest, AStepLongerThanASecondOrNotANumberIsIgnored)
{
    CCArmature* armature = sample();
    ASSERT_NE(armature, nullptr);
    armature->getAnimation()->play("stand", 0, -1, 1);
    // The percent and the body's tween x are taken after five frames to show that the rejected
    // steps change neither.
    step(armature, 5);
    CCArmatureAnimation* animation = armature->getAnimation();
    const float percent = animation->getCurrentPercent();
    const float x = armature->getBone("body")->getTweenData()->x;

    // 1.5 is longer than a second and NaN is not a number; both updates must be no-ops.
    armature->update(1.5f);
    armature->update(NAN);
    EXPECT_EQ(animation->getCurrentPercent(), percent);
    EXPECT_EQ(armature->getBone("body")->getTweenData()->x, x);

    armature->update(1.0f);
    EXPECT_NE(animation->getCurrentPercent(), percent) << "a step of exactly a second counts";
    // A whole second covers more than one 30-frame cycle, yet yields a single loop event.
    EXPECT_EQ(recorder.count("loop"), 1) << "one step wraps once, however long";
}

TEST_F(ArmatureAnimationTest, AnUnknownMovementOrIndexIsRefusedAndTheCurrentOneGoesOn)
{
    CCArmature* armature = sample();
    ASSERT_NE(armature, nullptr);
    CCArmatureAnimation* animation = armature->getAnimation();
    animation->play("stand", 0, -1, 1);

    // Each case is a refused play call paired with text that its stdout log must contain.
    struct Case {
        const char* name;
        std::function<void()> play;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"unknown name", [&] { animation->play("fly"); }, "\"fly\""},
        {"null name", [&] { animation->play(nullptr); }, "not played"},
        {"index past the end", [&] { animation->playWithIndex(2); }, "index 2"},
        {"negative index", [&] { animation->playByIndex(-1); }, "index -1"},
        {"list with a bad index",
         [&] {
             animation->playWithIndexes({1, 7});
         },
         "index 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stdout is captured around each call because the refusal shows only in the log.
        testing::internal::CaptureStdout();
        c.play();
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        EXPECT_EQ(animation->getCurrentMovementID(), "stand");
    }
    // No refused call restarted "stand", so start was raised once, and a valid index still plays.
    EXPECT_EQ(recorder.count("start"), 1);
    animation->playWithIndex(1, 0, -1, 0);
    EXPECT_EQ(animation->getCurrentMovementID(), "attack");
}

TEST_F(ArmatureAnimationTest, JumpingRaisesNoFrameEventsAndAOneFrameMovementJumpsToItsStart)
{
    CCArmature* armature = sample();
    ASSERT_NE(armature, nullptr);
    CCArmatureAnimation* animation = armature->getAnimation();
    animation->play("attack", 0, -1, 0);
    // Jumping to frame 15 passes the "hit" key frame at 10 without raising it.
    animation->gotoAndPlay(15);
    step(armature, 2);
    EXPECT_EQ(recorder.count("frame"), 0) << "the key frame at 10 was jumped over";
    EXPECT_TRUE(animation->getIsPlaying());

    ArmatureFile pose("anim/pose.ExportJson", "pose");
    pose.Bones() = {{"body", ""}};
    // A one-frame movement with a single key frame on "body".
    pose.Movements() = {{"hold", 1, false, {{"body", {{0}}}}}};
    CCArmature* still = load(pose);
    ASSERT_NE(still, nullptr);
    still->getAnimation()->play("hold", 0, -1, 0);
    // Jumping to frame 0 of a one-frame movement must leave the percent at exactly 0.
    still->getAnimation()->gotoAndPlay(0);
    EXPECT_EQ(still->getAnimation()->getCurrentPercent(), 0.0f);
}

TEST_F(ArmatureAnimationTest, ABoneWithOneKeyFrameStaysInPlaceUnderAMovingParent)
{
    ArmatureFile file("anim/nod.ExportJson", "nod");
    // "head" hangs from "body", 20 points above it.
    file.Bones() = {{"body", ""}, {"head", "body", 0, 20}};
    ArmatureFile::Movement nod{"nod", 20, true, {}};
    // The body moves through key frames at 0, 10 and 20, while the head has a single key frame.
    nod.tracks = {{"body", {{0}, {10, 12, 6}, {20}}}, {"head", {{0, 0, 0}}}};
    file.Movements() = {nod};
    CCArmature* armature = load(file);
    ASSERT_NE(armature, nullptr);
    armature->getAnimation()->play("nod", 0, -1, 1);
    // Thirty frames span more than one 20-frame cycle, so the wrap is checked too.
    for (int frame = 0; frame < 30; ++frame) {
        armature->update(kFrame);
        const CCBaseData* body = armature->getBone("body")->getWorldInfo();
        const CCBaseData* head = armature->getBone("head")->getWorldInfo();
        // The head must keep its (0, 20) offset from the body on every frame.
        EXPECT_NEAR(head->x, body->x, 1e-3) << "frame " << frame;
        EXPECT_NEAR(head->y, body->y + 20, 1e-3) << "frame " << frame;
    }
    EXPECT_NE(armature->getBone("body")->getWorldInfo()->x, 0.0f) << "the body did move";
}

TEST_F(ArmatureAnimationTest, AListenerMayLetGoOfTheArmatureWhenTheMovementCompletes)
{
    add(ArmatureFile::Sample("anim/hero.ExportJson", "hero"));
    // Not autoreleased: the listener holds the only reference.
    auto* armature = new CCArmature();
    ASSERT_TRUE(armature->init("hero"));
    recorder.listenTo(armature->getAnimation());
    // Releasing on complete drops the last reference from inside the armature's own event
    // delivery.
    recorder.afterMovement = [](CCArmature* done, const Recorder::Event& event) {
        if (event.kind == "complete") {
            done->release();
        }
    };
    armature->getAnimation()->play("attack", 0, -1, 0);
    // The loop stops as soon as complete arrives because the listener has released the armature by
    // then, so it must not be updated again.
    for (int frame = 0; frame < 30 && recorder.count("complete") == 0; ++frame) {
        armature->update(kFrame);
    }
    EXPECT_EQ(recorder.count("complete"), 1);
}

}  // namespace
