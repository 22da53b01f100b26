#ifndef CLASSES_ENGINE_EX_CCVALUETO_H
#define CLASSES_ENGINE_EX_CCVALUETO_H

#include "engine/actions/CCActionInterval.h"

namespace engine {

// Counts a number atlas label's text, or a loading bar's percent, from what it shows when the
// action starts to a target, in equal steps of time. On any other node it does nothing.
class CCValueTo : public CCActionInterval {
public:
    CCValueTo();

    static CCValueTo* create(float duration, unsigned int target);

    using CCActionInterval::initWithDuration;
    bool initWithDuration(float duration, unsigned int target);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

private:
    unsigned int m_uTarget;
    unsigned int m_uStart;
};

}  // namespace engine

#endif
