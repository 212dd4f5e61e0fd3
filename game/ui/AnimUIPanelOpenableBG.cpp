/*
 * Animates a panel in two successive stages, background alpha and body scale, and wires its close
 * button. Awake binds the button once, while OnEnable hides the panel again on each activation, so
 * a reused panel starts from nothing. PlayIn, PlayOut and Pop each start a private routine and
 * return its handle, which a caller can use to follow it. The close button goes through ClosePanel
 * into the same PlayOut that code calls directly.
 */
#include "game/ui/AnimUIPanelOpenableBG.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "game/animation/AnimateCanvasGroupExtensions.h"
#include "game/animation/AnimateRectTransformExtensions.h"
#include "game/core/audio/PlaySoundFx.h"

using engine::Routine;
using engine::RoutineHandle;
using engine::Vector3;

namespace {
// The background fade does not follow openTime/closeTime: panels tune the body only.
constexpr float kFadeTime = 0.5f;
} // namespace

void AnimUIPanelOpenableBG::Awake() { InitializeButton(); }

void AnimUIPanelOpenableBG::OnEnable() { ResetScaleToZero(); }

void AnimUIPanelOpenableBG::InitializeButton()
{
    if (!ClosingButton) return;
    // Clearing first keeps a repeated call from closing twice per click; it also drops listeners
    // that others added.
    ClosingButton->onClick.RemoveAllListeners();
    engine::Ref<AnimUIPanelOpenableBG> self(this);
    // The handler holds a reference it can test, so a click after the component has gone does
    // nothing.
    ClosingButton->onClick.AddListener([self] {
        if (self) self->ClosePanel();
    });
}

// Resets the background's alpha as well as the body's scale.
void AnimUIPanelOpenableBG::ResetScaleToZero()
{
    if (myCanvasGroup) {
        myCanvasGroup->SetInteractable(true);
        myCanvasGroup->SetAlpha(0);
    }
    if (PanelRect) PanelRect->SetLocalScale(Vector3::zero());
}

void AnimUIPanelOpenableBG::PlaySound()
{
    if (auto* fx = GetComponent<PlaySoundFx>()) fx->PlaySound();
}

void AnimUIPanelOpenableBG::DestoryPanel() { engine::GameObject::Destroy(gameObject()); }

// Does not activate the game object; that is left to the caller.
RoutineHandle AnimUIPanelOpenableBG::PlayIn() { return StartRoutine(OpenRoutine()); }

RoutineHandle AnimUIPanelOpenableBG::PlayOut(bool DisableGameobject, bool destroyOnClose,
                                             std::function<void()> CloseButtonAction)
{
    return StartRoutine(CloseRoutine(DisableGameobject, destroyOnClose, std::move(CloseButtonAction)));
}

RoutineHandle AnimUIPanelOpenableBG::Pop() { return StartRoutine(PopRoutine()); }

// The button always deactivates the panel, destroys it only when the field says so, and passes no
// callback.
void AnimUIPanelOpenableBG::ClosePanel() { PlayOut(true, DestroyOnClose, nullptr); }

Routine AnimUIPanelOpenableBG::OpenRoutine()
{
    if (myCanvasGroup) myCanvasGroup->SetInteractable(false);
    PlaySound();
    if (myCanvasGroup) {
        auto fade = AnimateCanvasGroupExtensions::AnimateAlpha(myCanvasGroup.get(), kFadeTime, 1.0f);
        fade->withUnscaledDeltaTime(UseUnscaledTime);
        Routine r = fade->Run();
        co_await r;
    }
    if (PanelRect) {
        auto grow = AnimateRectTransformExtensions::AnimateLocalScale(PanelRect.get(), openTime, Vector3::one());
        grow->Ease(Ease::Out, With::Back).withUnscaledDeltaTime(UseUnscaledTime);
        Routine r = grow->Run();
        co_await r;
    }
    if (myCanvasGroup) myCanvasGroup->SetInteractable(true);
}

Routine AnimUIPanelOpenableBG::CloseRoutine(bool DisableGameobject, bool destroyOnClose,
                                            std::function<void()> CloseButtonAction)
{
    PlaySound();
    if (PanelRect) {
        auto shrink = AnimateRectTransformExtensions::AnimateLocalScale(PanelRect.get(), closeTime, Vector3::zero());
        shrink->Ease(Ease::In, With::Back).withUnscaledDeltaTime(UseUnscaledTime);
        Routine r = shrink->Run();
        co_await r;
    }
    if (myCanvasGroup) {
        auto fade = AnimateCanvasGroupExtensions::AnimateAlpha(myCanvasGroup.get(), kFadeTime, 0.0f);
        fade->withUnscaledDeltaTime(UseUnscaledTime);
        Routine r = fade->Run();
        co_await r;
        myCanvasGroup->SetInteractable(true);
    }
    // Nothing is awaited from here on, so these three steps run in one go. The callback finds the
    // object already inactive if that was asked for, but not yet destroyed; destruction has to
    // stay last.
    if (DisableGameobject) gameObject()->SetActive(false);
    if (CloseButtonAction) CloseButtonAction();
    if (destroyOnClose) DestoryPanel();
}

Routine AnimUIPanelOpenableBG::PopRoutine()
{
    if (!PanelRect) co_return;
    auto pop = AnimateRectTransformExtensions::AnimateLocalScale(PanelRect.get(), popTime, Vector3::one());
    // Unlike the growth in OpenRoutine, a pop aims at the scale an open panel already has, so it
    // sets its own value processing and RunIfInTo.
    pop->ValueProcessing(Vector3::zero(), SpecialValueProcessingType::AlwaysHigher);
    pop->Ease(Ease::Out, With::Back).RunIfInTo(true).withUnscaledDeltaTime(UseUnscaledTime);
    Routine r = pop->Run();
    co_await r;
}
