/*
 * Checks the extra easing actions against reference curves computed in double precision. Each ease
 * wraps a probe action and is updated at a given progress, and the progress the probe received is
 * compared with the formula. The kEases table pairs a name, a factory and a reference curve, and
 * most tests loop over it, so an ease added to the table goes through every check. Besides the
 * curves, the tests cover exact known values, an unset Bezier ease, reverses, copies, copying into
 * a given object, and the null results for an inner action that has no reverse or is missing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <typeinfo>

#include "extensions/editor/Action/CCActionEaseExtra.h"
#include "tests/engine/actions/ActionTestSupport.h"

using action_test::ActionTest;
using action_test::countOf;
using action_test::Log;
using action_test::Probe;
using namespace engine;
using namespace engine::extension;

namespace {

using Formula = std::function<double(double)>;
using Maker = std::function<CCActionEase*(CCActionInterval*)>;

// The reference curves, written in double precision from their definitions: polynomial eases
// as powers of the progress, the out forms as mirror images of the in forms, the in-out forms
// as the in form on the first half joined to the out form on the second.
double power(double t, int n)
{
    return std::pow(t, n);
}

double mirrored(double t, int n)
{
    return 1 - std::pow(1 - t, n);
}

double joined(double t, int n)
{
    // The in curve fills [0, 0.5) and the mirrored curve the rest. For quartic, 0.25 gives 0.5^4 /
    // 2 = 0.03125 and 0.75 gives 0.5 + (1 - 0.5^4) / 2 = 0.96875.
    return t < 0.5 ? power(2 * t, n) / 2 : 0.5 + mirrored(2 * t - 1, n) / 2;
}

double circleIn(double t)
{
    return 1 - std::sqrt(1 - t * t);
}

double circleOut(double t)
{
    // sqrt(t(2 - t)) equals sqrt(1 - (1 - t)^2), the mirror image of circleIn.
    return std::sqrt(t * (2 - t));
}

struct EaseCase {
    const char* name;
    Maker make;
    Formula f;
};

template <typename Ease>
Maker maker()
{
    // Each Ease type provides a static create that takes the inner action.
    return [](CCActionInterval* inner) { return Ease::create(inner); };
}

Maker bezier(float p0, float p1, float p2, float p3)
{
    return [=](CCActionInterval* inner) {
        CCEaseBezierAction* ease = CCEaseBezierAction::create(inner);
        // The four control values are set before the ease is used.
        ease->setBezierParamer(p0, p1, p2, p3);
        return ease;
    };
}

// Each entry's f is the expected output at progress t. The Bezier rows use p0(1-t)^3 + 3p1
// t(1-t)^2 + 3p2 t^2(1-t) + p3 t^3, so control values 1, 0, 0, 1 leave (1 - t)^3 + t^3. An ease
// that is never given control values is expected to output 0 throughout.
const EaseCase kEases[] = {
    {"quadratic in", maker<CCEaseQuadraticActionIn>(), [](double t) { return power(t, 2); }},
    {"quadratic out", maker<CCEaseQuadraticActionOut>(), [](double t) { return mirrored(t, 2); }},
    {"quadratic in-out", maker<CCEaseQuadraticActionInOut>(),
     [](double t) { return joined(t, 2); }},
    {"cubic in", maker<CCEaseCubicActionIn>(), [](double t) { return power(t, 3); }},
    {"cubic out", maker<CCEaseCubicActionOut>(), [](double t) { return mirrored(t, 3); }},
    {"cubic in-out (even pace)", maker<CCEaseCubicActionInOut>(), [](double t) { return t; }},
    {"quartic in", maker<CCEaseQuarticActionIn>(), [](double t) { return power(t, 4); }},
    {"quartic out", maker<CCEaseQuarticActionOut>(), [](double t) { return mirrored(t, 4); }},
    {"quartic in-out", maker<CCEaseQuarticActionInOut>(), [](double t) { return joined(t, 4); }},
    {"quintic in", maker<CCEaseQuinticActionIn>(), [](double t) { return power(t, 5); }},
    {"quintic out", maker<CCEaseQuinticActionOut>(), [](double t) { return mirrored(t, 5); }},
    {"quintic in-out", maker<CCEaseQuinticActionInOut>(), [](double t) { return joined(t, 5); }},
    {"circle in", maker<CCEaseCircleActionIn>(), circleIn},
    {"circle out", maker<CCEaseCircleActionOut>(), circleOut},
    {"circle in-out (even pace)", maker<CCEaseCircleActionInOut>(), [](double t) { return t; }},
    // The y of a cubic Bezier curve with control values 0, 0, 1, 1: smooth-step 3t^2 - 2t^3.
    {"bezier 0 0 1 1", bezier(0, 0, 1, 1), [](double t) { return t * t * (3 - 2 * t); }},
    // Control values 0, 1, 1, 1 are the mirrored cubic.
    {"bezier 0 1 1 1", bezier(0, 1, 1, 1), [](double t) { return mirrored(t, 3); }},
    {"bezier 1 0 0 1", bezier(1, 0, 0, 1), [](double t) { return power(1 - t, 3) + power(t, 3); }},
    {"bezier never set", maker<CCEaseBezierAction>(), [](double) { return 0.0; }},
};

class ExtraEases : public ActionTest {
protected:
    // The progress the inner action receives when the ease is at t.
    float easedAt(const Maker& make, float t)
    {
        // Each call builds a fresh probe and ease, with a duration of 1 and no log.
        Probe* inner = Probe::create("inner", 1, nullptr);
        CCActionEase* ease = make(inner);
        ease->startWithTarget(node());
        ease->update(t);
        // The last progress the probe recorded is the eased value that update passed on.
        return inner->progress.back();
    }
};

TEST_F(ExtraEases, EveryEaseFollowsItsCurveAtFivePoints)
{
    for (const EaseCase& c : kEases) {
        for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
            // 2e-6 allows for the float arithmetic measured against the double reference.
            EXPECT_NEAR(easedAt(c.make, t), c.f(t), 2e-6) << c.name << " at t = " << t;
        }
    }
}

TEST_F(ExtraEases, KnownValues)
{
    // Exact equality is used because 1 - 0.5^3 = 0.875 and 1 - 0.5^4 = 0.9375 are representable in
    // float, so any rounding drift fails.
    EXPECT_EQ(easedAt(bezier(0, 1, 1, 1), 0.5f), 0.875f);
    EXPECT_EQ(easedAt(bezier(0, 0, 1, 1), 0.5f), 0.5f);
    EXPECT_EQ(easedAt(maker<CCEaseQuarticActionOut>(), 0.5f), 0.9375f);
    for (const Maker& inOut :
         {maker<CCEaseQuadraticActionInOut>(), maker<CCEaseQuarticActionInOut>(),
          maker<CCEaseQuinticActionInOut>()}) {
        // The in-out forms meet at exactly 0.5 and end at exactly 1.
        EXPECT_EQ(easedAt(inOut, 0.5f), 0.5f);
        EXPECT_EQ(easedAt(inOut, 1.0f), 1.0f);
    }
}

TEST_F(ExtraEases, AnUnsetBezierHoldsTheTargetAtItsStartThroughARun)
{
    Probe* inner = Probe::create("inner", 1, nullptr);
    run(CCEaseBezierAction::create(inner), node());
    for (int i = 0; i < 4; ++i) {
        // Four steps of 0.3 run past the 1-second duration, and every update still hands the probe
        // 0.
        step(0.3f);
    }
    action_test::expectProgress(inner->progress, {0, 0, 0, 0});
}

TEST_F(ExtraEases, ReversesKeepTheirKindAroundTheReversedInnerAction)
{
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(c.name);
        log.clear();
        CCActionEase* ease = c.make(Probe::create("inner", 2, &log));
        CCActionInterval* reversed = ease->reverse();
        ASSERT_NE(reversed, nullptr);
        // typeid on the dereferenced pointers compares the dynamic types, so a reverse that
        // returned a different ease class would fail.
        EXPECT_EQ(typeid(*reversed), typeid(*ease));
        EXPECT_FLOAT_EQ(reversed->getDuration(), 2);
        reversed->startWithTarget(node());
        // The reversed inner probe logs as inner~, and its start must run exactly once when the
        // reversed ease starts.
        EXPECT_EQ(countOf(log, "inner~.start"), 1u);
    }
}

TEST_F(ExtraEases, AReversedBezierRunsItsControlValuesBackwards)
{
    CCActionEase* ease = bezier(0.1f, 0.3f, 0.6f, 0.8f)(Probe::create("inner", 1, nullptr));
    auto* reversed = static_cast<CCActionEase*>(ease->reverse());
    const Maker expected = bezier(0.8f, 0.6f, 0.3f, 0.1f);
    for (float t : {0.0f, 0.2f, 0.7f, 1.0f}) {
        // The ease is restarted before each update, so every point is measured from a fresh start.
        reversed->startWithTarget(node());
        reversed->update(t);
        auto* inner = static_cast<Probe*>(reversed->getInnerAction());
        // The reference uses the same control values in reverse order, 0.8, 0.6, 0.3, 0.1.
        EXPECT_FLOAT_EQ(inner->progress.back(), easedAt(expected, t)) << "at t = " << t;
    }
}

TEST_F(ExtraEases, CopiesWrapACopyOfTheInnerActionAndKeepTheCurve)
{
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(c.name);
        log.clear();
        CCActionEase* original = c.make(Probe::create("inner", 1.5f, &log));
        // autorelease hands the new reference that copy() returns to the pool.
        auto* copy = static_cast<CCActionEase*>(original->copy()->autorelease());
        EXPECT_EQ(typeid(*copy), typeid(*original));
        EXPECT_NE(copy->getInnerAction(), original->getInnerAction());
        EXPECT_FLOAT_EQ(copy->getDuration(), 1.5f);
        copy->startWithTarget(node());
        // Starting the copy must start only the copied inner probe, which logs as inner'; the
        // original's probe stays silent.
        EXPECT_EQ(log, (Log{"inner'.start"}));
        copy->update(0.75f);
        auto* inner = static_cast<Probe*>(copy->getInnerAction());
        EXPECT_NEAR(inner->progress.back(), c.f(0.75), 2e-6);
    }
}

TEST_F(ExtraEases, ACopyIntoAGivenObjectFillsThatObject)
{
    auto* original = CCEaseQuinticActionOut::create(Probe::create("inner", 3, nullptr));
    auto* target = new CCEaseQuinticActionOut();
    // A zone holding an object makes copyWithZone fill that object and return it instead of
    // allocating a new one.
    CCZone zone(target);
    EXPECT_EQ(original->copyWithZone(&zone), target);
    EXPECT_FLOAT_EQ(target->getDuration(), 3);
    EXPECT_NE(target->getInnerAction(), nullptr);
    // Balances the reference taken by new.
    target->release();
}

TEST_F(ExtraEases, AnInnerActionWithoutAReverseGivesNoReverse)
{
    for (const EaseCase& c : kEases) {
        // A bare interval action has no reverse, so every ease around it must give null as well.
        EXPECT_EQ(c.make(CCActionInterval::create(1))->reverse(), nullptr) << c.name;
    }
}

TEST_F(ExtraEases, NoInnerActionMakesNoEase)
{
    EXPECT_EQ(CCEaseQuadraticActionIn::create(nullptr), nullptr);
    EXPECT_EQ(CCEaseBezierAction::create(nullptr), nullptr);
}

}  // namespace
