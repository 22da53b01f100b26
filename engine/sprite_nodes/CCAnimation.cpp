/*
 * Holds frame animations as ordered lists of sprite frames. CCAnimation creates its CCArray in the
 * constructor and releases it in the destructor. addSpriteFrame wraps each non-null sprite frame
 * in an autoreleased CCAnimationFrame and appends it to that array.
 */
#include "engine/sprite_nodes/CCAnimation.h"

#include "engine/cocoa/CCArray.h"
#include "engine/sprite_nodes/CCSpriteFrame.h"

namespace engine {

CCAnimationFrame::CCAnimationFrame() : m_pSpriteFrame(nullptr) {}

CCAnimationFrame::~CCAnimationFrame()
{
    releaseIfSet(m_pSpriteFrame);
}

CCAnimationFrame* CCAnimationFrame::create(CCSpriteFrame* spriteFrame)
{
    if (!spriteFrame) {
        return nullptr;
    }
    auto* frame = new CCAnimationFrame();
    // The frame takes its own reference to the sprite frame, and its destructor drops it through
    // releaseIfSet.
    spriteFrame->retain();
    frame->m_pSpriteFrame = spriteFrame;
    frame->autorelease();
    return frame;
}

CCAnimation::CCAnimation() : m_pFrames(new CCArray()) {}

CCAnimation::~CCAnimation()
{
    releaseIfSet(m_pFrames);
}

CCAnimation* CCAnimation::create()
{
    auto* animation = new CCAnimation();
    animation->autorelease();
    return animation;
}

void CCAnimation::addSpriteFrame(CCSpriteFrame* spriteFrame)
{
    if (CCAnimationFrame* frame = CCAnimationFrame::create(spriteFrame)) {
        m_pFrames->addObject(frame);
    }
}

}  // namespace engine
