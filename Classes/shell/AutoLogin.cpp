/*
 * Plays the player's part at the login screen. A watcher scheduled every frame waits until the
 * current game state is the login state and is not waiting. While the web view bridge has a layer,
 * it taps the announcement's close button. It then finds the login screen in the running scene and
 * taps its Button_begin once that button is visible and takes touches. Each tap is a finger down
 * and up fed to the GL view at a scene point converted to frame pixels. After the begin tap the
 * watcher unschedules itself.
 */
#include "Classes/shell/AutoLogin.h"

#include <string>

#include "Classes/Game/Game.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/login/UI_GameLogin.h"
#include "Classes/gamestate/StateMachine.h"
#include "Classes/shell/MyWebView.h"
#include "Classes/shell/MyWebViewBridge.h"
#include "base/Utility.h"
#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/layers_scenes_transitions_nodes/CCScene.h"
#include "engine/platform/CCEGLViewProtocol.h"
#include "extensions/editor/GUI/Widget.h"

namespace {

// Searches depth-first, the node itself before its children in order, so the first login screen in
// child order wins. Returns null when the subtree has none.
UI_GameLogin* findLoginScreen(engine::CCNode* node)
{
    if (node == nullptr) {
        return nullptr;
    }
    if (auto* screen = dynamic_cast<UI_GameLogin*>(node)) {
        return screen;
    }
    engine::CCArray* children = node->getChildren();
    // A leaf may have no children array, so the null check sits in the loop condition.
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
        auto* child = static_cast<engine::CCNode*>(children->objectAtIndex(i));
        if (UI_GameLogin* screen = findLoginScreen(child)) {
            return screen;
        }
    }
    return nullptr;
}

// The middle of the area where a widget takes touches: its own origin is its anchor point.
engine::CCPoint centreOf(engine::ui::Widget* widget)
{
    const engine::CCSize& size = widget->getSize();
    const engine::CCPoint& anchor = widget->getAnchorPoint();
    // The offset from the anchor to the middle, e.g. size 100x40 with anchor (0,0) gives (50,20),
    // and anchor (0.5,0.5) gives (0,0).
    return widget->convertToWorldSpace(
        engine::CCPoint((0.5f - anchor.x) * size.width, (0.5f - anchor.y) * size.height));
}

BaseState* currentState()
{
    StateManager* states = Game::sharedGame()->GetStateManager();
    // Null when the game has no state manager yet, which update treats as not ready.
    return states != nullptr ? states->GetCurrentState() : nullptr;
}

}  // namespace

void TapThroughView(const engine::CCPoint& at)
{
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    auto* view = dynamic_cast<engine::CCEGLViewProtocol*>(director->getOpenGLView());
    // Without a CCEGLViewProtocol view there is nowhere to deliver the touch, so nothing happens.
    if (view == nullptr) {
        return;
    }
    // The view's fingers come in frame pixels, origin top-left.
    const engine::CCRect& viewport = view->getViewPortRect();
    const float x = at.x * view->getScaleX() + viewport.origin.x;
    // The y axis is flipped because the scene's origin is bottom-left, e.g. win height 480, at.y
    // 100, scaleY 2 and viewport y 0 give (480-100)*2 = 760.
    const float y = (director->getWinSize().height - at.y) * view->getScaleY() + viewport.origin.y;
    const int ids[] = {AutoLogin::kFingerId};
    // Begin and end share one id and one position, so the view sees a tap without movement.
    view->handleTouchesBegin(1, ids, &x, &y);
    view->handleTouchesEnd(1, ids, &x, &y);
}

void AutoLogin::start()
{
    auto* watcher = new AutoLogin();
    // Priority 0 and not paused, so update runs from the next frame on.
    engine::CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(watcher, 0,
                                                                                  false);
    watcher->release();  // the scheduler keeps it
}

void AutoLogin::update(float /*dt*/)
{
    BaseState* state = currentState();
    // Each early return simply retries on the next frame; a waiting state is skipped because its
    // indicator takes the touches.
    if (state == nullptr || state->IsWaiting()) {
        return;
    }
    // Converting to std::string compares the names by content, not by pointer.
    if (state->GetName() != std::string(kGameStateLogin)) {
        return;
    }
    // The announcement comes first: on a frame where it is handled, begin is not pressed.
    if (closeAnnouncement()) {
        return;
    }
    UI_GameLogin* screen = screenReadyToBegin();
    if (screen == nullptr) {
        return;
    }
    SDK_Log("auto login: pressing begin for zone %d", screen->getServerInfo()->id);
    // screenReadyToBegin has just checked, this frame, that this widget exists.
    TapThroughView(
        centreOf(FindWidget<engine::ui::Widget>(screen->getRootWidget(), "Button_begin")));
    // It taps once and stops without checking that the tap took effect.
    stop();
}

// True while the announcement takes the touches: its close button is pressed once it shows.
bool AutoLogin::closeAnnouncement()
{
    MyWebViewBridge* bridge = MyWebViewBridge::sharedMyWebViewBridge();
    // No layer means no announcement is in play, so update may go on to the begin button.
    if (bridge->layer() == nullptr) {
        return false;
    }
    MyWebView* panel = bridge->webView();
    // The layer exists but the panel is missing or still hidden during its show delay, so begin
    // waits rather than tap beneath it.
    if (panel == nullptr || !panel->isRunning() || !panel->isVisible()) {
        return true;
    }
    const engine::CCRect& close = panel->closeButtonArea();
    // The middle of the close area in panel coordinates, e.g. x 154 to 306 gives 230, converted to
    // world space.
    TapThroughView(panel->convertToWorldSpace(engine::CCPoint(
        (close.getMinX() + close.getMaxX()) / 2, (close.getMinY() + close.getMaxY()) / 2)));
    // True even after the tap, so begin is tried no earlier than the next frame.
    return true;
}

UI_GameLogin* AutoLogin::screenReadyToBegin() const
{
    UI_GameLogin* screen = findLoginScreen(engine::CCDirector::sharedDirector()->getRunningScene());
    if (screen == nullptr || screen->getServerInfo() == nullptr) {
        return nullptr;
    }
    engine::ui::Widget* begin =
        FindWidget<engine::ui::Widget>(screen->getRootWidget(), "Button_begin");
    // A hidden or touch-disabled button would ignore the tap, so the screen is not reported ready.
    if (begin == nullptr || !begin->isVisible() || !begin->isTouchEnabled()) {
        return nullptr;
    }
    return screen;
}

void AutoLogin::stop()
{
    // Ends the per-frame update calls.
    engine::CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(this);
}
