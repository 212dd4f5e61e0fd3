/*
 * Stores keyframes and evaluates them as a smooth curve through their values and slopes. The
 * constructor and AddKey keep the keys sorted by time, which the binary searches in AddKey and
 * Evaluate rely on. Evaluate first maps a time outside the keys back into their range by the wrap
 * mode, then blends the two keys around it; the factory functions only choose keys and tangents
 * for it.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

// The stable sort keeps keys of equal time in their given order, and all of them stay. Such a pair
// makes a jump: from its time on, the later one's value counts.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys))
{
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value)
{
    return AnimationCurve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    // Equal times would divide by zero below, so one key with the start value is returned and the
    // end value is ignored.
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    // Both tangents facing the segment equal the slope, which makes the blend a straight line:
    // from (0, 0) to (2, 1) the slope is 0.5 and time 1 gives 0.5.
    return AnimationCurve({Keyframe(timeStart, valueStart, 0, slope), Keyframe(timeEnd, valueEnd, slope, 0)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    // Zero tangents make the curve leave and arrive flat: from 0 to 1, a quarter of the way gives
    // about 0.156.
    return AnimationCurve({Keyframe(timeStart, valueStart, 0, 0), Keyframe(timeEnd, valueEnd, 0, 0)});
}

// A key at exactly the same time is replaced; otherwise the insertion moves the indices of later
// keys up by one.
int AnimationCurve::AddKey(const Keyframe& key)
{
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) {
        *it = key;
    } else {
        it = keys_.insert(it, key);
    }
    return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::RemoveKey(int index)
{
    if (index >= 0 && index < static_cast<int>(keys_.size())) keys_.erase(keys_.begin() + index);
}

namespace {
float Wrap(float t, float start, float duration, CurveWrap mode)
{
    switch (mode) {
    case CurveWrap::Loop: return start + Mathf::Repeat(t - start, duration);
    case CurveWrap::PingPong: return start + Mathf::PingPong(t - start, duration);
    case CurveWrap::Clamp: break;
    }
    return t;
}
} // namespace

float AnimationCurve::Evaluate(float time) const
{
    if (keys_.empty()) return 0.0f;
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    if (keys_.size() == 1) return first.value;
    const float duration = last.time - first.time;
    if (time < first.time) {
        if (preWrap == CurveWrap::Clamp || duration <= 0) return first.value;
        time = Wrap(time, first.time, duration, preWrap);
    } else if (time > last.time) {
        if (postWrap == CurveWrap::Clamp || duration <= 0) return last.value;
        time = Wrap(time, first.time, duration, postWrap);
    }
    // The segment whose end is the first key after time.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    if (it == keys_.begin()) return first.value;
    // Reached when time is exactly on the last key, as no key lies after it.
    if (it == keys_.end()) return last.value;
    const Keyframe& k0 = *(it - 1);
    const Keyframe& k1 = *it;
    const float dt = k1.time - k0.time;
    if (dt <= 0) return k1.value;
    // A tangent that is not finite marks a step: the earlier value holds until the next key's
    // time.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

} // namespace engine
