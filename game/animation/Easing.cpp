/*
 * Picks one of twelve easing curves by direction and family, or the linear one, and holds their
 * formulas. The In and InOut bounce curves do no arithmetic of their own on the arcs: they mirror
 * or squeeze OutBounce, so a change there alters all three. Nothing here keeps state. The back and
 * elastic curves leave the range 0..1 on the way, so a caller must accept values beyond both ends.
 */
#include "game/animation/Easing.h"

#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float c1 = 1.70158f;
// About 2.5949, the stronger overshoot that InOutBack uses where the one-sided curves use c1.
constexpr float c2 = c1 * 1.525f;
constexpr float c3 = c1 + 1.0f;
// Sets the elastic wave length: the argument runs over 10x, so a full wave takes 3 / 10 = 0.3 of
// the pass. With c5 and 20x it takes 4.5 / 20 = 0.225.
constexpr float c4 = (2.0f * kPi) / 3.0f;
constexpr float c5 = (2.0f * kPi) / 4.5f;
constexpr float n1 = 7.5625f;
constexpr float d1 = 2.75f;

// The float maths of the authored curves: the argument in float, the function
// in double, the result rounded to float.
float Sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
float Cos(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
float Pow(float a, float b) { return static_cast<float>(std::pow(static_cast<double>(a), static_cast<double>(b))); }

} // namespace

float Easing::Default(float number) { return number; }

std::function<float(float)> Easing::GetEasingMethod(Ease ease, With Easingtype)
{
    using Fn = float (*)(float);
    // Stays chosen when either switch finds no match, so the returned function is never empty.
    Fn chosen = &Easing::Default;
    switch (ease) {
    case Ease::In:
        switch (Easingtype) {
        case With::Sine: chosen = &EasingIn::InSine; break;
        case With::Back: chosen = &EasingIn::InBack; break;
        case With::Elastic: chosen = &EasingIn::InElastic; break;
        case With::Bounce: chosen = &EasingIn::InBounce; break;
        }
        break;
    case Ease::Out:
        switch (Easingtype) {
        case With::Sine: chosen = &EasingOut::OutSine; break;
        case With::Back: chosen = &EasingOut::OutBack; break;
        case With::Elastic: chosen = &EasingOut::OutElastic; break;
        case With::Bounce: chosen = &EasingOut::OutBounce; break;
        }
        break;
    case Ease::InOut:
        switch (Easingtype) {
        case With::Sine: chosen = &EasingInOut::InOutSine; break;
        case With::Back: chosen = &EasingInOut::InOutBack; break;
        case With::Elastic: chosen = &EasingInOut::InOutElastic; break;
        case With::Bounce: chosen = &EasingInOut::InOutBounce; break;
        }
        break;
    }
    return std::function<float(float)>(chosen);
}

// ---- In ----------------------------------------------------------------------

float EasingIn::InSine(float x) { return 1.0f - Cos(x * kPi / 2.0f); }

float EasingIn::InBack(float x) { return c3 * x * x * x - c1 * x * x; }

float EasingIn::InElastic(float x)
{
    // Without this check the formula gives about -0.0005 at 0, and the object would start slightly
    // off its place.
    if (x == 0.0f) return 0.0f;
    if (x == 1.0f) return 1.0f;
    return -Pow(2.0f, 10.0f * x - 10.0f) * Sin((x * 10.0f - 10.75f) * c4);
}

float EasingIn::InBounce(float x) { return 1.0f - EasingOut::OutBounce(1.0f - x); }

// ---- Out ---------------------------------------------------------------------

float EasingOut::OutSine(float x) { return Sin(x * kPi / 2.0f); }

float EasingOut::OutBack(float x) { return 1.0f + c3 * Pow(x - 1.0f, 3.0f) + c1 * Pow(x - 1.0f, 2.0f); }

float EasingOut::OutElastic(float x)
{
    if (x == 0.0f) return 0.0f;
    // The formula alone ends at about 1.0005, so the end is pinned.
    if (x == 1.0f) return 1.0f;
    return Pow(2.0f, -10.0f * x) * Sin((x * 10.0f - 0.75f) * c4) + 1.0f;
}

float EasingOut::OutBounce(float x)
{
    // The third bound is compared in double precision, as the curve was authored.
    if (x < 1.0f / d1) return n1 * x * x;
    if (x < 2.0f / d1) {
        // Measures x from the middle of this arc, then adds the arc's lowest height. For x = 0.5
        // the offset is about -0.0455, which gives 0.015625 + 0.75 = 0.765625.
        x -= 1.5f / d1;
        return n1 * x * x + 0.75f;
    }
    if (static_cast<double>(x) < 2.5 / 2.75) {
        x -= 2.25f / d1;
        return n1 * x * x + 0.9375f;
    }
    x -= 2.625f / d1;
    return n1 * x * x + 0.984375f;
}

// ---- InOut -------------------------------------------------------------------

float EasingInOut::InOutSine(float x) { return -(Cos(kPi * x) - 1.0f) / 2.0f; }

float EasingInOut::InOutBack(float x)
{
    // The first half dips below zero: x = 0.25 gives 0.25 * (1.797 - 2.595) / 2, about -0.1.
    if (x < 0.5f) return Pow(2.0f * x, 2.0f) * ((c2 + 1.0f) * 2.0f * x - c2) / 2.0f;
    return (Pow(2.0f * x - 2.0f, 2.0f) * ((c2 + 1.0f) * (x * 2.0f - 2.0f) + c2) + 2.0f) / 2.0f;
}

float EasingInOut::InOutElastic(float x)
{
    if (x == 0.0f) return 0.0f;
    if (x == 1.0f) return 1.0f;
    if (x < 0.5f) return -(Pow(2.0f, 20.0f * x - 10.0f) * Sin((20.0f * x - 11.125f) * c5)) / 2.0f;
    return Pow(2.0f, -20.0f * x + 10.0f) * Sin((20.0f * x - 11.125f) * c5) / 2.0f + 1.0f;
}

float EasingInOut::InOutBounce(float x)
{
    // Each half runs OutBounce over its full range, and both meet at 0.5. For x = 0.25 this is (1
    // - 0.765625) / 2, about 0.117.
    if (x < 0.5f) return (1.0f - EasingOut::OutBounce(1.0f - 2.0f * x)) / 2.0f;
    return (1.0f + EasingOut::OutBounce(2.0f * x - 1.0f)) / 2.0f;
}
