/*
 * Opens a scene panel in two steps, first dimming the screen behind it and then growing the panel,
 * and closes it in the reverse order. Enabling the component starts the opening, while closing has
 * to be asked for through Anim_ClosePanel. Awake and OnDisable both return to the hidden state, so
 * an enabling starts from scale zero and a clear background.
 */
#include "game/ui/UI_PanelAnimStarterMain.h"

#include "engine/core/GameObject.h"
#include "game/animation/AnimateImageExtensions.h"
#include "game/animation/AnimateRectTransformExtensions.h"
#include "game/ui/ImageAlpha.h"

using engine::Routine;
using engine::Vector3;

namespace {
constexpr float kStepTime = 0.5f;
constexpr float kDimAlpha = 0.5f;
} // namespace

void UI_PanelAnimStarterMain::HideAll()
{
    if (PanelParent) {
        PanelParent->SetLocalScale(Vector3::zero());
        PanelParent->gameObject()->SetActive(false);
    }
    SetImageAlpha(BGImage.get(), 0);
    if (BGImage) BGImage->gameObject()->SetActive(false);
}

void UI_PanelAnimStarterMain::Awake() { HideAll(); }

void UI_PanelAnimStarterMain::OnDisable() { HideAll(); }

void UI_PanelAnimStarterMain::OnEnable()
{
    if (PanelParent) PanelParent->gameObject()->SetActive(true);
    if (BGImage) {
        BGImage->gameObject()->SetActive(true);
        BGImage->raycastTarget = false;
    }
    // Input stays off until OpenRoutine has finished growing the panel, so a half-open panel can't
    // be pressed.
    if (CanvasGroup) CanvasGroup->SetInteractable(false);
    if (SecondaryCanvasGroup) SecondaryCanvasGroup->SetInteractable(false);
    Anim_OpenPanel();
}

void UI_PanelAnimStarterMain::Anim_OpenPanel() { StartRoutine(OpenRoutine()); }

void UI_PanelAnimStarterMain::Anim_ClosePanel() { StartRoutine(CloseRoutine()); }

Routine UI_PanelAnimStarterMain::OpenRoutine()
{
    if (SecondaryCanvasGroup) SecondaryCanvasGroup->SetInteractable(false);
    if (BGImage) {
        BGImage->raycastTarget = true;  // now it blocks the screen behind
        auto dim = AnimateImageExtensions::AnimateAlpha(BGImage.get(), kStepTime, kDimAlpha);
        Routine r = dim->Run();
        co_await r;
    }
    if (PanelParent) {
        auto grow = AnimateRectTransformExtensions::AnimateLocalScale(PanelParent.get(), kStepTime, Vector3::one());
        grow->Ease(Ease::Out, With::Sine);
        Routine r = grow->Run();
        co_await r;
    }
    if (CanvasGroup) CanvasGroup->SetInteractable(true);
}

Routine UI_PanelAnimStarterMain::CloseRoutine()
{
    // Cut before the shrinking starts, so no press lands on a panel that is already leaving.
    if (CanvasGroup) CanvasGroup->SetInteractable(false);
    if (PanelParent) {
        auto shrink = AnimateRectTransformExtensions::AnimateLocalScale(PanelParent.get(), kStepTime, Vector3::zero());
        shrink->Ease(Ease::In, With::Sine);
        Routine r = shrink->Run();
        co_await r;
    }
    if (BGImage) {
        auto undim = AnimateImageExtensions::AnimateAlpha(BGImage.get(), kStepTime, 0.0f);
        Routine r = undim->Run();
        co_await r;
    }
    // Switched off only after both animations, which need them visible. In this class only
    // OnEnable switches them on again, so showing the panel once more takes a disable and an
    // enable.
    if (PanelParent) PanelParent->gameObject()->SetActive(false);
    if (BGImage) BGImage->gameObject()->SetActive(false);
    if (SecondaryCanvasGroup) SecondaryCanvasGroup->SetInteractable(true);
}
