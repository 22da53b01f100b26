/*
 * Keeps the one open announcement: the layer that asked for it and the panel placed in that layer,
 * both retained until they are closed or forgotten. showWebViewWithLayer closes another layer's
 * panel first, lays the panel out for the view and turns its top-left rectangle into the engine's
 * bottom-left position. closeMyWebView removes the layer from its scene, while layerDidExit only
 * drops the references because the layer is already leaving. Both paths end in forget, which
 * detaches the panel and releases both references.
 */
#include "Classes/shell/MyWebViewBridge.h"

#include "Classes/shell/MyWebView.h"
#include "Classes/shell/MyWebViewLayer.h"
#include "engine/CCDirector.h"

using engine::CCPoint;
using engine::CCRect;

// A function-local static, made on the first call and shared by every caller afterwards.
MyWebViewBridge* MyWebViewBridge::sharedMyWebViewBridge()
{
    static MyWebViewBridge shared;
    return &shared;
}

void MyWebViewBridge::showWebViewWithLayer(MyWebViewLayer* layer, const std::string& url)
{
    if (layer == nullptr) {
        return;
    }
    // Only a different layer's panel is closed first, so at most one announcement is open; the
    // same layer asking again is not removed from its scene.
    if (m_pLayerWebView != nullptr && m_pLayerWebView != layer) {
        closeMyWebView();
    }
    engine::assignRetained(m_pLayerWebView, layer);
    // The game's view: the whole design area, whatever the play area's offset in the scene.
    const engine::CCSize view = engine::CCDirector::sharedDirector()->getWinSize();
    const WebViewLayout layout = WebViewLayout::forView(view.width, view.height);
    MyWebView* panel = MyWebView::create(layout.window);
    if (panel == nullptr) {
        return;
    }
    engine::assignRetained(m_pMyWebView, panel);
    if (engine::CCNode* parent = layer->getParent()) {
        // convertToNodeSpace of the world origin gives the parent's coordinates of that point, so
        // the layer's own origin lands on the scene's origin whatever the parent's offset.
        layer->setPosition(parent->convertToNodeSpace(CCPoint(0, 0)));
    }
    const CCRect& window = layout.window;
    // Flips y from top-left to bottom-left: on a view 640 high, a window at y 100 and 400 high
    // gets its bottom edge at 640 - 100 - 400 = 140.
    panel->setPosition(
        CCPoint(window.origin.x, view.height - window.origin.y - window.extent.height));
    layer->addChild(panel);
    panel->loadUrl(url);
}

void MyWebViewBridge::closeMyWebView()
{
    if (m_pLayerWebView == nullptr) {
        return;
    }
    MyWebViewLayer* layer = m_pLayerWebView;
    // Retained across forget, because forget releases the bridge's reference, which may be the one
    // keeping the layer alive while it is removed from its parent.
    layer->retain();
    forget();
    layer->removeFromParentAndCleanup(true);
    layer->release();
}

void MyWebViewBridge::layerDidExit(MyWebViewLayer* layer)
{
    // A different layer leaving does not touch the announcement that is open.
    if (layer != nullptr && layer == m_pLayerWebView) {
        forget();
    }
}

void MyWebViewBridge::forget()
{
    if (m_pMyWebView != nullptr) {
        m_pMyWebView->removeFromParentAndCleanup(true);
    }
    engine::releaseIfSet(m_pMyWebView);
    engine::releaseIfSet(m_pLayerWebView);
    // Both fields are cleared here so that later calls see nothing open.
    m_pMyWebView = nullptr;
    m_pLayerWebView = nullptr;
}
