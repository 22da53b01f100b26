#ifndef CLASSES_UI_LOGIN_UITOUCHSWALLOWLAYER_H
#define CLASSES_UI_LOGIN_UITOUCHSWALLOWLAYER_H

#include "engine/layers_scenes_transitions_nodes/CCLayer.h"

// Claims every touch that reaches it, so that nothing beneath a modal dialog hears of it.
class UITouchSwallowLayer : public engine::CCLayer {
public:
    static constexpr int kTouchPriority = 1;

    static UITouchSwallowLayer* create();

    bool init() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::CCTouch* touch, engine::CCEvent* event) override;
    void ccTouchMoved(engine::CCTouch*, engine::CCEvent*) override {}
    void ccTouchEnded(engine::CCTouch*, engine::CCEvent*) override {}
    void ccTouchCancelled(engine::CCTouch*, engine::CCEvent*) override {}
};

#endif
