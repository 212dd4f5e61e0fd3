/*
 * Builds one animation from the component's settings, either a clip or a change of local scale or
 * position, and plays it on this component. Initialize turns the settings into Anim, and OnEnable
 * and TestAnim start whatever Anim then holds. Later changes to the settings therefore need
 * another Initialize to reach it.
 */
#include "game/animation/AnimationPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/animation/AnimateTransformExtensions.h"

void AnimationPlayer::Awake() { Initialize(); }

void AnimationPlayer::OnEnable()
{
    if (ResetOnEnable) {
        if (!UseAnimationClip) ResetToStart();
        Initialize();
    }
    if (AutoPlayOnEnable && Anim) StartRoutine(Anim->Run());
}

AnimationPlayer& AnimationPlayer::Initialize()
{
    if (!ThisGo) {
        engine::Log::Warning(engine::Log::Str("AnimationPlayer on '", gameObject()->name, "' has no object to animate"));
        // Anim keeps its earlier value here, which is why the callers test it before running.
        return *this;
    }
    if (UseAnimationClip) {
        AnimateObject = AnimateGameobjectExtensions::AnimateWithAnimCLip(ThisGo.get(), InTime, AnimClip);
        AnimateObject->withUnscaledDeltaTime(useUnscaledTime).Looping(myLoopType, LoopCount);
        Anim = AnimateObject;
        return *this;
    }
    engine::Transform* target = ThisGo->transform();
    // Any choice other than Scale animates the position.
    AnimateMethod = WhatAnim == WhatToAnimate::Scale
                        ? AnimateTransformExtensions::AnimateLocalScale(target, InTime, ToValue)
                        : AnimateTransformExtensions::AnimateLocalPosition(target, InTime, ToValue);
    AnimateMethod->withUnscaledDeltaTime(useUnscaledTime);
    AnimateMethod->Looping(myLoopType, LoopCount).Ease(ease, EaseWith);
    if (OverrideFrom) AnimateMethod->From(FromValue);
    if (EasingByAnimCurve) AnimateMethod->Ease(animCurve);
    Anim = AnimateMethod;
    return *this;
}

AnimationPlayer& AnimationPlayer::SetUnscaledTime(bool value)
{
    // Only stores the flag; Initialize passes it to the animation.
    useUnscaledTime = value;
    return *this;
}

void AnimationPlayer::ResetToStart()
{
    if (ThisGo) {
        if (WhatAnim == WhatToAnimate::Scale)
            ThisGo->transform()->SetLocalScale(FromValue);
        else
            ThisGo->transform()->SetLocalPosition(FromValue);
    }
    // Moves the start of the existing animation as well, even when OverrideFrom is off.
    if (AnimateMethod) AnimateMethod->From(FromValue);
}

void AnimationPlayer::TestAnim()
{
    if (Anim) StartRoutine(Anim->Run());
}
