/*
 * Drives CCDirector one frame at a time through the DirectorTest fixture and checks the order of
 * work inside a frame. First the scheduler ticks, then any pending scene switch is applied, then
 * the running scene draws, and finally the autorelease pool is drained. Scenes record their
 * callbacks in the shared log and a Ticker adds "tick", so each test compares the log against an
 * exact sequence. Further tests cover pause and resume, deltas measured from the fixture's clock,
 * stopped animation, frame statistics, and the defaults that setDefaultValues reads from
 * CCConfiguration.
 */
#include <gtest/gtest.h>

#include "engine/CCConfiguration.h"
#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/cocoa/CCAutoreleasePool.h"
#include "engine/cocoa/CCString.h"
#include "engine/textures/CCTexture2D.h"
#include "tests/engine/base_nodes/EngineTestSupport.h"

using engine::CCConfiguration;
using engine::CCDirector;
using engine::CCObject;
using engine::CCScene;
using engine::CCString;
using engine_test::countOf;
using engine_test::DirectorTest;
using engine_test::Log;
using engine_test::make;
using engine_test::RecordingScene;

namespace {

// Sets a flag when it is deleted.
class Watched : public CCObject {
public:
    // The flag belongs to the caller and must outlive this object, because the destructor writes
    // through the pointer.
    explicit Watched(bool* deleted) : m_deleted(deleted) {}
    ~Watched() override { *m_deleted = true; }

private:
    bool* m_deleted;
};

// A per-frame target outside the tree that writes "tick" and can switch scenes from the tick.
class Ticker : public CCObject {
public:
    explicit Ticker(Log* log) : m_log(log) {}

    // The scheduler calls this once per frame with the measured delta, and the delta is kept so
    // that tests can compare it with the clock steps. The pending scene is cleared after the first
    // replace, so each switchOnNextTick causes exactly one switch.
    void update(float delta) override
    {
        m_log->push_back("tick");
        deltas.push_back(delta);
        if (m_sceneToSwitchTo) {
            CCDirector::sharedDirector()->replaceScene(m_sceneToSwitchTo);
            m_sceneToSwitchTo = nullptr;
        }
    }

    // The scene is not retained here. The scenes passed in come from newScene and are
    // autoreleased, and the tick runs before that frame drains the pool, so they are still alive
    // when used.
    void switchOnNextTick(CCScene* scene) { m_sceneToSwitchTo = scene; }

    std::vector<float> deltas;

private:
    Log* m_log;
    CCScene* m_sceneToSwitchTo = nullptr;
};

class FrameLoop : public DirectorTest {
protected:
    // A ticker owned by the scheduler, registered before any scene.
    Ticker* addTicker()
    {
        // Scheduled with priority 0 and not paused. Releasing the creation reference leaves the
        // scheduler as the ticker's only owner, so the returned pointer is valid only while the
        // ticker stays scheduled.
        auto* ticker = new Ticker(&log);
        director->getScheduler()->scheduleUpdateForTarget(ticker, 0, false);
        ticker->release();
        return ticker;
    }

    // A scene owned by the director's scene stack.
    RecordingScene* runScene(const char* name)
    {
        // Releasing the creation reference after runWithScene leaves the director's scene stack
        // holding the scene.
        auto* scene = make<RecordingScene>(name, &log);
        director->runWithScene(scene);
        scene->release();
        return scene;
    }

    RecordingScene* newScene(const char* name)
    {
        auto* scene = make<RecordingScene>(name, &log);
        // replaceScene or pushScene keeps the scene, and a scene left unclaimed is freed when the
        // frame drains the pool.
        scene->autorelease();
        return scene;
    }
};

TEST_F(FrameLoop, FirstFrameTicksThenEntersAndDrawsTheFirstScene)
{
    addTicker();
    runScene("A");
    EXPECT_TRUE(log.empty()) << "runWithScene itself notifies nobody";

    frame();

    // Even on the first frame the tick comes before the scene enters, so scheduled targets update
    // before any scene has run.
    EXPECT_EQ(log, (Log{"tick", "A.enter", "A.enterDone", "A.draw"}));
    EXPECT_TRUE(director->getRunningScene()->isRunning());
}

TEST_F(FrameLoop, ReplacedSceneExitsAndIsCleanedUpBeforeTheNewOneEnters)
{
    RecordingScene* first = runScene("A");
    // The extra reference keeps the outgoing scene alive after the director lets go of it, so its
    // retain count and running state can still be checked; it is released at the end.
    first->retain();
    frame();
    log.clear();

    director->replaceScene(newScene("B"));
    EXPECT_TRUE(log.empty()) << "the switch waits for the next frame";
    EXPECT_EQ(director->getRunningScene(), first);
    frame();

    // The old scene exits completely and receives cleanup before the new scene's enter, and only
    // the new scene draws.
    EXPECT_EQ(log, (Log{"A.exitStart", "A.exit", "A.cleanup", "B.enter", "B.enterDone", "B.draw"}));
    EXPECT_EQ(director->getSceneStackCount(), 1u);
    EXPECT_EQ(first->retainCount(), 1u) << "the director let go of the outgoing scene";
    EXPECT_FALSE(first->isRunning());
    first->release();
}

TEST_F(FrameLoop, ReplaceDuringTheTickIsDrawnInTheSameFrame)
{
    Ticker* ticker = addTicker();
    runScene("A");
    frame();
    log.clear();

    // The switch is requested inside the tick, which runs before pending switches are applied, so
    // B is entered and drawn in this same frame.
    ticker->switchOnNextTick(newScene("B"));
    frame();

    EXPECT_EQ(log, (Log{"tick", "A.exitStart", "A.exit", "A.cleanup", "B.enter", "B.enterDone",
                        "B.draw"}));
}

TEST_F(FrameLoop, PushedSceneCoversTheRunningOneWithoutCleaningItUp)
{
    RecordingScene* bottom = runScene("A");
    frame();
    // The update is scheduled only once the scene is running, so the next frame produces exactly
    // one "A.update".
    bottom->scheduleUpdate();
    frame();
    ASSERT_EQ(countOf(log, "A.update"), 1u);
    log.clear();

    director->pushScene(newScene("B"));
    frame();
    EXPECT_EQ(log, (Log{"A.update", "A.exitStart", "A.exit", "B.enter", "B.enterDone", "B.draw"}))
        << "the tick runs before the switch";
    EXPECT_EQ(director->getSceneStackCount(), 2u);
    log.clear();
    frame();
    EXPECT_EQ(countOf(log, "A.update"), 0u) << "the covered scene's callbacks are paused";
    log.clear();

    director->popScene();
    frame();
    // B gets cleanup when popped, but A received no cleanup when it was covered, so its scheduled
    // update is still there to resume.
    EXPECT_EQ(log, (Log{"B.exitStart", "B.exit", "B.cleanup", "A.enter", "A.enterDone", "A.draw"}));
    EXPECT_EQ(director->getSceneStackCount(), 1u);
    EXPECT_EQ(director->getRunningScene(), bottom);
    frame();
    EXPECT_EQ(countOf(log, "A.update"), 1u) << "uncovered, the scene's update runs again";
}

TEST_F(FrameLoop, PoppingTheLastSceneEndsTheDirectorAtTheNextFrame)
{
    runScene("A");
    frame();
    log.clear();

    director->popScene();
    // The stack count drops to zero at once, but the scene exits only at the next frame, after
    // which no scene is running.
    EXPECT_EQ(director->getSceneStackCount(), 0u);
    frame();

    EXPECT_EQ(log, (Log{"A.exitStart", "A.exit", "A.cleanup"}));
    EXPECT_EQ(CCDirector::sharedDirector()->getRunningScene(), nullptr);
}

TEST_F(FrameLoop, PauseStopsTheSchedulerButKeepsDrawingAndResumeRestoresTheInterval)
{
    addTicker();
    runScene("A");
    frame();
    const double interval = director->getAnimationInterval();
    EXPECT_DOUBLE_EQ(interval, 1.0 / 60);
    log.clear();

    director->pause();
    // While paused the scheduler does not tick, so the following frames log only draws.
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 0.25);
    director->pause();
    frame(0.25);
    frame(0.25);
    EXPECT_EQ(log, (Log{"A.draw", "A.draw"}));

    director->resume();
    EXPECT_FALSE(director->isPaused());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), interval)
        << "two pauses and one resume bring back the interval from before the first pause";
}

TEST_F(FrameLoop, FirstDeltaAfterResumeIsMeasuredFromTheResume)
{
    Ticker* ticker = addTicker();
    frame();
    director->pause();
    frame(1.0);
    // The three seconds spent paused must not appear in the next delta. resume resets the delta to
    // zero, so the following 0.02 s step becomes the whole delta.
    clock.advance(3.0);
    director->resume();
    EXPECT_EQ(director->getDeltaTime(), 0.0f);

    frame(0.02);
    ASSERT_FALSE(ticker->deltas.empty());
    EXPECT_NEAR(ticker->deltas.back(), 0.02f, 1e-6);
}

TEST_F(FrameLoop, DeltaTimeFollowsTheClockAndIsNeverNegative)
{
    Ticker* ticker = addTicker();
    frame();
    struct Step {
        double clockStep;
        float expectedDelta;
    };
    // Each step moves the clock and runs one frame. A negative step gives a delta of 0 rather than
    // -2, and a 10 s step passes through unchanged.
    const Step steps[] = {
        {0.5, 0.5f},     {-2.0, 0.0f},  // the clock went back
        {0.0, 0.0f},                    // no time passed
        {10.0, 10.0f},                  // a long stall is not clamped
        {0.016, 0.016f},
    };
    for (const Step& step : steps) {
        frame(step.clockStep);
        EXPECT_NEAR(director->getDeltaTime(), step.expectedDelta, 1e-5)
            << "clock step " << step.clockStep;
        EXPECT_NEAR(ticker->deltas.back(), step.expectedDelta, 1e-5);
    }
}

TEST_F(FrameLoop, EachFrameEmptiesTheAutoreleasePool)
{
    bool unclaimedDeleted = false;
    bool keptDeleted = false;
    (new Watched(&unclaimedDeleted))->autorelease();
    // The pool drain removes only the autorelease reference, so this object survives on the retain
    // taken here while the unclaimed one is deleted.
    CCObject* kept = (new Watched(&keptDeleted))->autorelease();
    kept->retain();

    frame();

    EXPECT_TRUE(unclaimedDeleted);
    EXPECT_FALSE(keptDeleted);
    EXPECT_EQ(kept->retainCount(), 1u);
    kept->release();
    EXPECT_TRUE(keptDeleted);
}

TEST_F(FrameLoop, StoppedAnimationNeitherDrawsNorEmptiesThePool)
{
    runScene("A");
    frame();
    log.clear();
    bool deleted = false;
    (new Watched(&deleted))->autorelease();

    // While animation is stopped, a frame neither draws nor drains the pool, so the autoreleased
    // object lives until the first frame after startAnimation.
    director->stopAnimation();
    frame();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(deleted);

    director->startAnimation();
    frame();
    EXPECT_EQ(log, (Log{"A.draw"}));
    EXPECT_TRUE(deleted);
}

TEST_F(FrameLoop, TotalFramesCountsDrawnFramesOnly)
{
    frame();
    frame();
    director->stopAnimation();
    frame();
    // The third frame ran while animation was stopped, so only the first two are counted.
    EXPECT_EQ(director->getTotalFrames(), 2u);
}

// Settings come from the configuration; unknown texts keep what was there.
TEST_F(FrameLoop, DefaultValuesComeFromTheConfiguration)
{
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_EQ(director->getProjection(), engine::kCCDirectorProjection3D);

    struct Case {
        const char* key;
        const char* value;
        double interval;
        bool stats;
        engine::ccDirectorProjection projection;
    };
    const Case cases[] = {
        {"engine.fps", "30", 1.0 / 30, false, engine::kCCDirectorProjection3D},
        {"engine.display_fps", "true", 1.0 / 60, true, engine::kCCDirectorProjection3D},
        {"engine.gl.projection", "2d", 1.0 / 60, false, engine::kCCDirectorProjection2D},
        {"engine.gl.projection", "custom", 1.0 / 60, false, engine::kCCDirectorProjectionCustom},
        {"engine.gl.projection", "sideways", 1.0 / 60, false, engine::kCCDirectorProjection3D},
    };
    CCConfiguration* conf = CCConfiguration::sharedConfiguration();
    for (const Case& c : cases) {
        // The projection is reset before each case because an unknown text such as "sideways"
        // keeps the current projection, which is why that row expects 3D. Each key is also removed
        // afterwards so it cannot leak into the next case.
        director->setProjection(engine::kCCDirectorProjection3D);
        conf->setObject(c.key, CCString::create(c.value));
        director->setDefaultValues();
        EXPECT_DOUBLE_EQ(director->getAnimationInterval(), c.interval) << c.key << "=" << c.value;
        EXPECT_EQ(director->isDisplayStats(), c.stats) << c.key << "=" << c.value;
        EXPECT_EQ(director->getProjection(), c.projection) << c.key << "=" << c.value;
        conf->setObject(c.key, nullptr);
    }
}

// The texture settings are process-wide; an unknown format text keeps the format there was.
TEST_F(FrameLoop, DefaultValuesSetTheTextureFormatAndPVRAlphaFromTheConfiguration)
{
    using engine::CCTexture2D;
    struct Case {
        const char* format;
        engine::CCTexture2DPixelFormat before;
        engine::CCTexture2DPixelFormat after;
    };
    const Case cases[] = {
        {"rgba8888", engine::kCCTexture2DPixelFormat_RGB565,
         engine::kCCTexture2DPixelFormat_RGBA8888},
        {"rgba4444", engine::kCCTexture2DPixelFormat_RGBA8888,
         engine::kCCTexture2DPixelFormat_RGBA4444},
        {"rgba5551", engine::kCCTexture2DPixelFormat_RGBA8888,
         engine::kCCTexture2DPixelFormat_RGB5A1},
        {"rgb565", engine::kCCTexture2DPixelFormat_A8, engine::kCCTexture2DPixelFormat_A8},
    };
    CCConfiguration* conf = CCConfiguration::sharedConfiguration();
    for (const Case& c : cases) {
        // Each case starts from a different format, so a correct result cannot simply be left over
        // from the previous case. "rgb565" leaves A8 in place, showing that this text is not one
        // the director reads.
        CCTexture2D::setDefaultAlphaPixelFormat(c.before);
        conf->setObject("engine.texture.pixel_format_for_png", CCString::create(c.format));
        director->setDefaultValues();
        EXPECT_EQ(CCTexture2D::defaultAlphaPixelFormat(), c.after) << c.format;
    }
    conf->setObject("engine.texture.pixel_format_for_png", nullptr);
    CCTexture2D::setDefaultAlphaPixelFormat(engine::kCCTexture2DPixelFormat_RGB565);
    // With the key removed, the configuration's default text "rgba8888" applies.
    director->setDefaultValues();
    EXPECT_EQ(CCTexture2D::defaultAlphaPixelFormat(), engine::kCCTexture2DPixelFormat_RGBA8888)
        << "no setting means rgba8888";

    for (bool premultiplied : {true, false}) {
        conf->setObject("engine.texture.pvrv2_has_alpha_premultiplied",
                        CCString::create(premultiplied ? "true" : "false"));
        director->setDefaultValues();
        EXPECT_EQ(engine::PVRHaveAlphaPremultiplied_, premultiplied);
    }
    conf->setObject("engine.texture.pvrv2_has_alpha_premultiplied", nullptr);
}

TEST_F(FrameLoop, StatisticsCountFramesAndResetTheDrawCounter)
{
    director->setDisplayStats(true);
    EXPECT_TRUE(director->isDisplayStats());
    // Starting from 7 shows that a frame with statistics on resets the draw counter to zero rather
    // than adding to it.
    engine::g_uNumberOfDraws = 7;
    for (int i = 0; i < 6; ++i) {
        frame(0.1);
    }
    EXPECT_EQ(engine::g_uNumberOfDraws, 0u);
    EXPECT_NEAR(director->getFrameRate(), 10.0f, 1e-3) << "six frames of 0.1 s";
}

TEST_F(FrameLoop, NodesUseTheDirectorsScheduler)
{
    engine::CCNode* node = engine::CCNode::create();
    EXPECT_EQ(node->getScheduler(), director->getScheduler());
}

// Worked out separately from the type name "N6engine10CCDirectorE": multiply by 16777619, then
// XOR the upper-cased character, for each character.
TEST_F(FrameLoop, ClassTypeInfoHashesTheTypeName)
{
    // The expected value depends only on the mangled type name, so renaming the class or its
    // namespace changes it.
    EXPECT_EQ(director->getClassTypeInfo(), 0x981543ccu);
}

}  // namespace
