/*
 * A translucent black layer that fills the window, claims every touch ahead of lower-priority
 * handlers and, when its image loads, spins a centred sprite. create runs init, which sets the
 * colour and opacity and enables touch. onEnter then sizes the layer to the window, adds the
 * sprite once and starts a timer. Each tick of that timer queues a short rotate action on the
 * sprite.
 */
#include "Classes/layers/WaitingLayer.h"

#include "base/Utility.h"
#include "engine/CCDirector.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "engine/textures/CCTextureCache.h"
#include "engine/touch_dispatcher/CCTouchDispatcher.h"

using engine::CCDirector;
using engine::CCPoint;
using engine::CCSize;

namespace {

// Loaded through the shared texture cache in AddSpinner; when loading fails the layer still
// darkens the screen, but nothing turns.
const char* const kSpinnerImage = "lingsan/refresh.png";
// Opacity runs from 0 to 255, so 100 is a shade of about 40 percent.
const unsigned char kShadeOpacity = 100;
// The spinner turns in steps of 45 degrees, 20 steps a second.
const float kStepInterval = 0.05f;
// 0.01 s is shorter than the 0.05 s timer interval, so each rotate action finishes before the next
// tick queues another and actions never overlap.
const float kStepDuration = 0.01f;
// At 20 ticks a second, 45 degrees a tick makes 900 degrees a second.
const float kStepAngle = 45;

}  // namespace

WaitingLayer* WaitingLayer::create()
{
    auto* layer = new WaitingLayer();
    return engine::autoreleasedIf(layer, layer->init());
}

WaitingLayer::WaitingLayer() : m_pSpinner(nullptr) {}

bool WaitingLayer::init()
{
    if (!CCLayerColor::init()) {
        return false;
    }
    setTouchEnabled(true);
    setColor(engine::ccc3(0, 0, 0));
    setOpacity(kShadeOpacity);
    return true;
}

void WaitingLayer::onEnter()
{
    CCLayerColor::onEnter();
    // Set on entry rather than in init, so the shade matches the window size at the time the layer
    // is shown.
    setContentSize(CCDirector::sharedDirector()->getWinSize());
    AddSpinner();
    schedule(schedule_selector(WaitingLayer::onTimerRotate), kStepInterval);
}

void WaitingLayer::AddSpinner()
{
    // onEnter can run more than once, and this guard keeps a second sprite from being added.
    if (m_pSpinner != nullptr) {
        return;
    }
    engine::CCTexture2D* texture =
        engine::CCTextureCache::sharedTextureCache()->addImage(kSpinnerImage);
    if (texture == nullptr) {
        SDK_Log("waiting indicator: %s is missing, the screen is only darkened", kSpinnerImage);
        return;
    }
    m_pSpinner = engine::CCSprite::createWithTexture(texture);
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    // The window centre is in world coordinates; converting it to this layer's space keeps the
    // sprite centred even if the layer itself is moved.
    m_pSpinner->setPosition(convertToNodeSpace(CCPoint(window.width / 2, window.height / 2)));
    addChild(m_pSpinner);
}

void WaitingLayer::onTimerRotate(float /*dt*/)
{
    if (m_pSpinner != nullptr) {
        m_pSpinner->runAction(engine::CCRotateBy::create(kStepDuration, kStepAngle));
    }
}

void WaitingLayer::registerWithTouchDispatcher()
{
    // Priority -129 with swallowing on: because ccTouchBegan returns true, handlers with a higher
    // priority value never receive the touch.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority,
                                                                            true);
    CCLayerColor::registerWithTouchDispatcher();
}

bool WaitingLayer::ccTouchBegan(engine::CCTouch* /*touch*/, engine::CCEvent* /*event*/)
{
    // Claiming every touch is what blocks the screen beneath; the moved, ended and cancelled
    // callbacks then have nothing to do.
    return true;
}
