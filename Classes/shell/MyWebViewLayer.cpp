/*
 * A full-screen layer that asks the bridge for the panel when it enters its scene and tells the
 * bridge when it leaves. While it is in the scene, it is a swallowing targeted touch delegate at
 * kTouchPriority, so touches stop here. A touch closes the panel only when it both begins and ends
 * on the close button; m_bClosePressed carries the begin over to the end. registerScreen lets the
 * announcement screen reuse an existing node, or make a new layer whose address is the screen's
 * text.
 */
#include "Classes/shell/MyWebViewLayer.h"

#include "Classes/Game/ScreenRegistry.h"
#include "Classes/shell/MyWebView.h"
#include "Classes/shell/MyWebViewBridge.h"
#include "engine/CCDirector.h"
#include "engine/touch_dispatcher/CCTouch.h"
#include "engine/touch_dispatcher/CCTouchDispatcher.h"

MyWebViewLayer* MyWebViewLayer::create()
{
    auto* layer = new MyWebViewLayer();
    return engine::autoreleasedIf(layer, layer->init());
}

void MyWebViewLayer::closeWebView()
{
    MyWebViewBridge::sharedMyWebViewBridge()->closeMyWebView();
}

void MyWebViewLayer::registerScreen()
{
    ScreenRegistry::Register(
        SCREEN_ANNOUNCEMENT,
        [](engine::CCNode* existing, const ScreenArgs& args) -> engine::CCNode* {
            // An existing node is returned as it is, so its address is not replaced by the new
            // screen's text.
            if (existing != nullptr) {
                return existing;
            }
            MyWebViewLayer* layer = MyWebViewLayer::create();
            if (layer != nullptr) {
                layer->setUrl(args.text);
            }
            return layer;
        });
}

bool MyWebViewLayer::init()
{
    if (!CCLayer::init()) {
        return false;
    }
    // With touches enabled, the layer's touch registration goes through
    // registerWithTouchDispatcher below.
    setTouchEnabled(true);
    return true;
}

void MyWebViewLayer::onEnter()
{
    CCLayer::onEnter();
    // Runs after the base onEnter, so the layer already has its parent when the bridge positions
    // it against that parent.
    MyWebViewBridge::sharedMyWebViewBridge()->showWebViewWithLayer(this, m_strUrl);
}

void MyWebViewLayer::onExit()
{
    // The delegate is removed before the bridge forgets the layer, so no touch reaches a layer
    // that is leaving.
    engine::CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    MyWebViewBridge::sharedMyWebViewBridge()->layerDidExit(this);
    CCLayer::onExit();
}

void MyWebViewLayer::registerWithTouchDispatcher()
{
    // The final true makes this delegate swallow every touch it claims. Its lower priority number
    // puts it ahead of the menus, so they never see those touches.
    engine::CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(
        this, kTouchPriority, true);
}

bool MyWebViewLayer::onCloseButton(engine::CCTouch* touch) const
{
    MyWebView* panel = MyWebViewBridge::sharedMyWebViewBridge()->webView();
    // Only a visible panel inside this layer counts. The panel starts hidden, so taps during its
    // first second never close it.
    if (panel == nullptr || panel->getParent() != this || !panel->isVisible()) {
        return false;
    }
    // The touch's world location is converted into the panel's node space, because closeButtonArea
    // is kept in those bottom-left coordinates.
    return panel->closeButtonArea().containsPoint(panel->convertToNodeSpace(touch->getLocation()));
}

bool MyWebViewLayer::ccTouchBegan(engine::CCTouch* touch, engine::CCEvent* /*event*/)
{
    m_bClosePressed = onCloseButton(touch);
    // Returns true for every touch, not only for those on the button, so the game below receives
    // none.
    return true;
}

void MyWebViewLayer::ccTouchEnded(engine::CCTouch* touch, engine::CCEvent* /*event*/)
{
    // The button has to be under the touch at both ends: a touch that starts on it and ends
    // elsewhere does nothing, and so does one that ends on it after starting elsewhere.
    const bool close = m_bClosePressed && onCloseButton(touch);
    m_bClosePressed = false;
    if (close) {
        MyWebViewBridge::sharedMyWebViewBridge()->webView()->onbtnClose();
    }
}

void MyWebViewLayer::ccTouchCancelled(engine::CCTouch* /*touch*/, engine::CCEvent* /*event*/)
{
    // A cancelled touch clears the press, so a later ended event cannot close the panel.
    m_bClosePressed = false;
}
