/*
 * Init turns the settings into one animation kept in Anim, which OnEnable and the test switch
 * start as a routine on this component.
 */
#include "game/animation/RectTransformAniPlayer.h"

void RectTransformAniPlayer::Awake() { Init(); }

void RectTransformAniPlayer::OnEnable()
{
    // Clip mode is neither reset nor played on enable; here only the test switch starts it.
    if (UseAnimationClip || !Anim) return;
    if (ResetOnEnable) Anim->ResetToStart();
    if (AutoPlayOnEnable) StartRoutine(Anim->Run());
}

void RectTransformAniPlayer::Update()
{
    if (!test) return;
    test = false;
    if (Anim) StartRoutine(Anim->Run());
}

void RectTransformAniPlayer::Init()
{
    if (UseAnimationClip) {
        AnimGO = AnimateGameobjectExtensions::AnimateWithAnimCLip(gameObject(), InTime, AnimClip);
        AnimGO->Looping(myLoopType, LoopCount);
        Anim = AnimGO;
        return;
    }
    AnimateMethod = AnimateRectTransformExtensions::AnimateRect(animatedRect.get(), Animate, InTime, ToValue);
    // Leaves Anim as it was, null after a first Init, which is why its users check it.
    if (!AnimateMethod) return;
    AnimateMethod->Looping(myLoopType, LoopCount).Ease(ease, EaseWith);
    if (OverrideFrom) AnimateMethod->From(FromValue);
    if (EasingByAnimCurve) AnimateMethod->Ease(animCurve);
    Anim = AnimateMethod;
}
