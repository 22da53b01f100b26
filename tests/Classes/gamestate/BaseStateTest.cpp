/*
 * Tests the waiting indicator, guide overlay, scene teardown, back-to-splash path and letterbox
 * masks that every game state shares, on a started game driven frame by frame. Each test enters a
 * state through the fixture, then queues events with TransformEvent. Events reach the state only
 * on the next frame(), so most steps pair an event with a frame. Screen factories registered in
 * ScreenRegistry stand in for real screens, and TearDown unregisters them so one test's factory
 * never reaches the next.
 */
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Classes/Game/ScreenRegistry.h"
#include "Classes/gamestate/GameStateBattle.h"
#include "Classes/gamestate/GameStateTransition.h"
#include "engine/CCDirector.h"
#include "engine/layers_scenes_transitions_nodes/CCScene.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "tests/Classes/Game/GameFixture.h"

using engine::CCNode;
using engine::CCPoint;
using gametest::RecordingHandler;

namespace {

// A grey JPEG of the given size.
void writeJpeg(const std::string& path, int width, int height)
{
    // ASSERT_NE in a void helper only returns from this function, so the caller keeps running and
    // fails later on the missing file.
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error manager must be set before jpeg_create_compress; with the standard manager a
    // libjpeg error exits rather than returning.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Defaults depend on in_color_space, so they are set after the size and colour fields.
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    // Every scanline repeats one row of mid-grey RGB samples: width times 3 bytes, each 128.
    std::vector<JSAMPLE> row(width * 3, 128);
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

class BaseStateTest : public gametest::GameFixture {
protected:
    // The factories are unregistered before the base teardown so none outlives its test's captured
    // locals.
    void TearDown() override
    {
        ScreenRegistry::Unregister(SCREEN_MSGBOX);
        ScreenRegistry::Unregister(SCREEN_BEGINNER_GUIDE);
        GameFixture::TearDown();
    }

    // Only queues the event, and the state sees it on the next frame(). Passing 1 shows the
    // indicator and 0 hides it.
    void queueWaiting(bool show) { game->TransformEvent(EVENT_WAITING, show ? 1 : 0, 0, 0); }

    // Scans the scene's direct children in order, so the results follow the order the children
    // were added. getChildren can be null for a scene with no children, and then an empty list
    // comes back.
    std::vector<CCNode*> sceneChildrenAt(BaseState* state, int zOrder)
    {
        std::vector<CCNode*> found;
        engine::CCArray* children = state->GetScene()->getChildren();
        for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
            auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
            if (child->getZOrder() == zOrder) {
                found.push_back(child);
            }
        }
        return found;
    }
};

// 7.8 s leaves the indicator up and 8.2 s takes it down, which puts the home time-out between
// those two. The only recorded event is the WAITING request itself.
TEST_F(BaseStateTest, AtHomeTheIndicatorVanishesJustAfterEightSecondsWithoutAnyEvent)
{
    BaseState* home = enterState(kGameStateHomestead);
    RecordingHandler handler;
    handler.beginHandler();
    queueWaiting(true);
    frame();
    ASSERT_TRUE(home->IsWaiting());

    run(7.8);
    EXPECT_TRUE(home->IsWaiting());
    run(0.4);
    EXPECT_FALSE(home->IsWaiting());
    frame();
    EXPECT_EQ(handler.indexes(), std::vector<int>{EVENT_WAITING}) << "no time-out event at home";
    handler.endHandler();
}

// The message box factory records the arguments it was given and the node it made. That shows
// which layout and back button the state asked for, and that the box was put under the scene child
// tagged kTagMsgBox.
TEST_F(BaseStateTest, InBattleAfterTwelveSecondsTheTimeOutBoxOffersTheWayBack)
{
    ScreenArgs shown;
    CCNode* box = nullptr;
    ScreenRegistry::Register(SCREEN_MSGBOX, [&shown, &box](CCNode*, const ScreenArgs& args) {
        shown = args;
        box = CCNode::create();
        return box;
    });
    BaseState* battle = enterState(kGameStateBattle);
    RecordingHandler handler;
    handler.beginHandler();
    queueWaiting(true);
    frame();

    run(11.8);
    EXPECT_TRUE(battle->IsWaiting());
    EXPECT_EQ(handler.indexes(), std::vector<int>{EVENT_WAITING});
    run(0.4);
    EXPECT_FALSE(battle->IsWaiting());
    // The battle differs from home: its time-out is about 12 s and it posts EVENT_WAIT_TIMEOUT.
    EXPECT_EQ(handler.indexes(), (std::vector<int>{EVENT_WAITING, EVENT_WAIT_TIMEOUT}));

    EXPECT_EQ(shown.layout, "ui_tishijm_5.ExportJson");
    EXPECT_EQ(shown.buttonTag, GameStateBattle::kBackButtonTag);
    EXPECT_EQ(shown.buttonEvent.index, EVENT_BACK_TO_SPLASH);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParent(), battle->GetScene()->getChildByTag(GameStateBattle::kTagMsgBox));
    handler.endHandler();
}

TEST_F(BaseStateTest, ShowingTheIndicatorAgainKeepsOneAndRestartsItsTimeOut)
{
    BaseState* home = enterState(kGameStateHomestead);
    queueWaiting(true);
    frame();
    run(5);
    queueWaiting(true);
    frame();
    // Two show requests leave one child at that z-order. The second request did not add a second
    // indicator.
    EXPECT_EQ(sceneChildrenAt(home, 0x7FFFFFFE).size(), 1u);
    run(5);
    // 5 + 5 = 10 s exceeds the 8 s home time-out, so the indicator can only still be up if the
    // second request restarted the timer.
    EXPECT_TRUE(home->IsWaiting()) << "ten seconds in all, but five since the second request";
    queueWaiting(false);
    frame();
    EXPECT_FALSE(home->IsWaiting());
}

TEST_F(BaseStateTest, LeavingAStateTearsDownItsSceneWithTheIndicator)
{
    BaseState* home = enterState(kGameStateHomestead);
    engine::CCScene* scene = home->GetScene();
    // The extra retain keeps the scene alive after the state lets go of it, so its children can be
    // counted. The release at the end balances it.
    scene->retain();
    queueWaiting(true);
    frame();
    states()->SwitchState(kGameStateLogin);
    frame();
    EXPECT_EQ(home->GetScene(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    scene->release();
}

TEST_F(BaseStateTest, TheGuideOverlayIsMadeOnceAndToldEachStep)
{
    std::vector<int> steps;
    int made = 0;
    // On a repeat call the factory receives the node it made earlier, and it returns that node.
    // made therefore counts only creations, while steps records every step number passed in.
    ScreenRegistry::Register(SCREEN_BEGINNER_GUIDE, [&](CCNode* existing, const ScreenArgs& args) {
        steps.push_back(args.nParam1);
        if (existing != nullptr) {
            return existing;
        }
        ++made;
        return CCNode::create();
    });
    BaseState* home = enterState(kGameStateHomestead);
    home->ShowIndicator(3);
    // The overlay is hidden between steps to show that the next ShowIndicator makes it visible
    // again.
    home->getBeginnerGuideUI()->setVisible(false);
    home->ShowIndicator(4);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(steps, (std::vector<int>{3, 4}));
    EXPECT_TRUE(home->getBeginnerGuideUI()->isVisible());
    EXPECT_EQ(home->getBeginnerGuideUI()->getZOrder(), 100);
    home->RemoveIndicator();
    EXPECT_EQ(home->getBeginnerGuideUI(), nullptr);
}

TEST_F(BaseStateTest, BackToSplashFromHomeGoesThroughTheTransitionOnceTheSceneShows)
{
    // The first two frames deliver the event and enter the transition, which loads the splash
    // scene. The next two let the transition see that scene shown, switch to splash and drop its
    // own scene.
    enterState(kGameStateHomestead);
    game->TransformEvent(EVENT_BACK_TO_SPLASH, 0, 0, 0);
    frame();
    frame();
    EXPECT_TRUE(states()->IsInState(kGameStateTransition));
    BaseState* splash = states()->GetState(kGameStateSplash);
    ASSERT_NE(splash->GetScene(), nullptr) << "the splash state loaded its scene";

    frame();
    frame();
    EXPECT_TRUE(states()->IsInState(kGameStateSplash));
    EXPECT_EQ(director->getRunningScene(), splash->GetScene());
    EXPECT_EQ(states()->GetState(kGameStateTransition)->GetScene(), nullptr);
}

TEST_F(BaseStateTest, ATransitionToAnUnknownStateEndsInTheSplashState)
{
    enterState(kGameStateHomestead);
    auto* transition = static_cast<GameStateTransition*>(states()->GetState(kGameStateTransition));
    // A state name that no state has. Four frames are enough for the transition to fall back to
    // splash.
    transition->SetNextState("GameStateNowhere");
    states()->SwitchState(kGameStateTransition);
    for (int i = 0; i < 4; ++i) {
        frame();
    }
    EXPECT_TRUE(states()->IsInState(kGameStateSplash));
}

// Letterbox masks need a view with a design size.
class LetterboxTest : public BaseStateTest {
protected:
    // The mask images are written before the game starts. One is 640×88 for the top and bottom,
    // the other 40×960 for the sides.
    void Customise(tablefixture::TableTree&) override
    {
        std::filesystem::create_directories(folder / "ui/other");
        writeJpeg(folder / "ui/other/ui_mask_1.jpg", 640, 88);
        writeJpeg(folder / "ui/other/ui_mask_2.jpg", 40, 960);
    }

    BaseState* enterHomeAt(float width, float height)
    {
        // attachView fails without a GL context. The nullptr return then lets each test skip
        // instead of fail.
        if (!attachView(width, height)) {
            return nullptr;
        }
        return enterState(kGameStateHomestead);
    }

    static const int kMaskZOrder = 20150115;
};

// The play area is 640×960. On 640×1136 the extra 176 points split into 88 above and 88 below, so
// the scene moves to (0, 88). The top mask sits on the scene's top edge with a bottom-left anchor,
// and the bottom mask hangs from y = 0, anchored at its top and flipped vertically.
TEST_F(LetterboxTest, ATallScreenCentresThePlayAreaBetweenMasksAboveAndBelow)
{
    BaseState* home = enterHomeAt(640, 1136);
    if (home == nullptr) {
        GTEST_SKIP() << "no GL context";
    }
    EXPECT_TRUE(home->GetScene()->getPosition().equals(CCPoint(0, 88)));
    std::vector<CCNode*> masks = sceneChildrenAt(home, kMaskZOrder);
    ASSERT_EQ(masks.size(), 2u);
    auto* top = static_cast<engine::CCSprite*>(masks[0]);
    auto* bottom = static_cast<engine::CCSprite*>(masks[1]);
    EXPECT_TRUE(top->getPosition().equals(CCPoint(0, 960)));
    EXPECT_TRUE(top->getAnchorPoint().equals(CCPoint(0, 0)));
    EXPECT_TRUE(bottom->getPosition().equals(CCPoint(0, 0)));
    EXPECT_TRUE(bottom->getAnchorPoint().equals(CCPoint(0, 1)));
    EXPECT_TRUE(bottom->isFlipY());
    EXPECT_FALSE(top->isFlipY());
}

// On 720×960 the extra 80 points split into 40 each side, so the scene moves to (40, 0). The left
// mask is anchored at its right edge and flipped horizontally, and the right mask starts at x =
// 640.
TEST_F(LetterboxTest, AWideScreenCentresThePlayAreaBetweenMasksBesideIt)
{
    BaseState* home = enterHomeAt(720, 960);
    if (home == nullptr) {
        GTEST_SKIP() << "no GL context";
    }
    EXPECT_TRUE(home->GetScene()->getPosition().equals(CCPoint(40, 0)));
    std::vector<CCNode*> masks = sceneChildrenAt(home, kMaskZOrder);
    ASSERT_EQ(masks.size(), 2u);
    auto* left = static_cast<engine::CCSprite*>(masks[0]);
    auto* right = static_cast<engine::CCSprite*>(masks[1]);
    EXPECT_TRUE(left->getAnchorPoint().equals(CCPoint(1, 0)));
    EXPECT_TRUE(left->isFlipX());
    EXPECT_TRUE(right->getPosition().equals(CCPoint(640, 0)));
}

TEST_F(LetterboxTest, ScreensWithinOnePointOfThePlayAreaGetNoMasks)
{
    // Sizes one point over the play area in either direction, and the exact size, all get no masks
    // and no offset.
    for (const CCPoint size : {CCPoint(641, 960), CCPoint(640, 961), CCPoint(640, 960)}) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        BaseState* home = enterHomeAt(size.x, size.y);
        if (home == nullptr) {
            GTEST_SKIP() << "no GL context";
        }
        EXPECT_TRUE(sceneChildrenAt(home, kMaskZOrder).empty());
        EXPECT_TRUE(home->GetScene()->getPosition().equals(CCPoint(0, 0)));
        // Leaving home tears the scene down so the next size enters a fresh one.
        states()->SwitchState(kGameStateLogin);
        frame();
    }
}

}  // namespace
