#ifndef TESTS_CLASSES_UI_LAYERTOUCHSUPPORT_H
#define TESTS_CLASSES_UI_LAYERTOUCHSUPPORT_H

// A running scene on the off-screen context without a game, one finger that goes through the
// director's touch dispatcher, a layer beneath everything that notes the touches nobody claimed,
// and a listener that records (index, kind) reports.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/CCDirector.h"
#include "engine/layers_scenes_transitions_nodes/CCLayer.h"
#include "engine/layers_scenes_transitions_nodes/CCScene.h"
#include "engine/touch_dispatcher/CCTouchDispatcher.h"
#include "tests/engine/base_nodes/EngineTestSupport.h"
#include "tests/support/Finger.h"

namespace layertouch {

// Notes every touch that reaches it: it sits after every other targeted delegate.
class TouchWitness : public engine::CCLayer {
public:
    bool ccTouchBegan(engine::CCTouch*, engine::CCEvent*) override
    {
        ++touches;
        return true;
    }
    void registerWithTouchDispatcher() override
    {
        engine::CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 100,
                                                                                        true);
    }
    int touches = 0;
};

// Records the reports of a carousel or scroll view: (index, kind).
class ReportListener : public engine::CCObject {
public:
    void heard(int index, int kind) { reports.emplace_back(index, kind); }
    std::vector<std::pair<int, int>> reports;
};

class LayerTouchTest : public engine_test::DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        ASSERT_TRUE(attachView(640, 960));
        scene = engine::CCScene::create();
        director->runWithScene(scene);
        witness = new TouchWitness();
        witness->init();
        witness->setTouchEnabled(true);
        scene->addChild(witness, -1);
        witness->release();
        frame();
    }

    void TearDown() override
    {
        director->getTouchDispatcher()->removeAllDelegates();
        DirectorTest::TearDown();
    }

    // The finger, in the scene's points (origin bottom-left, y upwards).
    void down(float x, float y) { m_finger.down(engine::CCPoint(x, y)); }
    void moveTo(float x, float y) { m_finger.moveTo(engine::CCPoint(x, y)); }
    void up(float x, float y) { m_finger.up(engine::CCPoint(x, y)); }
    void cancel(float x, float y) { m_finger.cancel(engine::CCPoint(x, y)); }

    // Down at the first point, through every other point, up at the last.
    void stroke(const std::vector<engine::CCPoint>& path)
    {
        down(path.front().x, path.front().y);
        for (size_t i = 1; i < path.size(); ++i) {
            moveTo(path[i].x, path[i].y);
        }
        up(path.back().x, path.back().y);
    }

    engine::CCScene* scene = nullptr;
    TouchWitness* witness = nullptr;

private:
    testing_support::Finger m_finger;
};

}  // namespace layertouch

#endif
