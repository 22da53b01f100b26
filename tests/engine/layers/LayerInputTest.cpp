/*
 * Tests how a layer registers for touch, keypad and accelerometer input: registration follows
 * being in the running scene and the enable flags, while touch mode, touch priority and a script
 * touch entry choose between a standard registration, taking whole touch sets, and a targeted one,
 * taking touches one by one. InputLayer and Witness append "name.call" entries to the fixture's
 * shared Log, so each test checks the order of delivery by comparing the whole log. tap drives the
 * director's touch dispatcher directly with one touch. Layers are autoreleased and kept by the
 * scene once added; witnesses are made with new and released in TearDown after the dispatcher
 * drops every delegate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CCDirector.h"
#include "engine/cocoa/CCSet.h"
#include "engine/keypad_dispatcher/CCKeypadDispatcher.h"
#include "engine/layers_scenes_transitions_nodes/CCLayer.h"
#include "engine/layers_scenes_transitions_nodes/CCScene.h"
#include "engine/platform/linux/CCAccelerometer.h"
#include "engine/touch_dispatcher/CCTouch.h"
#include "engine/touch_dispatcher/CCTouchDispatcher.h"
#include "tests/engine/base_nodes/EngineTestSupport.h"

using engine::CCEvent;
using engine::CCLayer;
using engine::CCPoint;
using engine::CCSet;
using engine::CCTouch;
using engine_test::Log;

namespace {

// A layer that writes "<name>.<call>" for the touch, key and acceleration calls it gets and
// otherwise behaves as the plain layer (so one by one it claims every touch).
class InputLayer : public CCLayer {
public:
    // The log belongs to the fixture and must outlive the layer.
    InputLayer(std::string name, Log* log) : m_name(std::move(name)), m_log(log) {}

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override
    {
        record("began");
        // Passes on to the plain layer so the claim decision is the plain layer's; the later ended
        // entries show it claims the touch.
        return CCLayer::ccTouchBegan(touch, event);
    }
    // Only records, without calling the base.
    void ccTouchEnded(CCTouch*, CCEvent*) override { record("ended"); }
    void ccTouchesBegan(CCSet*, CCEvent*) override { record("touchesBegan"); }
    void keyBackClicked() override { record("back"); }
    void didAccelerate(engine::CCAcceleration*) override { record("accelerate"); }

private:
    void record(const char* call) { m_log->push_back(m_name + "." + call); }

    std::string m_name;
    Log* m_log;
};

// A plain delegate registered by the test itself, to place the layer's registration.
class Witness : public engine::CCObject, public engine::CCTouchDelegate {
public:
    Witness(std::string name, Log* log) : m_name(std::move(name)), m_log(log) {}

    bool ccTouchBegan(CCTouch*, CCEvent*) override
    {
        m_log->push_back(m_name + ".began");
        // Declining the touch lets later targeted delegates still see it, and a witness never
        // receives ended.
        return false;
    }
    void ccTouchesBegan(CCSet*, CCEvent*) override { m_log->push_back(m_name + ".touchesBegan"); }

private:
    std::string m_name;
    Log* m_log;
};

class LayerInput : public engine_test::DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        scene = engine::CCScene::create();
        director->runWithScene(scene);
        touch = new CCTouch();
        // One touch object is reused by every tap.
        touch->setTouchInfo(0, 10, 10);
    }

    void TearDown() override
    {
        // Delegates are removed first, so the dispatcher no longer refers to any witness when the
        // witnesses are released.
        dispatcher()->removeAllDelegates();
        for (Witness* witness : witnesses) {
            witness->release();
        }
        touch->release();
        DirectorTest::TearDown();
    }

    InputLayer* layer(const std::string& name)
    {
        // Follows the create pattern with a subclass constructor: init and then autorelease,
        // leaving the scene to retain the layer when it is added.
        auto* made = new InputLayer(name, &log);
        made->init();
        made->autorelease();
        return made;
    }

    Witness* witness(const std::string& name)
    {
        witnesses.push_back(new Witness(name, &log));
        return witnesses.back();
    }

    engine::CCTouchDispatcher* dispatcher() { return director->getTouchDispatcher(); }

    // A finger goes down and up again.
    void tap()
    {
        // Began and ended go through the dispatcher back to back with the same one-touch set.
        CCSet* touches = new CCSet();
        touches->addObject(touch);
        dispatcher()->touchesBegan(touches, nullptr);
        dispatcher()->touchesEnded(touches, nullptr);
        touches->release();
    }

    engine::CCScene* scene = nullptr;
    CCTouch* touch = nullptr;
    std::vector<Witness*> witnesses;
};

TEST_F(LayerInput, NewLayerCoversTheWindowFromItsLowerLeftCornerWithNoInput)
{
    // The view is attached only while the layer is created, so the layer takes its 320 x 480
    // design size.
    engine_test::FakeView view;
    view.designSize = engine::CCSize(320, 480);
    director->setOpenGLView(&view);
    CCLayer* plain = CCLayer::create();
    director->setOpenGLView(nullptr);

    EXPECT_FLOAT_EQ(plain->getContentSize().width, 320);
    EXPECT_FLOAT_EQ(plain->getContentSize().height, 480);
    EXPECT_TRUE(plain->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
    EXPECT_TRUE(plain->isIgnoreAnchorPointForPosition());
    EXPECT_TRUE(plain->convertToWorldSpace(CCPoint(0, 0)).equals(CCPoint(0, 0)));
    EXPECT_FALSE(plain->isTouchEnabled());
    EXPECT_FALSE(plain->isAccelerometerEnabled());
    EXPECT_FALSE(plain->isKeypadEnabled());
    EXPECT_EQ(plain->getTouchMode(), engine::kCCTouchesAllAtOnce);
}

TEST_F(LayerInput, TouchesReachALayerOnlyWhileItIsInTheRunningScene)
{
    InputLayer* input = layer("L");
    input->setTouchEnabled(true);
    // Enabling alone does not register; registration waits until the layer enters the running
    // scene.
    tap();
    EXPECT_TRUE(log.empty()) << "enabled but not yet running";

    scene->addChild(input);
    frame();
    tap();
    EXPECT_EQ(log, (Log{"L.touchesBegan"}));

    log.clear();
    // Leaving the scene unregisters at once, with no frame needed.
    input->removeFromParent();
    tap();
    EXPECT_TRUE(log.empty()) << "left the scene";
}

TEST_F(LayerInput, EnablingWhileRunningRegistersAtOnceAndDisablingUnregisters)
{
    InputLayer* input = layer("L");
    scene->addChild(input);
    frame();

    input->setTouchEnabled(true);
    tap();
    input->setTouchEnabled(false);
    tap();

    EXPECT_EQ(log, (Log{"L.touchesBegan"}));
}

TEST_F(LayerInput, AllAtOnceRegistrationUsesPriorityZeroWhateverTheTouchPriority)
{
    InputLayer* input = layer("L");
    // A whole-set registration ignores the -100 priority and goes in at 0, so L is served between
    // the witnesses at -1 and 1.
    input->setTouchPriority(-100);
    input->setTouchEnabled(true);
    dispatcher()->addStandardDelegate(witness("before"), -1);
    dispatcher()->addStandardDelegate(witness("after"), 1);
    scene->addChild(input);
    frame();

    tap();

    EXPECT_EQ(log, (Log{"before.touchesBegan", "L.touchesBegan", "after.touchesBegan"}));
}

TEST_F(LayerInput, OneByOneLayerClaimsAndSwallowsEveryTouch)
{
    InputLayer* input = layer("L");
    input->setTouchMode(engine::kCCTouchesOneByOne);
    input->setTouchPriority(-10);
    input->setTouchEnabled(true);
    // The witness at -20 is served before L at -10 and declines; L claims and swallows, so the
    // targeted witness at 0 and the standard one never see the touch.
    dispatcher()->addTargetedDelegate(witness("first"), -20, false);
    dispatcher()->addTargetedDelegate(witness("lower"), 0, false);
    dispatcher()->addStandardDelegate(witness("standard"), 0);
    scene->addChild(input);
    frame();

    tap();

    EXPECT_EQ(log, (Log{"first.began", "L.began", "L.ended"}));
}

TEST_F(LayerInput, ChangingPriorityOrModeWhileEnabledRegistersAgain)
{
    InputLayer* input = layer("L");
    input->setTouchMode(engine::kCCTouchesOneByOne);
    input->setTouchPriority(10);
    input->setTouchEnabled(true);
    scene->addChild(input);
    frame();
    dispatcher()->addTargetedDelegate(witness("W"), 0, false);

    tap();
    EXPECT_EQ(log, (Log{"W.began", "L.began", "L.ended"}));

    log.clear();
    // Changing the priority re-registers at once: at -10 L comes before the witness at 0 and
    // swallows the touch, so the witness gets nothing.
    input->setTouchPriority(-10);
    tap();
    EXPECT_EQ(log, (Log{"L.began", "L.ended"})) << "now ahead of the witness, and swallowing";

    log.clear();
    // Switching to whole sets makes L a standard delegate, served after targeted ones such as W.
    input->setTouchMode(engine::kCCTouchesAllAtOnce);
    tap();
    EXPECT_EQ(log, (Log{"W.began", "L.touchesBegan"}));
}

TEST_F(LayerInput, NestedLayersOfEqualPriorityServeTheInnermostFirst)
{
    InputLayer* outer = layer("outer");
    InputLayer* inner = layer("inner");
    // Both layers get the same priority; the inner one is served first and, by swallowing, keeps
    // the outer from seeing the touch.
    for (InputLayer* each : {outer, inner}) {
        each->setTouchMode(engine::kCCTouchesOneByOne);
        each->setTouchEnabled(true);
    }
    outer->addChild(inner);
    scene->addChild(outer);
    frame();

    tap();

    EXPECT_EQ(log, (Log{"inner.began", "inner.ended"}));
}

TEST_F(LayerInput, ScriptTouchEntryChoosesTheRegistration)
{
    InputLayer* input = layer("L");
    // The entry's arguments decide the registration: here a targeted one at priority -5 that does
    // not swallow, so W at 0 still gets began.
    input->registerScriptTouchHandler(7, false, -5, false);
    input->setTouchEnabled(true);
    dispatcher()->addTargetedDelegate(witness("W"), 0, false);
    scene->addChild(input);
    frame();

    tap();
    EXPECT_EQ(log, (Log{"L.began", "W.began", "L.ended"}))
        << "targeted at the entry's priority, not swallowing";

    log.clear();
    input->unregisterScriptTouchHandler();
    input->registerScriptTouchHandler(8, true, -5, true);
    // Turning touch off and on again re-registers using the new entry, which asks for whole sets.
    input->setTouchEnabled(false);
    input->setTouchEnabled(true);
    tap();
    EXPECT_EQ(log, (Log{"W.began", "L.touchesBegan"})) << "whole sets: a standard registration";
}

TEST_F(LayerInput, KeypadRegistrationFollowsTheSceneAndTheFlag)
{
    engine::CCKeypadDispatcher* keypad = director->getKeypadDispatcher();
    InputLayer* input = layer("L");
    input->setKeypadEnabled(true);
    // As with touches, the keypad flag registers nothing until the layer is running.
    EXPECT_EQ(keypad->getDelegateCount(), 0u);

    scene->addChild(input);
    frame();
    EXPECT_EQ(keypad->getDelegateCount(), 1u);
    keypad->dispatchKeypadMSG(engine::kTypeBackClicked);
    EXPECT_EQ(log, (Log{"L.back"}));

    input->setKeypadEnabled(false);
    EXPECT_EQ(keypad->getDelegateCount(), 0u);
    input->setKeypadEnabled(true);
    EXPECT_EQ(keypad->getDelegateCount(), 1u);
    input->removeFromParent();
    EXPECT_EQ(keypad->getDelegateCount(), 0u);
}

TEST_F(LayerInput, TheLastLayerToEnableTheAccelerometerWinsAndAnyExitClearsIt)
{
    // The accessor name is spelled as the engine declares it.
    auto* sensor = engine::AccelerometerDispatcher::sharedAccelerometerDispather();
    InputLayer* first = layer("first");
    InputLayer* second = layer("second");
    scene->addChild(first);
    scene->addChild(second);
    frame();

    first->setAccelerometerEnabled(true);
    second->setAccelerometerEnabled(true);
    // The sensor holds a single delegate, so the second layer's enabling replaced the first's.
    sensor->deliver(engine::CCAcceleration{});
    EXPECT_EQ(log, (Log{"second.accelerate"}));

    // The interval is passed straight to the sensor.
    second->setAccelerometerInterval(0.25);
    EXPECT_DOUBLE_EQ(sensor->getAccelerometerInterval(), 0.25);

    // Removing the first layer clears the delegate even though the second layer set it.
    first->removeFromParent();
    EXPECT_EQ(sensor->getDelegate(), nullptr) << "the single delegate is cleared by any exit";
}

}  // namespace
