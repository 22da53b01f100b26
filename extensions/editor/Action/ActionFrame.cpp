/*
 * Turns timeline key frames into engine actions. Each kind's getAction builds a "to" action for
 * its stored value, except rotation, which turns "by" the difference from the previous frame.
 * getEasingAction then wraps that action in the ease named by the frame's easing type. The
 * two-argument getAction falls back to the one-argument form unless a kind overrides it, and a
 * null action passes through every layer unchanged. A custom curve (type -1) reads the four values
 * handed over by setEasingParameter.
 */
#include "extensions/editor/Action/ActionFrame.h"

#include <utility>

#include "engine/actions/CCActionEase.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/platform/CCCommon.h"
#include "extensions/editor/Action/CCActionEaseExtra.h"

namespace engine {
namespace extension {

namespace {

// The period given to all three elastic eases (types 22 to 24); the frame's easing parameters are
// not used for them.
const float kElasticPeriod = 0.3f;

// Eases of the extra family, which take no parameter.
template <typename Ease>
CCActionInterval* wrap(CCActionInterval* action)
{
    // Each ease routed through here is created from the inner action alone.
    return Ease::create(action);
}

}  // namespace

// ---- ActionFrame

ActionFrame::ActionFrame() : m_frameType(0), m_frameIndex(0), m_easingType(0) {}

ActionFrame::~ActionFrame() = default;

CCActionInterval* ActionFrame::getAction(float /*duration*/)
{
    // The base frame has no value to move to, so it returns null; ActionNode drops a null segment
    // and skips posing with it.
    CCLog("Need a definition of <getAction> for ActionFrame");
    return nullptr;
}

CCActionInterval* ActionFrame::getAction(float duration, ActionFrame* /*previous*/)
{
    // Only rotation depends on the previous frame; every other kind ignores it and builds the same
    // action as for a first frame.
    return getAction(duration);
}

void ActionFrame::setEasingParameter(std::vector<float> parameters)
{
    // The vector arrives by value, so each frame built from one file frame gets its own copy of
    // the parameters.
    m_easingParameters = std::move(parameters);
}

CCActionInterval* ActionFrame::getEasingAction(CCActionInterval* action)
{
    // Returning before the switch means no ease is ever created around a missing action.
    if (action == nullptr) {
        return nullptr;
    }
    // The easing types map as follows: -1 is the custom curve, and 1 to 30 are In, Out, InOut
    // triples for sine, quadratic, cubic, quartic, quintic, exponential, circle, elastic, back and
    // bounce. For example, 17 is the second of the sixth triple, exponential out.
    switch (m_easingType) {
        case -1: {
            // A custom curve needs its four control values; a frame written without them moves at
            // an even pace rather than reading values that are not there.
            if (m_easingParameters.size() < 4) {
                // Later calls with a short curve return the action linear without logging again.
                if (m_reportedShortCurve) {
                    return action;
                }
                m_reportedShortCurve = true;
                CCLog(
                    "Timeline frame %d: custom easing with %zu of its 4 control values; played "
                    "linear",
                    m_frameIndex, m_easingParameters.size());
                return action;
            }
            CCEaseBezierAction* ease = CCEaseBezierAction::create(action);
            // The four control values are passed in the order the file lists them.
            ease->setBezierParamer(m_easingParameters[0], m_easingParameters[1],
                                   m_easingParameters[2], m_easingParameters[3]);
            return ease;
        }
        case 1:
            return wrap<CCEaseSineIn>(action);
        case 2:
            return wrap<CCEaseSineOut>(action);
        case 3:
            return wrap<CCEaseSineInOut>(action);
        case 4:
            return wrap<CCEaseQuadraticActionIn>(action);
        case 5:
            return wrap<CCEaseQuadraticActionOut>(action);
        case 6:
            return wrap<CCEaseQuadraticActionInOut>(action);
        case 7:
            return wrap<CCEaseCubicActionIn>(action);
        case 8:
            return wrap<CCEaseCubicActionOut>(action);
        case 9:
            return wrap<CCEaseCubicActionInOut>(action);
        case 10:
            return wrap<CCEaseQuarticActionIn>(action);
        case 11:
            return wrap<CCEaseQuarticActionOut>(action);
        case 12:
            return wrap<CCEaseQuarticActionInOut>(action);
        case 13:
            return wrap<CCEaseQuinticActionIn>(action);
        case 14:
            return wrap<CCEaseQuinticActionOut>(action);
        case 15:
            return wrap<CCEaseQuinticActionInOut>(action);
        case 16:
            return wrap<CCEaseExponentialIn>(action);
        case 17:
            return wrap<CCEaseExponentialOut>(action);
        case 18:
            return wrap<CCEaseExponentialInOut>(action);
        case 19:
            return wrap<CCEaseCircleActionIn>(action);
        case 20:
            return wrap<CCEaseCircleActionOut>(action);
        case 21:
            return wrap<CCEaseCircleActionInOut>(action);
        case 22:
            return CCEaseElasticIn::create(action, kElasticPeriod);
        case 23:
            return CCEaseElasticOut::create(action, kElasticPeriod);
        case 24:
            return CCEaseElasticInOut::create(action, kElasticPeriod);
        case 25:
            return wrap<CCEaseBackIn>(action);
        case 26:
            return wrap<CCEaseBackOut>(action);
        case 27:
            return wrap<CCEaseBackInOut>(action);
        case 28:
            return wrap<CCEaseBounceIn>(action);
        case 29:
            return wrap<CCEaseBounceOut>(action);
        case 30:
            return wrap<CCEaseBounceInOut>(action);
        default:
            // Type 0, and any number not listed (including every negative other than -1), plays
            // the action unchanged, which is linear.
            return action;
    }
}

// ---- the five kinds

ActionMoveFrame::ActionMoveFrame() : m_position(0, 0)
{
    // readFrame files each frame into the list at index getFrameType(), so every kind's
    // constructor must set its own type.
    m_frameType = kKeyframeMove;
}

CCActionInterval* ActionMoveFrame::getAction(float duration)
{
    // The position is absolute: the widget ends there, wherever it started.
    return getEasingAction(CCMoveTo::create(duration, m_position));
}

ActionScaleFrame::ActionScaleFrame() : m_scaleX(1), m_scaleY(1)
{
    m_frameType = kKeyframeScale;
}

CCActionInterval* ActionScaleFrame::getAction(float duration)
{
    return getEasingAction(CCScaleTo::create(duration, m_scaleX, m_scaleY));
}

ActionRotationFrame::ActionRotationFrame() : m_rotation(0)
{
    m_frameType = kKeyframeRotate;
}

CCActionInterval* ActionRotationFrame::getAction(float duration)
{
    return getEasingAction(CCRotateTo::create(duration, m_rotation));
}

CCActionInterval* ActionRotationFrame::getAction(float duration, ActionFrame* previous)
{
    // The first frame of a track and a previous frame of another kind both get an absolute
    // CCRotateTo.
    auto* from = dynamic_cast<ActionRotationFrame*>(previous);
    if (from == nullptr) {
        return getAction(duration);
    }
    // For example, a previous angle of 350 and this one at 10 give a turn of -340, going back
    // round rather than 20 forward.
    return getEasingAction(CCRotateBy::create(duration, m_rotation - from->getRotation()));
}

ActionTintFrame::ActionTintFrame() : m_color(ccc3(255, 255, 255))
{
    m_frameType = kKeyframeTint;
}

CCActionInterval* ActionTintFrame::getAction(float duration)
{
    return getEasingAction(CCTintTo::create(duration, m_color.r, m_color.g, m_color.b));
}

ActionFadeFrame::ActionFadeFrame() : m_opacity(255)
{
    m_frameType = kKeyframeFade;
}

// For example, an opacity of 300 becomes 300 & 0xFF = 44, and -1 becomes 255.
unsigned char ActionFadeFrame::getOpacity() const
{
    // Through a wider integer: a float near the int limits does not fit back into an int.
    return static_cast<unsigned char>(static_cast<long long>(m_opacity) & 0xFF);
}

CCActionInterval* ActionFadeFrame::getAction(float duration)
{
    // CCFadeTo receives only the masked 0 to 255 value, never the stored float.
    return getEasingAction(CCFadeTo::create(duration, getOpacity()));
}

}  // namespace extension
}  // namespace engine
