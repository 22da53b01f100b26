/*
 * Maps a progress value, normally 0 to 1, to an eased value for each CCTweenType. tweenTo switches
 * on the type and either computes the curve inline or hands it to a helper here. The in-out
 * helpers double time, ease the first half and mirror the second half. The custom and elastic
 * curves read optional params, falling back to linear time or a default period when they are
 * missing.
 */
#include "extensions/editor/Armature/utils/CCTweenFunction.h"

#include <cmath>

namespace engine {
namespace extension {

namespace {

const float kPi = 3.1415927f;
const float kHalfPi = kPi / 2;
const float kTwoPi = kPi * 2;
const float kDefaultPeriod = 0.3f;
const float kInOutPeriodForZero = 0.45f;
const int kCustomCurveParams = 8;

// Four falling arcs landing at 1; the thresholds compared in double precision.
float bounce(float time)
{
    // Each branch is a parabola with coefficient 7.5625, which is 2.75 squared. The first branch
    // therefore reaches exactly 1 at time 1/2.75.
    if (time < 1 / 2.75) {
        return 7.5625f * time * time;
    }
    if (time < 2 / 2.75) {
        time -= 1.5f / 2.75f;
        return 7.5625f * time * time + 0.75f;
    }
    if (time < 2.5 / 2.75) {
        time -= 2.25f / 2.75f;
        return 7.5625f * time * time + 0.9375f;
    }
    // At time 1: 1 - 2.625/2.75 = 0.125/2.75, and 7.5625 times its square is 0.015625. Adding
    // 0.984375 gives exactly 1.
    time -= 2.625f / 2.75f;
    return 7.5625f * time * time + 0.984375f;
}

float sineInOut(float time)
{
    return -0.5f * (cosf(kPi * time) - 1);
}

float customCurve(float time, const float* params, int paramCount)
{
    if (params == nullptr || paramCount < kCustomCurveParams) {
        return time;
    }
    // This is a cubic Bezier in Bernstein form over y values only, and the four weights always sum
    // to 1. At time 0.5, each end point weighs 0.125 and each inner point 0.375.
    const float rest = 1 - time;
    return rest * rest * rest * params[1] + 3 * rest * rest * time * params[3] +
           3 * rest * time * time * params[5] + time * time * time * params[7];
}

// A period of 0 would divide by zero; the in and out eases then spring with the default.
float elasticPeriod(const float* params, int paramCount)
{
    if (params == nullptr || paramCount < 1 || params[0] == 0) {
        return kDefaultPeriod;
    }
    return params[0];
}

float elasticInOutPeriod(const float* params, int paramCount)
{
    // Only an explicit 0 selects this fallback; missing params take the shared default through
    // elasticPeriod.
    if (params != nullptr && paramCount >= 1 && params[0] == 0) {
        return kInOutPeriodForZero;
    }
    return elasticPeriod(params, paramCount);
}

float elasticWave(float time, float period)
{
    // The phase is shifted by a quarter period, so at time 0 the wave is sin(-pi/2) = -1.
    return sinf((time - period / 4) * kTwoPi / period);
}

float elasticIn(float time, float period)
{
    if (time == 0 || time == 1) {
        return time;
    }
    const float u = time - 1;
    return -powf(2, 10 * u) * elasticWave(u, period);
}

float elasticOut(float time, float period)
{
    if (time == 0 || time == 1) {
        return time;
    }
    return powf(2, -10 * time) * elasticWave(time, period) + 1;
}

float elasticInOut(float time, float period)
{
    if (time == 0 || time == 1) {
        return time;
    }
    // e runs from -1 to 1. The first half is elasticIn's expression halved. The second half starts
    // at 0.5 when e is 0, because the wave there is -1, and settles toward 1.
    const float e = time * 2 - 1;
    if (e < 0) {
        return -0.5f * powf(2, 10 * e) * elasticWave(e, period);
    }
    return powf(2, -10 * e) * elasticWave(e, period) * 0.5f + 1;
}

float polynomialInOut(float time, int degree)
{
    const float d = time * 2;
    if (d < 1) {
        return powf(d, degree) / 2;
    }
    const float e = d - 2;
    // Odd degrees climb back from -2 to 0, even ones fall from 2 to 0.
    return degree % 2 == 1 ? (powf(e, degree) + 2) / 2 : -(powf(e, degree) - 2) / 2;
}

float quadraticInOut(float time)
{
    const float d = time * 2;
    if (d < 1) {
        return d * d / 2;
    }
    const float e = d - 1;
    // Here e = d - 1 lies in 0..1. At time 0.75, e is 0.5, and -0.5 * (0.5 * -1.5 - 1) = 0.875.
    return -0.5f * (e * (e - 2) - 1);
}

float exponentialInOut(float time)
{
    const float d = time * 2;
    if (d < 1) {
        return 0.5f * powf(2, 10 * (d - 1));
    }
    return 0.5f * (2 - powf(2, -10 * (d - 1)));
}

float circularInOut(float time)
{
    const float d = time * 2;
    if (d < 1) {
        return -0.5f * (sqrtf(1 - d * d) - 1);
    }
    const float e = d - 2;
    return 0.5f * (sqrtf(1 - e * e) + 1);
}

float backInOut(float time)
{
    const float d = time * 2;
    if (d < 1) {
        // The cubic is 0 at d = 0. At d = 1 it is 3.5949094 - 2.5949094 = 1, halved to 0.5, where
        // the second branch takes over.
        return d * d * (3.5949094f * d - 2.5949094f) / 2;
    }
    const float e = d - 2;
    return e * e * (3.5949094f * e + 2.5949094f) / 2 + 1;
}

}  // namespace

float CCTweenFunction::tweenTo(float time, CCTweenType type, const float* params, int paramCount)
{
    const float u = time - 1;
    switch (type) {
        case TWEEN_CUSTOM_EASING:
            return customCurve(time, params, paramCount);
        case TWEEN_LINEAR:
            return time;
        case TWEEN_SINE_IN:
            return 1 - cosf(time * kHalfPi);
        case TWEEN_SINE_OUT:
            return sinf(time * kHalfPi);
        case TWEEN_QUAD_IN:
            return time * time;
        case TWEEN_QUAD_OUT:
            return -time * (time - 2);
        case TWEEN_QUAD_IN_OUT:
            return quadraticInOut(time);
        case TWEEN_CUBIC_IN:
            return powf(time, 3);
        case TWEEN_CUBIC_OUT:
            return powf(u, 3) + 1;
        case TWEEN_CUBIC_IN_OUT:
            return polynomialInOut(time, 3);
        case TWEEN_QUART_IN:
            return powf(time, 4);
        case TWEEN_QUART_OUT:
            return 1 - powf(u, 4);
        case TWEEN_QUART_IN_OUT:
            return polynomialInOut(time, 4);
        case TWEEN_QUINT_IN:
            return powf(time, 5);
        case TWEEN_QUINT_OUT:
            return powf(u, 5) + 1;
        case TWEEN_QUINT_IN_OUT:
            return polynomialInOut(time, 5);
        case TWEEN_EXPO_IN:
            // 2^(10*(0-1)) is 2^-10, about 0.000977, not 0. Zero is therefore pinned, and
            // subtracting 0.001 brings the rest of the curve near that start.
            return time == 0 ? 0 : powf(2, 10 * u) - 0.001f;
        case TWEEN_EXPO_OUT:
            // At time 1 the formula leaves 1 - 2^-10, so the end is pinned to exactly 1.
            return time == 1 ? 1 : 1 - powf(2, -10 * time);
        case TWEEN_EXPO_IN_OUT:
            return exponentialInOut(time);
        case TWEEN_CIRC_IN:
            return -(sqrtf(1 - time * time) - 1);
        case TWEEN_CIRC_OUT:
            return sqrtf(1 - u * u);
        case TWEEN_CIRC_IN_OUT:
            return circularInOut(time);
        case TWEEN_ELASTIC_IN:
            return elasticIn(time, elasticPeriod(params, paramCount));
        case TWEEN_ELASTIC_OUT:
            return elasticOut(time, elasticPeriod(params, paramCount));
        case TWEEN_ELASTIC_IN_OUT:
            return elasticInOut(time, elasticInOutPeriod(params, paramCount));
        case TWEEN_BACK_IN:
            return time * time * (2.70158f * time - 1.70158f);
        case TWEEN_BACK_OUT:
            return u * u * (2.70158f * u + 1.70158f) + 1;
        case TWEEN_BACK_IN_OUT:
            return backInOut(time);
        case TWEEN_BOUNCE_IN:
            // Bounce run backwards: time 0 evaluates bounce(1) = 1, which gives 0.
            return 1 - bounce(1 - time);
        case TWEEN_BOUNCE_OUT:
            return bounce(time);
        case TWEEN_BOUNCE_IN_OUT:
            return bounceEaseInOut(time);
        case TWEEN_SINE_IN_OUT:
        default:
            return sineInOut(time);
    }
}

float CCTweenFunction::bounceEaseInOut(float time)
{
    // Each half runs the whole bounce at double speed and half height. At time 0.75, bounce(0.5) =
    // 0.765625, so the result is 0.8828125.
    if (time < 0.5f) {
        return (1 - bounce(1 - time * 2)) * 0.5f;
    }
    return bounce(time * 2 - 1) * 0.5f + 0.5f;
}

}  // namespace extension
}  // namespace engine
