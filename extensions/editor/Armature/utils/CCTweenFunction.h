#ifndef EXTENSIONS_EDITOR_ARMATURE_UTILS_CCTWEENFUNCTION_H
#define EXTENSIONS_EDITOR_ARMATURE_UTILS_CCTWEENFUNCTION_H

namespace engine {
namespace extension {

// The easing kinds that key frames, movements and layout timelines name by number. Data files
// may carry any number; those outside the list ease as sine in-out.
enum CCTweenType : int {
    TWEEN_CUSTOM_EASING = -1,
    TWEEN_LINEAR = 0,
    TWEEN_SINE_IN = 1,
    TWEEN_SINE_OUT = 2,
    TWEEN_SINE_IN_OUT = 3,
    TWEEN_QUAD_IN = 4,
    TWEEN_QUAD_OUT = 5,
    TWEEN_QUAD_IN_OUT = 6,
    TWEEN_CUBIC_IN = 7,
    TWEEN_CUBIC_OUT = 8,
    TWEEN_CUBIC_IN_OUT = 9,
    TWEEN_QUART_IN = 10,
    TWEEN_QUART_OUT = 11,
    TWEEN_QUART_IN_OUT = 12,
    TWEEN_QUINT_IN = 13,
    TWEEN_QUINT_OUT = 14,
    TWEEN_QUINT_IN_OUT = 15,
    TWEEN_EXPO_IN = 16,
    TWEEN_EXPO_OUT = 17,
    TWEEN_EXPO_IN_OUT = 18,
    TWEEN_CIRC_IN = 19,
    TWEEN_CIRC_OUT = 20,
    TWEEN_CIRC_IN_OUT = 21,
    TWEEN_ELASTIC_IN = 22,
    TWEEN_ELASTIC_OUT = 23,
    TWEEN_ELASTIC_IN_OUT = 24,
    TWEEN_BACK_IN = 25,
    TWEEN_BACK_OUT = 26,
    TWEEN_BACK_IN_OUT = 27,
    TWEEN_BOUNCE_IN = 28,
    TWEEN_BOUNCE_OUT = 29,
    TWEEN_BOUNCE_IN_OUT = 30,
    // Never eased: a movement's own easing applies, and as a frame easing no tween step runs.
    TWEEN_EASING_MAX = 10000,
};

class CCTweenFunction {
public:
    // The eased value of the progress `time`. The custom curve takes the y values of its four
    // control points from params[1], [3], [5] and [7] and runs linearly without all eight; the
    // elastic eases take their period from params[0].
    static float tweenTo(float time, CCTweenType type, const float* params, int paramCount);
    static float tweenTo(float time, CCTweenType type) { return tweenTo(time, type, nullptr, 0); }

    static float bounceEaseInOut(float time);
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_ARMATURE_UTILS_CCTWEENFUNCTION_H
