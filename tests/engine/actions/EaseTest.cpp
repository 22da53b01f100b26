/*
 * Checks every ease action against reference curves computed in double precision, then tests fixed
 * points, reversal, copying and how an ease drives its inner action. easedAt wraps a silent Probe
 * in an ease, starts and updates the ease directly without the manager, and reads back the last
 * progress the probe received. Each check therefore compares what the inner action sees. kEases
 * pairs a factory with its reference formula. Several tests pick entries from it by index, so
 * reordering that table changes which ease they check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <typeinfo>

#include "engine/actions/CCActionEase.h"
#include "tests/engine/actions/ActionTestSupport.h"

using action_test::ActionTest;
using action_test::countOf;
using action_test::expectProgress;
using action_test::Log;
using action_test::Probe;
using namespace engine;

namespace {

using Formula = std::function<double(double)>;
using Maker = std::function<CCActionEase*(CCActionInterval*)>;

const double kPi = 3.14159265358979323846;

// The reference curves, written from their definitions in double precision.
double bounce(double t)
{
    // The curve is four parabolic pieces with boundaries at 1, 2 and 2.5 over 2.75. For t = 0.25
    // the first piece gives 7.5625 * 0.0625 = 0.47265625. For t = 0.5 the second gives 7.5625 *
    // (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625.
    if (t < 1 / 2.75) {
        return 7.5625 * t * t;
    }
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

double elasticIn(double t, double p)
{
    // Both ends are returned exactly, so the elastic curves start at 0 and end at 1 whatever the
    // period.
    if (t == 0 || t == 1) {
        return t;
    }
    return -std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - p / 4) * 2 * kPi / p);
}

double elasticOut(double t, double p)
{
    if (t == 0 || t == 1) {
        return t;
    }
    // For p = 0.3 and t = 0.5, the sine argument is 0.425 * 2 * pi / 0.3, whose sine is 0.5. The
    // value is 2^-5 * 0.5 + 1 = 1.015625, the elastic out point checked below.
    return std::pow(2, -10 * t) * std::sin((t - p / 4) * 2 * kPi / p) + 1;
}

double elasticInOut(double t, double p)
{
    if (t == 0 || t == 1) {
        return t;
    }
    // u maps the two halves of t onto -1..0 and 0..1. The first half is a halved in curve, and the
    // second is a halved out curve plus 1.
    double u = 2 * t - 1;
    double wave = std::sin((u - p / 4) * 2 * kPi / p);
    return u < 0 ? -0.5 * std::pow(2, 10 * u) * wave : std::pow(2, -10 * u) * wave * 0.5 + 1;
}

double backInOut(double t)
{
    const double o = 1.70158 * 1.525;
    double u = 2 * t;
    // The first half uses u = 2t in 0..1, and the second shifts to w = u - 2 in -1..0 and adds 1.
    // At t = 0.5 both branches give 0.5, so the halves meet.
    if (u < 1) {
        return 0.5 * u * u * ((o + 1) * u - o);
    }
    double w = u - 2;
    return 0.5 * w * w * ((o + 1) * w + o) + 1;
}

// Holds a display name, a factory that wraps the given action, and the reference curve to compare
// against.
struct EaseCase {
    const char* name;
    Maker make;
    Formula f;
};

// A rate of 1 reduces in and out to the identity. Exponential in is 0 at t = 0 and 0.999 at t = 1.
// The period-0 elastic in-out entry is checked against a period of 0.45, the value
// APeriodOfZeroBecomesTheInOutDefaultForGood shows the ease adopting.
const EaseCase kEases[] = {
    {"plain", [](auto* a) { return CCActionEase::create(a); }, [](double t) { return t; }},
    {"in 2", [](auto* a) { return CCEaseIn::create(a, 2); }, [](double t) { return t * t; }},
    {"in 1", [](auto* a) { return CCEaseIn::create(a, 1); }, [](double t) { return t; }},
    {"out 2", [](auto* a) { return CCEaseOut::create(a, 2); },
     [](double t) { return std::sqrt(t); }},
    {"out 1", [](auto* a) { return CCEaseOut::create(a, 1); }, [](double t) { return t; }},
    {"in-out 3", [](auto* a) { return CCEaseInOut::create(a, 3); },
     [](double t) {
         // For rate 3, the first half is 0.5 * (2t)^3 and the second mirrors it; for example, t =
         // 0.25 gives 0.5 * 0.125 = 0.0625.
         double u = 2 * t;
         return u < 1 ? 0.5 * std::pow(u, 3) : 1 - 0.5 * std::pow(2 - u, 3);
     }},
    {"exponential in", [](auto* a) { return CCEaseExponentialIn::create(a); },
     [](double t) { return t == 0 ? 0 : std::pow(2, 10 * (t - 1)) - 0.001; }},
    {"exponential out", [](auto* a) { return CCEaseExponentialOut::create(a); },
     [](double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }},
    {"exponential in-out", [](auto* a) { return CCEaseExponentialInOut::create(a); },
     [](double t) {
         // At t = 1, u = 2 and the value is 0.5 * (2 - 2^-10) = 0.99951171875, so this ease stops
         // just short of 1, as a known point below checks.
         double u = 2 * t;
         return u < 1 ? 0.5 * std::pow(2, 10 * (u - 1)) : 0.5 * (2 - std::pow(2, -10 * (u - 1)));
     }},
    {"sine in", [](auto* a) { return CCEaseSineIn::create(a); },
     [](double t) { return 1 - std::cos(t * kPi / 2); }},
    {"sine out", [](auto* a) { return CCEaseSineOut::create(a); },
     [](double t) { return std::sin(t * kPi / 2); }},
    {"sine in-out", [](auto* a) { return CCEaseSineInOut::create(a); },
     [](double t) { return -0.5 * (std::cos(kPi * t) - 1); }},
    {"elastic in", [](auto* a) { return CCEaseElasticIn::create(a); },
     [](double t) { return elasticIn(t, 0.3); }},
    {"elastic out 0.4", [](auto* a) { return CCEaseElasticOut::create(a, 0.4f); },
     [](double t) { return elasticOut(t, 0.4); }},
    {"elastic in-out", [](auto* a) { return CCEaseElasticInOut::create(a); },
     [](double t) { return elasticInOut(t, 0.3); }},
    {"elastic in-out, period 0", [](auto* a) { return CCEaseElasticInOut::create(a, 0); },
     [](double t) { return elasticInOut(t, 0.45); }},
    {"bounce in", [](auto* a) { return CCEaseBounceIn::create(a); },
     [](double t) { return 1 - bounce(1 - t); }},
    {"bounce out", [](auto* a) { return CCEaseBounceOut::create(a); }, bounce},
    {"bounce in-out", [](auto* a) { return CCEaseBounceInOut::create(a); },
     [](double t) {
         // Each half is a bounce squeezed into half the time: the first mirrors the bounce, and
         // the second adds 0.5.
         return t < 0.5 ? 0.5 * (1 - bounce(1 - 2 * t)) : 0.5 * bounce(2 * t - 1) + 0.5;
     }},
    {"back in", [](auto* a) { return CCEaseBackIn::create(a); },
     [](double t) { return t * t * (2.70158 * t - 1.70158); }},
    {"back out", [](auto* a) { return CCEaseBackOut::create(a); },
     [](double t) {
         // At t = 0.5, u = -0.5 and the value is 0.25 * (1.70158 - 1.35079) + 1, about 1.0877.
         double u = t - 1;
         return u * u * (2.70158 * u + 1.70158) + 1;
     }},
    {"back in-out", [](auto* a) { return CCEaseBackInOut::create(a); }, backInOut},
};

class Eases : public ActionTest {
protected:
    // The progress the inner action receives when the ease is at t.
    float easedAt(const Maker& make, float t)
    {
        // The 1-second duration makes ease progress and probe progress directly comparable, and
        // the null log keeps this probe silent.
        Probe* inner = Probe::create("inner", 1, nullptr);
        CCActionEase* ease = make(inner);
        // Calling startWithTarget and update directly skips the manager's stepping, so t reaches
        // the ease unchanged.
        ease->startWithTarget(node());
        ease->update(t);
        return inner->progress.back();
    }
};

TEST_F(Eases, EveryEaseFollowsItsCurve)
{
    for (const EaseCase& c : kEases) {
        for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.1f, 0.9f}) {
            // The ease passes float progress, while the references use double, which the 2e-6
            // tolerance allows for.
            EXPECT_NEAR(easedAt(c.make, t), c.f(t), 2e-6) << c.name << " at t = " << t;
        }
    }
}

TEST_F(Eases, KnownPointsOfTheCurves)
{
    struct Point {
        const char* name;
        Maker make;
        float t;
        float value;
        double tolerance;
    };
    // A tolerance of 0 demands exact equality, used where the value is exact in float. For
    // example, in-out 2 at 0.25 gives 0.5 * 0.5^2 = 0.125, and at 0.75 its mirror gives 1 - 0.125.
    const Point points[] = {
        {"in 2", [](auto* a) { return CCEaseIn::create(a, 2); }, 0.5f, 0.25f, 0},
        {"in-out 2", [](auto* a) { return CCEaseInOut::create(a, 2); }, 0.25f, 0.125f, 0},
        {"in-out 2", [](auto* a) { return CCEaseInOut::create(a, 2); }, 0.75f, 0.875f, 0},
        {"exponential in", [](auto* a) { return CCEaseExponentialIn::create(a); }, 0, 0, 0},
        {"exponential in", [](auto* a) { return CCEaseExponentialIn::create(a); }, 1, 0.999f, 0},
        {"exponential in-out", [](auto* a) { return CCEaseExponentialInOut::create(a); }, 1,
         0.99951171875f, 0},
        {"exponential in-out", [](auto* a) { return CCEaseExponentialInOut::create(a); }, 1e-6f,
         0.00049f, 1e-5},
        {"bounce out", [](auto* a) { return CCEaseBounceOut::create(a); }, 0.25f, 0.47265625f, 0},
        {"bounce out", [](auto* a) { return CCEaseBounceOut::create(a); }, 0.5f, 0.765625f, 0},
        {"bounce out", [](auto* a) { return CCEaseBounceOut::create(a); }, 1, 1, 0},
        {"bounce in", [](auto* a) { return CCEaseBounceIn::create(a); }, 0.5f, 0.234375f, 0},
        {"back in", [](auto* a) { return CCEaseBackIn::create(a); }, 0.5f, -0.0877f, 1e-4},
        {"back out", [](auto* a) { return CCEaseBackOut::create(a); }, 0.5f, 1.0877f, 1e-4},
        {"elastic out", [](auto* a) { return CCEaseElasticOut::create(a); }, 0.5f, 1.0156f, 1e-4},
        {"elastic in", [](auto* a) { return CCEaseElasticIn::create(a); }, 0, 0, 0},
        {"elastic in", [](auto* a) { return CCEaseElasticIn::create(a); }, 1, 1, 0},
        {"elastic out", [](auto* a) { return CCEaseElasticOut::create(a); }, 0, 0, 0},
        {"elastic in-out", [](auto* a) { return CCEaseElasticInOut::create(a); }, 1, 1, 0},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(testing::Message() << p.name << " at t = " << p.t);
        if (p.tolerance == 0) {
            EXPECT_EQ(easedAt(p.make, p.t), p.value);
        } else {
            EXPECT_NEAR(easedAt(p.make, p.t), p.value, p.tolerance);
        }
    }
}

TEST_F(Eases, ElasticEasesOvershootAtBothEnds)
{
    // Starting from the ends means only a real dip below 0 or a rise above 1 changes these values.
    float lowest = 0;
    float highest = 1;
    for (int i = 1; i < 20; ++i) {
        float t = i / 20.0f;
        // Index 12 is elastic in and index 13 is elastic out with period 0.4. t runs from 0.05 to
        // 0.95, skipping the ends, which the curves pin exactly.
        lowest = std::min(lowest, easedAt(kEases[12].make, t));
        highest = std::max(highest, easedAt(kEases[13].make, t));
    }
    EXPECT_LT(lowest, 0) << "elastic in dips below 0";
    EXPECT_GT(highest, 1) << "elastic out springs past 1";
}

TEST_F(Eases, ReversingSwapsInAndOut)
{
    struct Case {
        const char* name;
        Maker make;
        const std::type_info& reversed;
    };
    // Plain, in, out and every in-out keep their type, while the other named curves swap in for
    // out. The makers come from kEases by index.
    const Case cases[] = {
        {"plain", kEases[0].make, typeid(CCActionEase)},
        {"in", kEases[1].make, typeid(CCEaseIn)},
        {"out", kEases[3].make, typeid(CCEaseOut)},
        {"in-out", kEases[5].make, typeid(CCEaseInOut)},
        {"exponential in", kEases[6].make, typeid(CCEaseExponentialOut)},
        {"exponential out", kEases[7].make, typeid(CCEaseExponentialIn)},
        {"exponential in-out", kEases[8].make, typeid(CCEaseExponentialInOut)},
        {"sine in", kEases[9].make, typeid(CCEaseSineOut)},
        {"sine out", kEases[10].make, typeid(CCEaseSineIn)},
        {"sine in-out", kEases[11].make, typeid(CCEaseSineInOut)},
        {"elastic in", kEases[12].make, typeid(CCEaseElasticOut)},
        {"elastic out", kEases[13].make, typeid(CCEaseElasticIn)},
        {"elastic in-out", kEases[14].make, typeid(CCEaseElasticInOut)},
        {"bounce in", kEases[16].make, typeid(CCEaseBounceOut)},
        {"bounce out", kEases[17].make, typeid(CCEaseBounceIn)},
        {"bounce in-out", kEases[18].make, typeid(CCEaseBounceInOut)},
        {"back in", kEases[19].make, typeid(CCEaseBackOut)},
        {"back out", kEases[20].make, typeid(CCEaseBackIn)},
        {"back in-out", kEases[21].make, typeid(CCEaseBackInOut)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Probe::reverse names its reverse inner~, which the log check below looks for.
        CCActionEase* ease = c.make(Probe::create("inner", 2, &log));
        auto* reversed = dynamic_cast<CCActionEase*>(ease->reverse());
        ASSERT_NE(reversed, nullptr);
        EXPECT_EQ(typeid(*reversed), c.reversed);
        EXPECT_FLOAT_EQ(reversed->getDuration(), 2);
        // The reversed ease wraps the reverse of the inner action.
        reversed->startWithTarget(node());
        EXPECT_EQ(countOf(log, "inner~.start"), 1u);
    }

    // Reversing a rated ease inverts its rate, 2 to 0.5 and back to 2, while an elastic ease keeps
    // its period.
    auto* in = CCEaseIn::create(Probe::create("inner", 1, nullptr), 2);
    auto* once = static_cast<CCEaseIn*>(in->reverse());
    auto* twice = static_cast<CCEaseIn*>(once->reverse());
    EXPECT_FLOAT_EQ(once->getRate(), 0.5f);
    EXPECT_FLOAT_EQ(twice->getRate(), 2);
    auto* elastic = CCEaseElasticOut::create(Probe::create("inner", 1, nullptr), 0.7f);
    EXPECT_FLOAT_EQ(static_cast<CCEaseElastic*>(elastic->reverse())->getPeriod(), 0.7f);
}

TEST_F(Eases, APeriodOfZeroBecomesTheInOutDefaultForGood)
{
    auto* ease = CCEaseElasticInOut::create(Probe::create("inner", 1, nullptr), 0);
    ease->startWithTarget(node());
    // Updates at exactly 0 and 1 return before the period is touched, as in the reference curve.
    ease->update(0);
    ease->update(1);
    EXPECT_EQ(ease->getPeriod(), 0) << "the ends leave it alone";
    // The first update inside the curve replaces the 0 with 0.45000002f, and a copy made
    // afterwards inherits that value.
    ease->update(0.3f);
    EXPECT_EQ(ease->getPeriod(), 0.45000002f);
    auto* copy = static_cast<CCEaseElastic*>(ease->copy()->autorelease());
    EXPECT_EQ(copy->getPeriod(), 0.45000002f);
}

TEST_F(Eases, AnEaseStepsItselfAndOnlyUpdatesItsInnerAction)
{
    Probe* inner = Probe::create("inner", 1, &log);
    CCActionEase* ease = CCEaseIn::create(inner, 2);
    CCNode* n = node();
    run(ease, n);
    for (int i = 0; i < 3; ++i) {
        // The first frame counts as 0, so the ease sees 0, 0.5 and 1, and rate 2 squares these
        // into 0, 0.25 and 1 for the inner probe.
        step(0.5f);
    }
    EXPECT_EQ(log, (Log{"inner.start", "inner.update(0)", "inner.update(0.25)", "inner.update(1)",
                        "inner.stop"}));
    // The ease passes its progress to the inner action only through update and never steps it, so
    // the inner elapsed time stays 0.
    EXPECT_FLOAT_EQ(inner->getElapsed(), 0) << "never stepped";
    EXPECT_EQ(n->retainCount(), 1u);

    log.clear();
    CCActionEase* removed = CCEaseOut::create(Probe::create("other", 1, &log), 2);
    run(removed, n);
    step(0);
    manager->removeAction(removed);
    EXPECT_EQ(countOf(log, "other.stop"), 0u) << "removal stops neither the ease nor its inner";
}

TEST_F(Eases, CopiesWrapACopyOfTheInnerActionWithTheSameShape)
{
    auto* original = CCEaseInOut::create(Probe::create("inner", 1.5f, &log), 4);
    auto* copy = static_cast<CCEaseInOut*>(original->copy()->autorelease());
    // The copy wraps its own Probe copy, named inner', and keeps rate 4 and the inner 1.5-second
    // duration.
    EXPECT_NE(copy->getInnerAction(), original->getInnerAction());
    EXPECT_FLOAT_EQ(copy->getRate(), 4);
    EXPECT_FLOAT_EQ(copy->getDuration(), 1.5f);
    copy->startWithTarget(node());
    EXPECT_EQ(log, (Log{"inner'.start"}));

    // An ease wrapping another ease takes its duration from the wrapped ease. This copy is not
    // autoreleased, so it is released by hand.
    auto* plainCopy = static_cast<CCActionEase*>(CCActionEase::create(original)->copy());
    EXPECT_FLOAT_EQ(plainCopy->getDuration(), 1.5f);
    plainCopy->release();
}

}  // namespace
