/*
 * Shows a portrait's state by the size of its Parent. The three public methods only choose a
 * target scale and easing; ScaleParent does the work and keeps the running animation in
 * CurrentRoutine.
 */
#include "game/ui/UI_SelectorPortrait.h"

#include "game/animation/AnimateRectTransformExtensions.h"

namespace {
constexpr float kScaleTime = 0.25f;
} // namespace

void UI_SelectorPortrait::SelectButton() { ScaleParent(1.2f, true, true); }

void UI_SelectorPortrait::DeSelectButton() { ScaleParent(0.8f, true, false); }

void UI_SelectorPortrait::AnimateToDefaultScale() { ScaleParent(1.0f, false, false); }

void UI_SelectorPortrait::ScaleParent(float scale, bool eased, bool grow)
{
    // Otherwise a quick change of choice would leave two animations pulling Parent towards 1.2 and
    // 0.8 at once.
    if (CurrentRoutine.IsRunning()) StopRoutine(CurrentRoutine);
    if (!Parent) return;
    auto anim = AnimateRectTransformExtensions::AnimateLocalScale(Parent.get(), kScaleTime,
                                                                  engine::Vector3::one() * scale);
    if (eased) anim->Ease(grow ? Ease::Out : Ease::In, With::Back);
    anim->withUnscaledDeltaTime(true);
    CurrentRoutine = StartRoutine(anim->Run());
}
