#pragma once
// Easing functions: map the linear progress of a pass (0..1) to the eased
// progress. Computed in single precision, with the platform's double-precision
// sin, cos and pow rounded back to float, so the curves match the authored feel
// to the last bit; every function is exactly 0 at 0 and 1 at 1.

#include <functional>

#include "game/animation/Animate.h"

class Easing {
public:
    static float Default(float number);  // linear
    // Any value outside the enumerations selects Default.
    static std::function<float(float)> GetEasingMethod(Ease ease, With Easingtype);
};

class EasingIn {
public:
    static float InSine(float x);
    static float InBack(float x);
    static float InElastic(float x);
    static float InBounce(float x);
};

class EasingOut {
public:
    static float OutSine(float x);
    static float OutBack(float x);
    static float OutElastic(float x);
    static float OutBounce(float x);
};

class EasingInOut {
public:
    static float InOutSine(float x);
    static float InOutBack(float x);
    static float InOutElastic(float x);
    static float InOutBounce(float x);
};
