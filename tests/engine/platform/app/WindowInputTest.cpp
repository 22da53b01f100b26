/*
 * Drives the program's SDL surface end to end. Tests push synthetic SDL events, let the surface
 * poll them, and check in design points what reaches the director's touch and keypad dispatchers.
 * The fixture opens the shared surface off screen, gives its GL view to the director with a 320 x
 * 480 design at scale 2, and registers a claiming delegate; tearing down the director closes the
 * surface again. Other tests cover frame capture on each swap, text input, and the application's
 * run ending on a window close or the back key.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <SDL.h>

#include <vector>

#include "engine/CCDirector.h"
#include "engine/keypad_dispatcher/CCKeypadDispatcher.h"
#include "engine/platform/linux/CCApplication.h"
#include "engine/platform/linux/CCDirectorCaller.h"
#include "engine/platform/linux/CCEGLView.h"
#include "engine/platform/linux/CCGLSurface.h"
#include "engine/touch_dispatcher/CCTouch.h"
#include "engine/touch_dispatcher/CCTouchDispatcher.h"

using engine::CCDirector;
using engine::CCEGLView;
using engine::CCGLSurface;
using engine::CCPoint;

namespace {

// One delegate call: the phase, the touch's slot id, and its location both in view points, which
// grow downwards, and in GL points, which grow upwards.
struct Seen {
    const char* phase;
    int id;
    CCPoint inView;
    CCPoint inGL;
};

// A targeted delegate that claims every touch and writes down what it gets.
class ClaimingDelegate : public engine::CCObject, public engine::CCTouchDelegate {
public:
    bool ccTouchBegan(engine::CCTouch* touch, engine::CCEvent*) override
    {
        record("began", touch);
        return true;
    }
    void ccTouchMoved(engine::CCTouch* touch, engine::CCEvent*) override { record("moved", touch); }
    void ccTouchEnded(engine::CCTouch* touch, engine::CCEvent*) override { record("ended", touch); }

    std::vector<Seen> seen;

private:
    void record(const char* phase, engine::CCTouch* touch)
    {
        seen.push_back({phase, touch->getID(), touch->getLocationInView(), touch->getLocation()});
    }
};

class BackKeyCounter : public engine::CCObject, public engine::CCKeypadDelegate {
public:
    void keyBackClicked() override { ++backs; }
    void keyMenuClicked() override { ++menus; }
    int backs = 0;
    int menus = 0;
};

// Only queues the event with SDL; nothing reaches the view until the surface polls.
void pushMouseButton(Uint32 type, int x, int y)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void pushMouseMotion(int x, int y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.state = SDL_BUTTON_LMASK;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void pushFinger(Uint32 type, SDL_FingerID finger, float x, float y)
{
    SDL_Event event{};
    event.type = type;
    // A fixed device id; fingers are told apart by fingerId, and x and y are fractions of the
    // surface.
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void pushKey(SDL_Keycode key)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// The program's surface off screen, with the director drawing into the GL view on it at a
// 320 x 480 design shown on the 640 x 960 frame (scale 2).
class WindowInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        surface = CCGLSurface::open(true);
        ASSERT_NE(surface, nullptr);
        view = CCEGLView::sharedOpenGLView();
        ASSERT_TRUE(view->isOpenGLReady());
        director = CCDirector::sharedDirector();
        director->setOpenGLView(view);
        // 640 / 320 = 960 / 480 = 2, so show all fills the frame with no border, and one design
        // point is two pixels.
        view->setDesignResolutionSize(320, 480, engine::kResolutionShowAll);
        director->setProjection(engine::kCCDirectorProjection2D);
        // The only targeted delegate, added at priority 0 and swallowing, so it sees every touch.
        director->getTouchDispatcher()->addTargetedDelegate(&delegate, 0, true);
    }

    void TearDown() override
    {
        director->end();
        director->mainLoop();
        EXPECT_EQ(CCGLSurface::sharedSurface(), nullptr)
            << "ending the director closes the surface";
    }

    CCGLSurface* surface = nullptr;
    CCEGLView* view = nullptr;
    CCDirector* director = nullptr;
    ClaimingDelegate delegate;
};

TEST_F(WindowInput, TheFrameIsTheSurfaceInPixels)
{
    EXPECT_FLOAT_EQ(view->getFrameSize().width, static_cast<float>(surface->getWidth()));
    EXPECT_FLOAT_EQ(view->getFrameSize().height, static_cast<float>(surface->getHeight()));
    EXPECT_EQ(surface->getWidth(), 640);
    EXPECT_EQ(surface->getHeight(), 960);
}

TEST_F(WindowInput, AMouseClickReachesATouchDelegateInDesignPoints)
{
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 100, 200);
    pushMouseMotion(120, 260);
    pushMouseButton(SDL_MOUSEBUTTONUP, 140, 300);
    // pollEvents drains the queue, and returns false when no quit event was among it.
    EXPECT_FALSE(surface->pollEvents());

    ASSERT_EQ(delegate.seen.size(), 3u);
    EXPECT_STREQ(delegate.seen[0].phase, "began");
    EXPECT_EQ(delegate.seen[0].id, 0) << "the mouse is the finger in slot 0";
    // (100, 200) pixels halved is (50, 100); in GL points, y becomes 480 - 100 = 380.
    EXPECT_TRUE(delegate.seen[0].inView.equals(CCPoint(50, 100)));
    EXPECT_NEAR(delegate.seen[0].inGL.x, 50, 1e-3);
    EXPECT_NEAR(delegate.seen[0].inGL.y, 380, 1e-3) << "GL points grow upwards";
    EXPECT_STREQ(delegate.seen[1].phase, "moved");
    EXPECT_TRUE(delegate.seen[1].inView.equals(CCPoint(60, 130)));
    EXPECT_STREQ(delegate.seen[2].phase, "ended");
    EXPECT_TRUE(delegate.seen[2].inView.equals(CCPoint(70, 150)));
}

TEST_F(WindowInput, MouseMotionWithoutAPressedButtonIsNoTouch)
{
    pushMouseMotion(120, 260);
    // The pushed motion carries the left-button mask, yet with no earlier button-down neither it
    // nor the release makes a touch.
    pushMouseButton(SDL_MOUSEBUTTONUP, 140, 300);
    surface->pollEvents();
    EXPECT_TRUE(delegate.seen.empty());
}

TEST_F(WindowInput, FingersGetTheirOwnSlotsBesideTheMouse)
{
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 10);
    // Finger coordinates are fractions of the 640 x 960 frame: (0.5, 0.25) is pixel (320, 240),
    // which is design point (160, 120).
    pushFinger(SDL_FINGERDOWN, 900, 0.5f, 0.25f);
    pushFinger(SDL_FINGERMOTION, 900, 0.5f, 0.5f);
    pushFinger(SDL_FINGERUP, 900, 0.5f, 0.5f);
    // Sent after the finger lifted, so no slot holds it and it is dropped.
    pushFinger(SDL_FINGERMOTION, 900, 0.1f, 0.1f);
    surface->pollEvents();

    ASSERT_EQ(delegate.seen.size(), 4u) << "a lifted finger's motion is nobody's";
    // Slot 0 still belongs to the mouse, pressed and never released, so the finger takes slot 1.
    EXPECT_EQ(delegate.seen[1].id, 1);
    EXPECT_TRUE(delegate.seen[1].inView.equals(CCPoint(160, 120)));
    EXPECT_STREQ(delegate.seen[2].phase, "moved");
    EXPECT_TRUE(delegate.seen[2].inView.equals(CCPoint(160, 240)));
    EXPECT_STREQ(delegate.seen[3].phase, "ended");
    EXPECT_EQ(delegate.seen[3].id, 1);
}

TEST_F(WindowInput, EscapeIsTheBackKeyAndClosingEndsTheRun)
{
    // Owned by reference count: the dispatcher's handler keeps it alive past this test's body.
    auto* keys = new BackKeyCounter();
    director->getKeypadDispatcher()->addDelegate(keys);
    keys->release();
    // Escape counts as back and the menu key as menu; other keys reach neither handler.
    pushKey(SDLK_ESCAPE);
    pushKey(SDLK_MENU);
    pushKey(SDLK_a);
    EXPECT_FALSE(surface->pollEvents());
    EXPECT_EQ(keys->backs, 1);
    EXPECT_EQ(keys->menus, 1);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // Only a quit event makes pollEvents return true.
    EXPECT_TRUE(surface->pollEvents());
}

TEST_F(WindowInput, AFrameReceiverGetsEveryFrameBottomRowFirstBeforeItIsPresented)
{
    struct Received {
        int width, height;
        std::vector<unsigned char> rgba;
    };
    std::vector<Received> frames;
    // The lambda holds frames by reference; the receiver is cleared before the test ends.
    surface->setFrameReceiver(
        [&frames](int width, int height, const std::vector<unsigned char>& rgba) {
            frames.push_back({width, height, rgba});
        });
    // Red with a blue strip along the bottom, then green.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // Clears only the bottom four pixel rows to blue, since GL's scissor box starts at the
    // lower-left corner.
    glScissor(0, 0, surface->getWidth(), 4);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    surface->swapBuffers();
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    surface->swapBuffers();
    // Once the receiver is cleared, the third swap is not captured, which the count of two checks.
    surface->setFrameReceiver(nullptr);
    surface->swapBuffers();

    ASSERT_EQ(frames.size(), 2u) << "one per frame presented while the receiver was set";
    const Received& first = frames[0];
    ASSERT_EQ(first.width, 640);
    ASSERT_EQ(first.height, 960);
    ASSERT_EQ(first.rgba.size(), 640u * 960u * 4u);
    // Byte offset of pixel (10, 959); with the bottom row first, row 959 is the last in the buffer
    // and the top of the picture.
    const size_t topRow = (959u * 640u + 10u) * 4u;
    // RGB565 keeps full channels at 0 and 255.
    EXPECT_EQ(std::vector<unsigned char>(first.rgba.begin(), first.rgba.begin() + 3),
              (std::vector<unsigned char>{0, 0, 255}))
        << "the first row is the bottom one";
    EXPECT_EQ(
        std::vector<unsigned char>(first.rgba.begin() + topRow, first.rgba.begin() + topRow + 3),
        (std::vector<unsigned char>{255, 0, 0}));
    EXPECT_EQ(std::vector<unsigned char>(frames[1].rgba.begin(), frames[1].rgba.begin() + 3),
              (std::vector<unsigned char>{0, 255, 0}));
}

TEST_F(WindowInput, TheKeyboardStateIsTextInput)
{
    view->setIMEKeyboardState(true);
    EXPECT_TRUE(surface->isTextInputEnabled());
    view->setIMEKeyboardState(false);
    EXPECT_FALSE(surface->isTextInputEnabled());
}

// The frame driver's run on the program's surface, as the program makes it.
class QuittingApplication : public engine::CCApplication {
public:
    bool applicationDidFinishLaunching() override
    {
        CCDirector* director = CCDirector::sharedDirector();
        director->setOpenGLView(CCEGLView::sharedOpenGLView());
        // The keypad dispatcher keeps its own reference, as in the escape test, so the one from
        // new is released at once.
        auto* backKey = new QuitOnBack();
        director->getKeypadDispatcher()->addDelegate(backKey);
        backKey->release();
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    class QuitOnBack : public engine::CCObject, public engine::CCKeypadDelegate {
    public:
        // Ending the director is what lets run return.
        void keyBackClicked() override { CCDirector::sharedDirector()->end(); }
    };
};

TEST(ProgramRun, ClosingTheWindowEndsTheRun)
{
    // Opened before run, with the quit queued for the first poll.
    ASSERT_NE(CCGLSurface::open(true), nullptr);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);

    QuittingApplication app;
    // run returns 0 once the queued quit is polled, having closed the surface and stopped the
    // frame driver.
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(CCGLSurface::sharedSurface(), nullptr);
    EXPECT_FALSE(engine::CCDirectorCaller::sharedDirectorCaller()->isRunning());
}

TEST(ProgramRun, TheBackKeyReachingAnEndingDelegateEndsTheRun)
{
    ASSERT_NE(CCGLSurface::open(true), nullptr);
    // Escape reaches QuitOnBack, whose end stops the run just as a window close does.
    pushKey(SDLK_ESCAPE);

    QuittingApplication app;
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(CCGLSurface::sharedSurface(), nullptr) << "the purge ended the view";
    EXPECT_FALSE(engine::CCDirectorCaller::sharedDirectorCaller()->isRunning());
}

}  // namespace
