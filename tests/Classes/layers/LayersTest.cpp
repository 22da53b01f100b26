/*
 * Tests for the tip layer and the waiting layer, each run on a fresh scene under a director with a
 * 640 by 960 offscreen view, and skipped when no GL context can be had. The tip tests queue texts
 * through onSystemTip and step frames of 0.05 seconds to check when each tip shows, where it
 * stands, how it leaves and what becomes of the queue. The waiting layer tests send a tap through
 * the touch dispatcher to a counting layer beneath, and check the layer's size, opacity and
 * spinner.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/layers/TipsLayer.h"
#include "Classes/layers/WaitingLayer.h"
#include "engine/cocoa/CCSet.h"
#include "engine/label_nodes/CCLabelTTF.h"
#include "engine/layers_scenes_transitions_nodes/CCScene.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "engine/touch_dispatcher/CCTouch.h"
#include "engine/touch_dispatcher/CCTouchDispatcher.h"
#include "tests/engine/base_nodes/EngineTestSupport.h"
#include "tests/support/tables/TreeFolder.h"

using engine::CCNode;
using engine::CCPoint;

namespace {

// A layer beneath the others that notes every touch it is offered.
class TouchWitness : public engine::CCLayer {
public:
    // Returning true claims the touch, so a count here means no layer above swallowed it first.
    bool ccTouchBegan(engine::CCTouch*, engine::CCEvent*) override
    {
        ++touches;
        return true;
    }
    void registerWithTouchDispatcher() override
    {
        // Priority 0 and swallowing true, so only a layer with a stronger claim keeps the touch
        // from it.
        engine::CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 0,
                                                                                        true);
    }

    int touches = 0;
};

void writePng(const std::string& path, int side)
{
    // The folder is made first, since writing the file does not create missing directories.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Every byte at 255 makes each pixel opaque white; a side of 8 gives 8 × 8 × 4 = 256 bytes.
    std::vector<unsigned char> pixels(side * side * 4, 255);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = side;
    image.height = side;
    image.format = PNG_FORMAT_RGBA;
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr));
}

class LayersTest : public engine_test::DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        if (!attachView(640, 960)) {
            GTEST_SKIP() << "no GL context";
        }
        scene = engine::CCScene::create();
        director->runWithScene(scene);
        frame();
    }

    void TearDown() override
    {
        // Delegates are cleared so a layer registered in one test does not stay with the
        // director's dispatcher for the next.
        director->getTouchDispatcher()->removeAllDelegates();
        DirectorTest::TearDown();
    }

    void tap()
    {
        auto* touch = new engine::CCTouch();
        // The touch lands at 320, 480, the middle of the 640 by 960 window.
        touch->setTouchInfo(0, 320, 480);
        auto* touches = new engine::CCSet();
        touches->addObject(touch);
        director->getTouchDispatcher()->touchesBegan(touches, nullptr);
        director->getTouchDispatcher()->touchesEnded(touches, nullptr);
        // The set and the touch were made with new, so each is released once both phases have been
        // sent.
        touches->release();
        touch->release();
    }

    // The texts of the tips on screen, oldest first.
    std::vector<std::string> tipsShown(TipsLayer* tips)
    {
        std::vector<std::string> texts;
        engine::CCArray* children = tips->getChildren();
        // A layer with no children yet gives an empty list; each child is a tip's background,
        // whose first child is its label.
        for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
            auto* background = static_cast<CCNode*>(children->objectAtIndex(i));
            auto* label =
                static_cast<engine::CCLabelTTF*>(background->getChildren()->objectAtIndex(0));
            texts.push_back(label->getString());
        }
        return texts;
    }

    void run(double seconds)
    {
        // The slack stops float sums from adding an extra frame: run(0.3) steps exactly six frames
        // of 0.05.
        for (double passed = 0; passed < seconds - 1e-9; passed += 0.05) {
            frame(0.05);
        }
    }

    TipsLayer* addTips()
    {
        TipsLayer* tips = TipsLayer::create();
        scene->addChild(tips);
        return tips;
    }

    tablefixture::TreeFolder folder;
    engine::CCScene* scene = nullptr;
};

typedef std::vector<std::string> Texts;

TEST_F(LayersTest, TipsQueuedTogetherAppearHalfASecondApartInOrder)
{
    TipsLayer* tips = addTips();
    tips->onSystemTip("one");
    tips->onSystemTip("two");
    tips->onSystemTip("three");
    std::vector<double> shownAt;
    // A time is noted each time the count of children grows, up to three tips or 1.3 seconds.
    for (double now = 0.05; now < 1.3 && shownAt.size() < 3; now += 0.05) {
        frame(0.05);
        if (tips->getChildrenCount() > shownAt.size()) {
            shownAt.push_back(now);
        }
    }
    ASSERT_EQ(shownAt.size(), 3u);
    EXPECT_LE(shownAt[0], 0.1) << "the first tip shows at once";
    EXPECT_NEAR(shownAt[1] - shownAt[0], 0.5, 0.06);
    EXPECT_NEAR(shownAt[2] - shownAt[0], 1.0, 0.06);
    EXPECT_EQ(tipsShown(tips), (Texts{"one", "two", "three"}));
    EXPECT_EQ(tips->getPendingCount(), 0u);
}

TEST_F(LayersTest, ATipHoldsForASecondThenRisesAHundredPointsAsItFadesAndGoes)
{
    TipsLayer* tips = addTips();
    tips->onSystemTip("up");
    frame(0.05);
    frame(0.05);
    auto* background = static_cast<CCNode*>(tips->getChildren()->objectAtIndex(0));
    EXPECT_TRUE(background->convertToWorldSpace(CCPoint(0, 0)).equals(CCPoint(320, 710)));
    // After the 0.1 seconds already stepped this makes one second, and the tip has not moved yet.
    run(0.9);
    EXPECT_FLOAT_EQ(background->getPositionY(), 710);
    // At 1.3 seconds it is on its way up, short of 710 + 100.
    run(0.3);
    EXPECT_GT(background->getPositionY(), 710);
    EXPECT_LT(background->getPositionY(), 810);
    // By 1.65 seconds it has gone.
    run(0.35);
    EXPECT_EQ(tips->getChildrenCount(), 0u);
}

TEST_F(LayersTest, ATipAfterTheQueueEmptiedShowsAtOnceAndAnEmptyOneIsIgnored)
{
    TipsLayer* tips = addTips();
    tips->onSystemTip("first");
    // Two seconds let the first tip finish, so the queue is empty when the next one arrives.
    run(2);
    tips->onSystemTip("");
    tips->onSystemTip(nullptr);
    EXPECT_EQ(tips->getPendingCount(), 0u);
    tips->onSystemTip("second");
    frame(0.05);
    frame(0.05);
    EXPECT_EQ(tipsShown(tips), Texts{"second"});
}

TEST_F(LayersTest, TipsOfALayerThatLeftTheSceneAreDropped)
{
    TipsLayer* tips = addTips();
    // The retain keeps the layer alive after it leaves the scene, so its children can still be
    // read; the release at the end balances it.
    tips->retain();
    tips->onSystemTip("one");
    tips->onSystemTip("two");
    frame(0.05);
    frame(0.05);
    tips->removeFromParentAndCleanup(true);
    run(1);
    EXPECT_EQ(tipsShown(tips), Texts{"one"}) << "the second tip never came";
    tips->release();
}

TEST_F(LayersTest, TheWaitingLayerSwallowsEveryTouchWhileItIsShown)
{
    auto* below = new TouchWitness();
    below->init();
    below->autorelease();
    below->setTouchEnabled(true);
    scene->addChild(below);
    WaitingLayer* waiting = WaitingLayer::create();
    // The waiting layer sits at z order 10, above the witness.
    scene->addChild(waiting, 10);
    frame();

    tap();
    EXPECT_EQ(below->touches, 0);
    waiting->removeFromParentAndCleanup(true);
    frame();
    tap();
    EXPECT_EQ(below->touches, 1);
}

TEST_F(LayersTest, TheWaitingLayerDarkensTheWindowAndTurnsItsSpinnerInSteps)
{
    writePng(folder / "lingsan/refresh.png", 8);
    WaitingLayer* waiting = WaitingLayer::create();
    scene->addChild(waiting);
    frame();
    // 100 out of 255, a partial darkening.
    EXPECT_EQ(waiting->getOpacity(), 100);
    EXPECT_TRUE(waiting->getContentSize().equals(engine::CCSize(640, 960)));
    ASSERT_NE(waiting->getSpinner(), nullptr);
    EXPECT_TRUE(waiting->getSpinner()->getPosition().equals(CCPoint(320, 480)));

    // Thirty frames of 1/60 second make half a second.
    for (int i = 0; i < 30; ++i) {
        frame(1.0 / 60);
    }
    const float angle = waiting->getSpinner()->getRotationX();
    // The bounds are 7 and 10 steps of 45 degrees, and fmod checks that the angle sits on a whole
    // step.
    EXPECT_GE(angle, 315) << "about ten steps in half a second";
    EXPECT_LE(angle, 450);
    EXPECT_FLOAT_EQ(std::fmod(angle, 45.0f), 0) << angle;
}

}  // namespace
