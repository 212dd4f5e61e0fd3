#pragma once
// Editor-configured player: moves or scales ThisGo (value mode) or samples an
// authored clip on it (clip mode); can reset and play whenever enabled.

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/animation/AnimateGameObject.h"
#include "game/animation/AnimateNumbers.h"
#include "game/animation/MonoAnimate.h"

enum class WhatToAnimate { Position = 0, Scale = 1 };

class AnimationPlayer : public MonoAnimate {
public:
    void Awake() override;
    void OnEnable() override;

    // Builds the animation from the settings; returns the player.
    AnimationPlayer& Initialize();
    AnimationPlayer& SetUnscaledTime(bool value);
    // Puts the object back on FromValue and makes it the value animation's start.
    void ResetToStart();
    void TestAnim();

    WhatToAnimate WhatAnim = WhatToAnimate::Position;
    ::Ease ease = ::Ease::In;
    With EaseWith = With::Sine;
    engine::AnimationCurve animCurve;  // easing used when EasingByAnimCurve is set
    engine::Ref<engine::GameObject> ThisGo;
    LoopType myLoopType = LoopType::Once;
    int LoopCount = 0;
    engine::AnimationClipPtr AnimClip;
    bool useUnscaledTime = false;
    bool UseAnimationClip = false;
    bool EasingByAnimCurve = false;
    bool test = false;  // not read
    engine::Vector3 ToValue = engine::Vector3::one();
    engine::Vector3 FromValue = engine::Vector3::zero();
    float InTime = 1;
    bool OverrideFrom = false;
    bool ResetOnEnable = false;
    bool AutoPlayOnEnable = false;
    std::shared_ptr<AnimateNumbers<engine::Vector3>> AnimateMethod;
    std::shared_ptr<AnimateGameObject> AnimateObject;
};
