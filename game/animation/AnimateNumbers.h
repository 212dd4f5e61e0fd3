#pragma once
// Value animations: a setter driven from `from` to `to` over InTime seconds
// with easing, loops and start, end and every-frame actions. Builders return
// the same object so calls chain; Run copies the settings into a new routine,
// so later builder calls never change a routine already made.

#include <functional>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/animation/Animate.h"

template <typename T>
class AnimateNumbers : public Animate {
public:
    AnimateNumbers(std::function<void(T)> setter, T FromValue, T ToValue, float inTime);

    AnimateNumbers& withUnscaledDeltaTime(bool value);
    AnimateNumbers& AddDebugGO(engine::GameObject* go);
    // Play the timed part even when from already equals to.
    AnimateNumbers& RunIfInTo(bool value);
    AnimateNumbers& Ease(::Ease ease, With with);
    // An authored curve evaluated at the progress (copied: design data is read-only).
    AnimateNumbers& Ease(const engine::AnimationCurve& curve);
    // Any other function of the progress.
    AnimateNumbers& Ease(std::function<float(float)> curve);
    AnimateNumbers& AddEveryFrameAction(std::function<void(float)> action);
    AnimateNumbers& AddEndAction(std::function<void()> action);
    AnimateNumbers& AddStartAction(std::function<void()> action);
    AnimateNumbers& Looping(LoopType type, int numberOfLoops);
    AnimateNumbers& From(T value);  // also the AlwaysHigher start
    AnimateNumbers& To(T value);

    void ResetToStart() override;

    engine::Ref<engine::GameObject> debugGO;  // diagnostics only
    std::function<void(float)> EveryFrameAction;
    float InTime = 0;
    std::function<void(T)> myAction;
    T from{};
    T initialFrom{};
    T to{};
    AnimateNumbers* thisClass = nullptr;
    SpecialValueProcessingType ValueprocessingType = SpecialValueProcessingType::NONE;
    bool RunAgainIfToValue = false;
};

extern template class AnimateNumbers<float>;
extern template class AnimateNumbers<engine::Vector3>;
extern template class AnimateNumbers<engine::Color>;

class AnimateFlouts : public AnimateNumbers<float> {
public:
    // The debug object is accepted for call-site symmetry and not kept.
    AnimateFlouts(std::function<void(float)> setter, float FromValue, float ToValue, float inTime,
                  engine::GameObject* debug = nullptr);

    engine::Routine Run() override;
    AnimateFlouts& ValueProcessing(float initialStart, SpecialValueProcessingType type);
    // One interpolated write, at once.
    static void ProcessingAction(const std::function<void(float)>& setter, float progress, float from, float to);
};

class AnimateVector : public AnimateNumbers<engine::Vector3> {
public:
    AnimateVector(std::function<void(engine::Vector3)> setter, engine::Vector3 FromValue, engine::Vector3 ToValue,
                  float inTime);

    engine::Routine Run() override;
    AnimateVector& ValueProcessing(engine::Vector3 initialStart, SpecialValueProcessingType type);
};

class AnimateColor : public AnimateNumbers<engine::Color> {
public:
    AnimateColor(std::function<void(engine::Color)> setter, engine::Color FromValue, engine::Color ToValue,
                 float inTime);

    engine::Routine Run() override;
};
