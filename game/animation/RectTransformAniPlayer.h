#pragma once
// Editor-configured player for a UI rectangle: animates the property chosen by
// `Animate` (value mode, game time) or samples an authored clip on its own
// object (clip mode).

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/animation/AnimateGameObject.h"
#include "game/animation/AnimateNumbers.h"
#include "game/animation/AnimateRectTransformExtensions.h"
#include "game/animation/MonoAnimate.h"

class RectTransformAniPlayer : public MonoAnimate {
public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void Init();

    engine::Ref<engine::RectTransform> animatedRect;
    ::Ease ease = ::Ease::In;
    With EaseWith = With::Sine;
    bool EasingByAnimCurve = false;
    engine::AnimationCurve animCurve;
    LoopType myLoopType = LoopType::Once;
    int LoopCount = 0;
    bool UseAnimationClip = false;
    engine::AnimationClipPtr AnimClip;
    RectAnimType Animate = RectAnimType::AnimateAnchoredPosition;
    bool OverrideFrom = false;
    engine::Vector3 FromValue = engine::Vector3::zero();
    engine::Vector3 ToValue = engine::Vector3::one();
    float InTime = 1;
    bool ResetOnEnable = false;
    bool AutoPlayOnEnable = false;
    bool test = false;  // developer switch: plays once and clears itself
    std::shared_ptr<AnimateNumbers<engine::Vector3>> AnimateMethod;
    std::shared_ptr<AnimateGameObject> AnimGO;
};
