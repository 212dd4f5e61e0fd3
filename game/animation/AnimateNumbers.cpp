/*
 * Collects the settings of an animated number, vector or colour and passes them to
 * AnimationCoroutine, which makes the routine. The template holds the chainable setters and the
 * fields they fill, and each concrete class adds a Run that hands those fields over in one call.
 * Setters called before Run therefore decide what is played, while ResetToStart and
 * ProcessingAction need no Run at all.
 */
#include "game/animation/AnimateNumbers.h"

#include "game/animation/AnimationCoroutine.h"
#include "game/animation/Easing.h"

using engine::Color;
using engine::Vector3;

namespace {
// None of the three overloads clamps p, so an easing that overshoots carries through: 0 to 10 at p
// 1.2 gives 12.
float LerpOf(float a, float b, float p) { return a + (b - a) * p; }
Vector3 LerpOf(Vector3 a, Vector3 b, float p) { return Vector3::LerpUnclamped(a, b, p); }
Color LerpOf(Color a, Color b, float p) { return Color::LerpUnclamped(a, b, p); }
} // namespace

// thisClass holds this object's own address and the setters below return through it, so keep using
// the object in place: an implicit copy would carry the address of its source.
template <typename T>
AnimateNumbers<T>::AnimateNumbers(std::function<void(T)> setter, T FromValue, T ToValue, float inTime)
    : InTime(inTime), myAction(std::move(setter)), from(FromValue), initialFrom(FromValue), to(ToValue), thisClass(this)
{
    EasingMethod = &Easing::Default;
}

template <typename T>
AnimateNumbers<T>& AnimateNumbers<T>::withUnscaledDeltaTime(bool value)
{
    useUnscaledDeltaTime = value;
    return *thisClass;
}

template <typename T>
AnimateNumbers<T>& AnimateNumbers<T>::AddDebugGO(engine::GameObject* go)
{
    debugGO = go;
    return *thisClass;
}

template <typename T>
AnimateNumbers<T>& AnimateNumbers<T>::RunIfInTo(bool value)
{
    RunAgainIfToValue = value;
    return *thisClass;
}

// The enum type is written ::Ease because inside the class the plain name means these member
// functions.
template <typename T>
AnimateNumbers<T>& AnimateNumbers<T>::Ease(::Ease ease, With with)
{
    EasingMethod = Easing::GetEasingMethod(ease, with);
    return *thisClass;
}

template <typename T>
AnimateNumbers<T>& AnimateNumbers<T>::Ease(const engine::AnimationCurve& curve)
{
    EasingMethod = [curve](float x) { return curve.Evaluate(x); };
    return *thisClass;
}

// An empty function is accepted here; ResetToStart then uses the progress unchanged.
template <typename T>
AnimateNumbers<T>& AnimateNumbers<T>::Ease(std::function<float(float)> curve)
{
    EasingMethod = std::move(curve);
    return *thisClass;
}

template <typename T>
AnimateNumbers<T>& AnimateNumbers<T>::AddEveryFrameAction(std::function<void(float)> action)
{
    EveryFrameAction = std::move(action);
    return *thisClass;
}

template <typename T>
AnimateNumbers<T>& AnimateNumbers<T>::AddEndAction(std::function<void()> action)
{
    EndAction = std::move(action);
    return *thisClass;
}

template <typename T>
AnimateNumbers<T>& AnimateNumbers<T>::AddStartAction(std::function<void()> action)
{
    StartAction = std::move(action);
    return *thisClass;
}

template <typename T>
AnimateNumbers<T>& AnimateNumbers<T>::Looping(LoopType type, int numberOfLoops)
{
    loopType = type;
    loopCount = numberOfLoops;
    return *thisClass;
}

// Overwrites initialFrom too, so a separate start given to ValueProcessing is lost unless
// ValueProcessing is called after this.
template <typename T>
AnimateNumbers<T>& AnimateNumbers<T>::From(T value)
{
    from = value;
    initialFrom = value;
    return *thisClass;
}

template <typename T>
AnimateNumbers<T>& AnimateNumbers<T>::To(T value)
{
    to = value;
    return *thisClass;
}

// Writes the value for progress zero, which need not be from: the loop type and the easing are
// applied first. With from 2 and to 10, an eased 0 writes 2 and an eased 1 writes 10.
template <typename T>
void AnimateNumbers<T>::ResetToStart()
{
    const float x = AnimationCoroutine::ProcessLooping(loopType, 0.0f);
    const float p = EasingMethod ? EasingMethod(x) : x;
    if (myAction) myAction(LerpOf(from, to, p));
}

// The member bodies live in this source file and the header declares these instantiations extern,
// so another value type needs its own line here to link.
template class AnimateNumbers<float>;
template class AnimateNumbers<Vector3>;
template class AnimateNumbers<Color>;

// ---- AnimateFlouts -------------------------------------------------------------

AnimateFlouts::AnimateFlouts(std::function<void(float)> setter, float FromValue, float ToValue, float inTime,
                             engine::GameObject* /*debug*/)
    : AnimateNumbers<float>(std::move(setter), FromValue, ToValue, inTime)
{
}

engine::Routine AnimateFlouts::Run()
{
    return AnimationCoroutine::Routine(myAction, from, to, EasingMethod, InTime, loopType, loopCount,
                                       EveryFrameAction, useUnscaledDeltaTime, initialFrom, ValueprocessingType,
                                       RunAgainIfToValue, EndAction, StartAction, debugGO);
}

// Changes initialFrom and leaves from untouched. It returns the derived type, whereas the shared
// setters return the base, so in a chain it has to come first, with From called in an earlier
// statement.
AnimateFlouts& AnimateFlouts::ValueProcessing(float initialStart, SpecialValueProcessingType type)
{
    initialFrom = initialStart;
    ValueprocessingType = type;
    return *this;
}

void AnimateFlouts::ProcessingAction(const std::function<void(float)>& setter, float progress, float from, float to)
{
    AnimationCoroutine::ChangeValues<float>(setter, progress, from, to,
                                            [](float a, float b, float p) { return a + (b - a) * p; });
}

// ---- AnimateVector -------------------------------------------------------------

AnimateVector::AnimateVector(std::function<void(Vector3)> setter, Vector3 FromValue, Vector3 ToValue, float inTime)
    : AnimateNumbers<Vector3>(std::move(setter), FromValue, ToValue, inTime)
{
}

engine::Routine AnimateVector::Run()
{
    return AnimationCoroutine::Routine(myAction, from, to, EasingMethod, InTime, loopType, loopCount,
                                       EveryFrameAction, useUnscaledDeltaTime, initialFrom, ValueprocessingType,
                                       RunAgainIfToValue, EndAction, StartAction, debugGO);
}

AnimateVector& AnimateVector::ValueProcessing(Vector3 initialStart, SpecialValueProcessingType type)
{
    initialFrom = initialStart;
    ValueprocessingType = type;
    return *this;
}

// ---- AnimateColor --------------------------------------------------------------

AnimateColor::AnimateColor(std::function<void(Color)> setter, Color FromValue, Color ToValue, float inTime)
    : AnimateNumbers<Color>(std::move(setter), FromValue, ToValue, inTime)
{
}

// Unlike the float and vector versions, this passes neither initialFrom nor ValueprocessingType,
// so those fields have no effect on a colour.
engine::Routine AnimateColor::Run()
{
    return AnimationCoroutine::Routine(myAction, from, to, EasingMethod, InTime, loopType, loopCount,
                                       EveryFrameAction, useUnscaledDeltaTime, RunAgainIfToValue, EndAction,
                                       StartAction, debugGO);
}
