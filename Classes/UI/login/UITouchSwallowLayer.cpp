/*
 * Makes a layer that registers as a targeted, swallowing touch delegate and claims every touch
 * that begins on it.
 */
#include "Classes/UI/login/UITouchSwallowLayer.h"

#include "engine/CCDirector.h"
#include "engine/touch_dispatcher/CCTouchDispatcher.h"

UITouchSwallowLayer* UITouchSwallowLayer::create()
{
    auto* layer = new UITouchSwallowLayer();
    return engine::autoreleasedIf(layer, layer->init());
}

bool UITouchSwallowLayer::init()
{
    if (!CCLayer::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

void UITouchSwallowLayer::registerWithTouchDispatcher()
{
    // The third argument swallows: a touch this layer claims is not passed on to the delegates
    // after it.
    engine::CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(
        this, kTouchPriority, true);
}

bool UITouchSwallowLayer::ccTouchBegan(engine::CCTouch* /*touch*/, engine::CCEvent* /*event*/)
{
    return true;
}
