#ifndef EXTENSIONS_EDITOR_ACTION_CCACTIONEASEEXTRA_H
#define EXTENSIONS_EDITOR_ACTION_CCACTIONEASEEXTRA_H

#include "engine/actions/CCActionEase.h"

namespace engine {
namespace extension {

// The eases that layout timelines name beyond the engine's own: each hands its inner action
// curve(t) in place of the raw progress t. A reversed ease keeps its curve (an In stays an In)
// and wraps the reversed inner action.
template <typename Self>
class CCExtraEase : public CCActionEase {
public:
    // Null when there is no inner action to ease.
    static Self* create(CCActionInterval* pAction)
    {
        if (pAction == nullptr) {
            return nullptr;
        }
        Self* pEase = new Self();
        return autoreleasedIf(pEase, pEase->initWithAction(pAction));
    }

    CCObject* copyWithZone(CCZone* pZone) override
    {
        Self* pCopy = actionsupport::copyTargetFromZone<Self>(pZone);
        pCopy->initWithAction(actionsupport::autoreleasedCopy(m_pInner));
        return pCopy;
    }

    void update(float time) override { m_pInner->update(Self::curve(time)); }

    CCActionInterval* reverse() override { return Self::create(m_pInner->reverse()); }
};

// A cubic Bezier curve through four control values; all four are 0 until set, which holds the
// inner action at its start.
class CCEaseBezierAction : public CCActionEase {
public:
    static CCEaseBezierAction* create(CCActionInterval* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    // Runs the curve backwards: the control values in the opposite order.
    CCActionInterval* reverse() override;
    virtual void setBezierParamer(float p0, float p1, float p2, float p3);

private:
    float m_p0 = 0;
    float m_p1 = 0;
    float m_p2 = 0;
    float m_p3 = 0;
};

#define ENGINE_EXTRA_EASE(Name)             \
    class Name : public CCExtraEase<Name> { \
    public:                                 \
        static float curve(float time);     \
    }

ENGINE_EXTRA_EASE(CCEaseQuadraticActionIn);
ENGINE_EXTRA_EASE(CCEaseQuadraticActionOut);
ENGINE_EXTRA_EASE(CCEaseQuadraticActionInOut);
ENGINE_EXTRA_EASE(CCEaseCubicActionIn);
ENGINE_EXTRA_EASE(CCEaseCubicActionOut);
// Deliberately linear: the timelines of existing layout files play this kind at an even pace.
ENGINE_EXTRA_EASE(CCEaseCubicActionInOut);
ENGINE_EXTRA_EASE(CCEaseQuarticActionIn);
ENGINE_EXTRA_EASE(CCEaseQuarticActionOut);
ENGINE_EXTRA_EASE(CCEaseQuarticActionInOut);
ENGINE_EXTRA_EASE(CCEaseQuinticActionIn);
ENGINE_EXTRA_EASE(CCEaseQuinticActionOut);
ENGINE_EXTRA_EASE(CCEaseQuinticActionInOut);
ENGINE_EXTRA_EASE(CCEaseCircleActionIn);
ENGINE_EXTRA_EASE(CCEaseCircleActionOut);
// Deliberately linear, like the cubic in-out.
ENGINE_EXTRA_EASE(CCEaseCircleActionInOut);

#undef ENGINE_EXTRA_EASE

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_ACTION_CCACTIONEASEEXTRA_H
