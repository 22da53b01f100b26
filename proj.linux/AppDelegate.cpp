/*
 * Sets up and runs the program's application. On launch it binds the director to the shared GL
 * view, picks a design resolution from the frame's aspect, sets 60 frames a second, makes the back
 * key end the director, then starts the game and schedules its per-frame update. Going to the
 * background or foreground tells the game first, then pauses or resumes the director.
 */
#include "proj.linux/AppDelegate.h"

#include "Classes/Game/Game.h"
#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/keypad_dispatcher/CCKeypadDispatcher.h"
#include "engine/platform/linux/CCEGLView.h"

using engine::CCDirector;
using engine::CCSize;

namespace {

constexpr float kDesignWidth = 640;
constexpr float kDesignHeight = 960;
constexpr double kAnimationInterval = 1.0 / 60;

}  // namespace

// Ends the director when the back key arrives.
class BackKeyQuits : public engine::CCObject, public engine::CCKeypadDelegate {
public:
    void keyBackClicked() override { CCDirector::sharedDirector()->end(); }
};

CCSize designResolutionForFrame(const CCSize& frame)
{
    // Height over width; a 720 x 1440 frame gives 2.0, above 1.6, so the design becomes 640 x
    // 1280.
    const float ratio = frame.height / frame.width;
    if (ratio > 1.6f) {
        return CCSize(kDesignWidth, kDesignWidth * ratio);
    }
    // A 1024 x 768 frame gives 0.75, below 1.4, so the design is 960 / 0.75 = 1280 wide by 960
    // high.
    if (ratio < 1.4f) {
        return CCSize(kDesignHeight / ratio, kDesignHeight);
    }
    return CCSize(kDesignWidth, kDesignHeight);
}

AppDelegate::~AppDelegate()
{
    releaseIfSet(m_pBackKey);
}

bool AppDelegate::applicationDidFinishLaunching()
{
    CCDirector* director = CCDirector::sharedDirector();
    engine::CCEGLView* view = engine::CCEGLView::sharedOpenGLView();
    director->setOpenGLView(view);
    const CCSize design = designResolutionForFrame(view->getFrameSize());
    view->setDesignResolutionSize(design.width, design.height, engine::kResolutionShowAll);
    director->setAnimationInterval(kAnimationInterval);

    m_pBackKey = new BackKeyQuits();
    director->getKeypadDispatcher()->addDelegate(m_pBackKey);
    InitGame();
    return true;
}

void AppDelegate::InitGame()
{
    // The game's first state puts up the first scene.
    Game* game = Game::sharedGame();
    game->Instance();
    CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(game, 0, false);
}

void AppDelegate::applicationDidEnterBackground()
{
    Game::sharedGame()->onGameEnterBackground();
    CCDirector::sharedDirector()->pause();
}

void AppDelegate::applicationWillEnterForeground()
{
    Game::sharedGame()->onGameWillEnterForeground();
    CCDirector::sharedDirector()->resume();
}
