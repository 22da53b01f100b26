#ifndef ENGINE_SPRITE_NODES_CCANIMATION_H
#define ENGINE_SPRITE_NODES_CCANIMATION_H

#include "engine/cocoa/CCObject.h"

namespace engine {

class CCArray;
class CCSpriteFrame;

// One frame of a frame animation: the sprite frame it shows.
class CCAnimationFrame : public CCObject {
public:
    CCAnimationFrame();
    ~CCAnimationFrame() override;

    // Null when the sprite frame is null.
    static CCAnimationFrame* create(CCSpriteFrame* spriteFrame);

    CCSpriteFrame* getSpriteFrame() { return m_pSpriteFrame; }

private:
    CCAnimationFrame(const CCAnimationFrame&) = delete;
    CCAnimationFrame& operator=(const CCAnimationFrame&) = delete;

    CCSpriteFrame* m_pSpriteFrame;
};

// A named sequence of sprite frames, as the animation cache hands them to sprites.
class CCAnimation : public CCObject {
public:
    CCAnimation();
    ~CCAnimation() override;

    static CCAnimation* create();

    // Appends a frame showing the sprite frame; a null sprite frame is ignored.
    void addSpriteFrame(CCSpriteFrame* spriteFrame);
    // The CCAnimationFrame objects in order.
    CCArray* getFrames() { return m_pFrames; }

private:
    CCAnimation(const CCAnimation&) = delete;
    CCAnimation& operator=(const CCAnimation&) = delete;

    CCArray* m_pFrames;
};

}  // namespace engine

#endif  // ENGINE_SPRITE_NODES_CCANIMATION_H
