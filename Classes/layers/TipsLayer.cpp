/*
 * Queues short text tips and shows them one by one. onSystemTip stores the text and schedules a
 * showTips call delayed by its place in the queue; each showTips takes the oldest text, builds a
 * background with a white label at the tip height, holds it, then fades it out as it rises, and
 * onTimeOut removes it.
 */
#include "Classes/layers/TipsLayer.h"

#include "engine/CCDirector.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/label_nodes/CCLabelTTF.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"

using engine::CCPoint;

namespace {

const char* const kBackgroundFrame = "ui_all/ui_di.png";
const char* const kTipFont = "Helvetica";
const float kTipFontSize = 26;

}  // namespace

TipsLayer* TipsLayer::create()
{
    auto* layer = new TipsLayer();
    return engine::autoreleasedIf(layer, layer->init());
}

void TipsLayer::onSystemTip(const char* text)
{
    if (text == nullptr || *text == '\0') {
        return;
    }
    m_pending.push_back(text);
    // Each request gets its own call, so a burst shows one tip per spacing, in order.
    const float delay = (m_pending.size() - 1) * kTipSpacing;
    runAction(engine::CCSequence::createWithTwoActions(
        engine::CCDelayTime::create(delay),
        engine::CCCallFunc::create(this, callfunc_selector(TipsLayer::showTips))));
}

engine::CCNode* TipsLayer::MakeTipBackground()
{
    engine::CCSpriteFrame* frame =
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameAskedFor(
            kBackgroundFrame, "the tips' background");
    if (frame == nullptr) {
        // Without the frame the sprite is empty and has no size, so the label is centred on its
        // origin.
        return engine::CCSprite::create();
    }
    return engine::CCSprite::createWithSpriteFrame(frame);
}

void TipsLayer::showTips()
{
    if (m_pending.empty()) {
        return;
    }
    // Copied, since pop_front destroys the front string.
    const std::string text = m_pending.front();
    m_pending.pop_front();

    engine::CCNode* background = MakeTipBackground();
    const engine::CCSize window = engine::CCDirector::sharedDirector()->getWinSize();
    // Converted to the layer's space, so the tip sits at the window's middle and at the tip height
    // even when the layer or its scene is moved.
    background->setPosition(convertToNodeSpace(CCPoint(window.width * 0.5f, kTipHeight)));
    addChild(background);

    engine::CCLabelTTF* label = engine::CCLabelTTF::create("", kTipFont, kTipFontSize);
    label->setColor(engine::ccWHITE);
    const engine::CCSize size = background->getContentSize();
    label->setPosition(CCPoint(size.width / 2, size.height / 2));
    background->addChild(label);
    label->setString(text.c_str());

    background->stopAllActions();
    background->setVisible(true);
    // Example: the tip holds for 1 second, then fades for 0.5 seconds while rising 100 points, and
    // is removed 1.5 seconds after it appeared.
    background->runAction(engine::CCSequence::create(
        engine::CCDelayTime::create(kTipHold),
        engine::CCSpawn::createWithTwoActions(
            engine::CCFadeOut::create(kTipFade),
            engine::CCMoveBy::create(kTipFade, CCPoint(0, kTipRise))),
        engine::CCCallFuncN::create(this, callfuncN_selector(TipsLayer::onTimeOut)), nullptr));
}

void TipsLayer::onTimeOut(engine::CCNode* node)
{
    // Removes the background together with its label and stops any actions left on it.
    node->removeFromParentAndCleanup(true);
}
