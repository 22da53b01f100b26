/*
 * Checks the armature tween function against reference curves computed in double precision. Each
 * entry of the case table pairs a CCTweenType number with a curve built from the small helpers,
 * and one test samples every entry at nine fixed points. Further tests pin a few exact values, the
 * sine in-out result for numbers outside the list, the custom four-point curve and its linear
 * fallback, elastic periods passed as a one-value list, and the separate bounce in-out entry
 * point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "extensions/editor/Armature/utils/CCTweenFunction.h"

using namespace engine::extension;

namespace {

const double kPi = 3.14159265358979323846;

// Reference curves in double precision, written from the shapes they stand for: the out form of
// a curve is its in form mirrored through (0.5, 0.5), the in-out form runs the in form over the
// first half and the out form over the second.
using Curve = std::function<double(double)>;

// Builds the out form. Quad out at t = 0.5 is 1 - 0.5² = 0.75, the same value KnownValues expects.
Curve mirror(Curve in)
{
    return [in](double t) { return 1 - in(1 - t); };
}

// The first half squeezes the in curve into [0, 0.5], and the second half runs the mirrored curve
// on 2 - 2t. Quad in-out at t = 0.75: in(0.5) = 0.25, so the result is 0.5 + (1 - 0.25) / 2 =
// 0.875. At t = 0.5 the else branch gives 0.5 + (1 - in(1)) / 2 = 0.5.
Curve joined(Curve in)
{
    return [in](double t) { return t < 0.5 ? in(2 * t) / 2 : 0.5 + (1 - in(2 - 2 * t)) / 2; };
}

// Four parabolic arcs meet at 1, 2 and 2.5 over 2.75. At t = 0.5 the second arc applies: t becomes
// 0.5 - 0.5455 = -0.0455, and 7.5625 × 0.00207 + 0.75 = 0.765625, the value KnownValues expects.
double bounceOut(double t)
{
    const double n = 7.5625;
    if (t < 1 / 2.75) {
        return n * t * t;
    }
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return n * t * t + 0.984375;
}

// The endpoints return t itself, so the curve lands exactly on 0 and 1. Between them a sine of the
// given period rides under the envelope 2^(10(t - 1)), which shrinks toward t = 0.
double elasticIn(double t, double period)
{
    if (t == 0 || t == 1) {
        return t;
    }
    const double u = t - 1;
    return -std::pow(2, 10 * u) * std::sin((u - period / 4) * 2 * kPi / period);
}

double elasticOut(double t, double period)
{
    if (t == 0 || t == 1) {
        return t;
    }
    return std::pow(2, -10 * t) * std::sin((t - period / 4) * 2 * kPi / period) + 1;
}

// e runs from -1 to 1 over the whole range. The left half uses the in envelope and the right half
// the out envelope, each scaled by a half, and the second one is lifted by 1.
double elasticInOut(double t, double period)
{
    if (t == 0 || t == 1) {
        return t;
    }
    const double e = 2 * t - 1;
    const double wave = std::sin((e - period / 4) * 2 * kPi / period);
    return e < 0 ? -0.5 * std::pow(2, 10 * e) * wave : 0.5 * std::pow(2, -10 * e) * wave + 1;
}

// Dips below zero before rising. With s = 1.70158 the value is negative for t < s / (s + 1), which
// is about 0.63.
double backIn(double t, double s)
{
    return t * t * ((s + 1) * t - s);
}

double sineInOut(double t)
{
    return (1 - std::cos(kPi * t)) / 2;
}

double power(double t, int n)
{
    return std::pow(t, n);
}

// type is cast to CCTweenType when tweenTo is called. name only labels failure messages.
struct TweenCase {
    int type;
    const char* name;
    Curve curve;
};

const Curve kQuadIn = [](double t) { return power(t, 2); };
const Curve kCubicIn = [](double t) { return power(t, 3); };
const Curve kQuartIn = [](double t) { return power(t, 4); };
const Curve kQuintIn = [](double t) { return power(t, 5); };
const Curve kCircIn = [](double t) { return 1 - std::sqrt(1 - t * t); };
const Curve kBackIn = [](double t) { return backIn(t, 1.70158); };

// The entries are ordered by type number. Each reference is the shape that number is expected to
// follow.
const std::vector<TweenCase> kCases = {
    {0, "linear", [](double t) { return t; }},
    {1, "sine in", [](double t) { return 1 - std::cos(t * kPi / 2); }},
    {2, "sine out", [](double t) { return std::sin(t * kPi / 2); }},
    {3, "sine in-out", sineInOut},
    {4, "quadratic in", kQuadIn},
    {5, "quadratic out", mirror(kQuadIn)},
    {6, "quadratic in-out", joined(kQuadIn)},
    {7, "cubic in", kCubicIn},
    {8, "cubic out", mirror(kCubicIn)},
    {9, "cubic in-out", joined(kCubicIn)},
    {10, "quartic in", kQuartIn},
    {11, "quartic out", mirror(kQuartIn)},
    {12, "quartic in-out", joined(kQuartIn)},
    {13, "quintic in", kQuintIn},
    {14, "quintic out", mirror(kQuintIn)},
    {15, "quintic in-out", joined(kQuintIn)},
    {16, "exponential in", [](double t) { return t == 0 ? 0 : std::pow(2, 10 * (t - 1)) - 0.001; }},
    {17, "exponential out", [](double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }},
    {18, "exponential in-out",
     [](double t) {
         // At t = 0.5 the second branch gives (2 - 2^0) / 2 = 0.5, which meets the first half.
         return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, 10 - 20 * t)) / 2;
     }},
    {19, "circular in", kCircIn},
    {20, "circular out", mirror(kCircIn)},
    {21, "circular in-out", joined(kCircIn)},
    {22, "elastic in", [](double t) { return elasticIn(t, 0.3); }},
    {23, "elastic out", [](double t) { return elasticOut(t, 0.3); }},
    {24, "elastic in-out", [](double t) { return elasticInOut(t, 0.3); }},
    {25, "back in", kBackIn},
    {26, "back out", mirror(kBackIn)},
    {27, "back in-out",
     [](double t) {
         // The in-out back curve overshoots by 1.70158 × 1.525 rather than 1.70158, so it cannot
         // reuse joined(kBackIn).
         const double s = 1.70158 * 1.525;
         return t < 0.5 ? backIn(2 * t, s) / 2 : 1 - backIn(2 - 2 * t, s) / 2;
     }},
    {28, "bounce in", [](double t) { return 1 - bounceOut(1 - t); }},
    {29, "bounce out", bounceOut},
    {30, "bounce in-out",
     [](double t) {
         // At t = 0.5 the second branch gives bounceOut(0) / 2 + 0.5 = 0.5, which meets the first
         // half.
         return t < 0.5 ? (1 - bounceOut(1 - 2 * t)) / 2 : bounceOut(2 * t - 1) / 2 + 0.5;
     }},
};

// The samples are floats, the same values tweenTo receives. The reference curves see those float
// values widened to double, so any gap comes from tweenTo's arithmetic and not from rounding the
// input.
const float kPoints[] = {0.0f, 0.1f, 0.25f, 0.4f, 0.5f, 0.6f, 0.75f, 0.9f, 1.0f};

TEST(TweenFunction, EveryTypeFollowsItsCurve)
{
    for (const TweenCase& c : kCases) {
        for (float t : kPoints) {
            EXPECT_NEAR(CCTweenFunction::tweenTo(t, static_cast<CCTweenType>(c.type)), c.curve(t),
                        5e-6)
                << c.name << " (" << c.type << ") at t = " << t;
        }
    }
}

TEST(TweenFunction, KnownValues)
{
    // Exact equality holds because both results are exactly representable: 1 - 0.5⁴ = 0.9375 and 1
    // - 0.5² = 0.75.
    EXPECT_EQ(CCTweenFunction::tweenTo(0.5f, TWEEN_QUART_OUT), 0.9375f);
    EXPECT_EQ(CCTweenFunction::tweenTo(0.5f, TWEEN_QUAD_OUT), 0.75f);
    EXPECT_EQ(CCTweenFunction::tweenTo(0, TWEEN_EXPO_IN), 0.0f);
    // The exponential in reference subtracts 0.001, so t = 1 is expected to give 2⁰ - 0.001 =
    // 0.999, not 1. At t = 0 that curve is pinned to 0.
    EXPECT_EQ(CCTweenFunction::tweenTo(1, TWEEN_EXPO_IN), 0.999f);
    EXPECT_EQ(CCTweenFunction::tweenTo(1, TWEEN_EXPO_OUT), 1.0f);
    EXPECT_EQ(CCTweenFunction::tweenTo(0.5f, TWEEN_BOUNCE_OUT), 0.765625f);
}

TEST(TweenFunction, NumbersOutsideTheListEaseAsSineInOut)
{
    // The list includes TWEEN_EASING_MAX itself and a negative number alongside numbers past 30.
    // Each must equal the sine in-out result exactly, not just within a tolerance.
    for (int type : {31, -7, 100, static_cast<int>(TWEEN_EASING_MAX)}) {
        for (float t : kPoints) {
            EXPECT_EQ(CCTweenFunction::tweenTo(t, static_cast<CCTweenType>(type)),
                      CCTweenFunction::tweenTo(t, TWEEN_SINE_IN_OUT))
                << "type " << type << " at t = " << t;
        }
    }
}

TEST(TweenFunction, TheCustomCurveTakesTheYOfFourControlPoints)
{
    // Control points (0, 0), (0.2, 1), (0.8, 1), (1, 1), stored as x, y pairs.
    const float points[] = {0, 0, 0.2f, 1, 0.8f, 1, 1, 1};
    for (float t : kPoints) {
        const double rest = 1 - t;
        // This is a cubic Bezier on the y values 0, 1, 1 and 1 only, and the x values play no part
        // in it. At t = 0.5 it gives 0.375 + 0.375 + 0.125 = 0.875.
        const double expected = 3 * rest * rest * t + 3 * rest * t * t + t * t * t;
        EXPECT_NEAR(CCTweenFunction::tweenTo(t, TWEEN_CUSTOM_EASING, points, 8), expected, 2e-6)
            << "at t = " << t;
    }
}

TEST(TweenFunction, ACustomCurveWithoutAllItsValuesRunsLinearly)
{
    // Four values are half of the eight the curve needs. Like passing no list at all, they leave
    // the output equal to t.
    const float four[] = {0, 1, 1, 1};
    for (float t : kPoints) {
        EXPECT_EQ(CCTweenFunction::tweenTo(t, TWEEN_CUSTOM_EASING), t);
        EXPECT_EQ(CCTweenFunction::tweenTo(t, TWEEN_CUSTOM_EASING, four, 4), t);
    }
}

TEST(TweenFunction, ElasticPeriods)
{
    // Each list holds a single value, passed with count 1, which tweenTo takes as the elastic
    // period.
    const float zero[] = {0};
    const float half[] = {0.5f};
    for (float t : kPoints) {
        SCOPED_TRACE(testing::Message() << "at t = " << t);
        EXPECT_NEAR(CCTweenFunction::tweenTo(t, TWEEN_ELASTIC_IN, half, 1), elasticIn(t, 0.5),
                    5e-6);
        EXPECT_NEAR(CCTweenFunction::tweenTo(t, TWEEN_ELASTIC_OUT, half, 1), elasticOut(t, 0.5),
                    5e-6);
        EXPECT_NEAR(CCTweenFunction::tweenTo(t, TWEEN_ELASTIC_IN_OUT, half, 1),
                    elasticInOut(t, 0.5), 5e-6);
        // A period of 0 would divide by zero: in and out take the default, in-out its own 0.45.
        EXPECT_NEAR(CCTweenFunction::tweenTo(t, TWEEN_ELASTIC_IN, zero, 1), elasticIn(t, 0.3),
                    5e-6);
        EXPECT_NEAR(CCTweenFunction::tweenTo(t, TWEEN_ELASTIC_OUT, zero, 1), elasticOut(t, 0.3),
                    5e-6);
        EXPECT_NEAR(CCTweenFunction::tweenTo(t, TWEEN_ELASTIC_IN_OUT, zero, 1),
                    elasticInOut(t, 0.45), 5e-6);
        // Checks directly that the zero-period case gives a finite number, independent of the
        // tolerance used above.
        EXPECT_TRUE(std::isfinite(CCTweenFunction::tweenTo(t, TWEEN_ELASTIC_OUT, zero, 1)));
        // A list without values leaves the default too.
        EXPECT_NEAR(CCTweenFunction::tweenTo(t, TWEEN_ELASTIC_IN, half, 0), elasticIn(t, 0.3),
                    5e-6);
    }
}

// bounceEaseInOut can be called on its own, and its result must match the table entry exactly.
TEST(TweenFunction, BounceInOutIsCallableOnItsOwn)
{
    for (float t : kPoints) {
        EXPECT_EQ(CCTweenFunction::bounceEaseInOut(t),
                  CCTweenFunction::tweenTo(t, TWEEN_BOUNCE_IN_OUT));
    }
}

}  // namespace
