#ifndef CLASSES_LAYERS_TIPSLAYER_H
#define CLASSES_LAYERS_TIPSLAYER_H

#include <deque>
#include <string>

#include "engine/layers_scenes_transitions_nodes/CCLayer.h"

// Shows short texts near the top of the screen one after the other, each floating up as it
// fades. Tips queued in a burst appear half a second apart, in order.
class TipsLayer : public engine::CCLayer {
public:
    static constexpr float kTipSpacing = 0.5f;
    static constexpr float kTipHold = 1.0f;
    static constexpr float kTipFade = 0.5f;
    static constexpr float kTipRise = 100;
    static constexpr float kTipHeight = 710;

    static TipsLayer* create();

    // A null or empty text is ignored.
    void onSystemTip(const char* text);
    void showTips();
    void onTimeOut(engine::CCNode* node);

    size_t getPendingCount() const { return m_pending.size(); }

private:
    engine::CCNode* MakeTipBackground();

    std::deque<std::string> m_pending;
};

#endif
