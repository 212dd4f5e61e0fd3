/*
 * Plays the overlay's opening and closing as chains of awaited steps, each skipped when its image
 * or transform is missing. Enabling the object resets it to hidden and starts AnimationIn;
 * AnimationOut takes the steps in reverse and deactivates the object, so the next activation
 * begins again in OnEnable.
 */
#include "game/ui/UI_PausePanel.h"

#include "engine/core/GameObject.h"
#include "game/animation/AnimateImageExtensions.h"
#include "game/animation/AnimateRectTransformExtensions.h"
#include "game/ui/ImageAlpha.h"

using engine::Routine;
using engine::Vector3;

namespace {
constexpr float kStepTime = 0.25f;
constexpr float kDimAlpha = 0.5f;
} // namespace

void UI_PausePanel::OnEnable()
{
    // The buttons stay dead until AnimationIn has finished, so no tap can resume the game halfway
    // through the opening.
    if (myCanvasGroup) myCanvasGroup->SetInteractable(false);
    if (PanelParent) PanelParent->SetLocalScale(Vector3::zero());
    SetImageAlpha(BG_Image.get(), 0);
    StartRoutine(AnimationIn());
}

Routine UI_PausePanel::AnimationIn()
{
    if (BG_Image) {
        auto dim = AnimateImageExtensions::AnimateAlpha(BG_Image.get(), kStepTime, kDimAlpha);
        dim->withUnscaledDeltaTime(true);
        Routine r = dim->Run();
        co_await r;
    }
    if (PanelParent) {
        auto grow = AnimateRectTransformExtensions::AnimateLocalScale(PanelParent.get(), kStepTime, Vector3::one());
        grow->Ease(Ease::Out, With::Back).withUnscaledDeltaTime(true);
        Routine r = grow->Run();
        co_await r;
    }
    if (myCanvasGroup) myCanvasGroup->SetInteractable(true);
}

Routine UI_PausePanel::AnimationOut()
{
    if (PanelParent) {
        auto shrink = AnimateRectTransformExtensions::AnimateLocalScale(PanelParent.get(), kStepTime, Vector3::zero());
        // Left on game time, unlike the opening: the resume must come before this routine.
        shrink->Ease(Ease::In, With::Back);
        Routine r = shrink->Run();
        co_await r;
    }
    if (BG_Image) {
        auto undim = AnimateImageExtensions::AnimateAlpha(BG_Image.get(), kStepTime, 0.0f);
        Routine r = undim->Run();
        co_await r;
    }
    gameObject()->SetActive(false);
}
