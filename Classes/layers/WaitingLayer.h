#ifndef CLASSES_LAYERS_WAITINGLAYER_H
#define CLASSES_LAYERS_WAITINGLAYER_H

#include "engine/layers_scenes_transitions_nodes/CCLayer.h"

namespace engine {
class CCSprite;
}

// Darkens the screen, swallows every touch and turns a spinner while the client waits for a
// server reply.
class WaitingLayer : public engine::CCLayerColor {
public:
    // Above every other touch handler of the game's screens.
    static const int kTouchPriority = -129;

    static WaitingLayer* create();

    WaitingLayer();

    bool init() override;
    void onEnter() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::CCTouch* touch, engine::CCEvent* event) override;
    void ccTouchMoved(engine::CCTouch*, engine::CCEvent*) override {}
    void ccTouchEnded(engine::CCTouch*, engine::CCEvent*) override {}
    void ccTouchCancelled(engine::CCTouch*, engine::CCEvent*) override {}

    void onTimerRotate(float dt);

    engine::CCSprite* getSpinner() const { return m_pSpinner; }

private:
    void AddSpinner();

    engine::CCSprite* m_pSpinner;
};

#endif
