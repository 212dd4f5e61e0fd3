/*
 * Switches a button's text slots and pictures and plays its select and deselect bounces. ClearText
 * hides the slots together and SetText brings them back one by one as they get words, so a refill
 * clears first. Both bounces go through one stored routine handle, which lets a new bounce stop
 * the one before it.
 */
#include "game/ui/UI_Button_Controller.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/animation/AnimateTransformExtensions.h"
#include "game/ui/UI_PanelTemplates.h"

namespace {
// Bounces play in real time: the power-up panels stop game time.
constexpr float kBounceTime = 0.25f;
} // namespace

void UI_Button_Controller::ClearText()
{
    for (engine::Text* slot : {FrontButtonText.get(), MiddleButtonText.get(), EndButtonText.get()})
        if (slot) slot->gameObject()->SetActive(false);
}

void UI_Button_Controller::SetText(const std::string& ButtonText, ButtonTextPlacement placement)
{
    if (ButtonText.empty()) return;
    engine::Text* slot = nullptr;
    switch (placement) {
    case ButtonTextPlacement::Front: slot = FrontButtonText.get(); break;
    case ButtonTextPlacement::Middle: slot = MiddleButtonText.get(); break;
    case ButtonTextPlacement::End: slot = EndButtonText.get(); break;
    }
    // A button may lack this slot; the text is then dropped.
    if (!slot) return;
    slot->gameObject()->SetActive(true);
    slot->SetText(ButtonText);
}

void UI_Button_Controller::InitializeButton(std::shared_ptr<const engine::Sprite> BackSprite,
                                            std::function<void()> _ButtonOnClickAction)
{
    if (ButtonImage) ButtonImage->sprite = std::move(BackSprite);
    ButtonOnClickAction = std::move(_ButtonOnClickAction);
}

// The plate also wears the theme's ring while chosen, so the choice shows without the size.
void UI_Button_Controller::SelectButton()
{
    ShowSelectedLook(buttonBGImage.get(), true);
    Bounce(1.2f, true);
}

void UI_Button_Controller::DeSelectButton()
{
    ShowSelectedLook(buttonBGImage.get(), false);
    Bounce(0.8f, false);
}

void UI_Button_Controller::Bounce(float scale, bool grow)
{
    if (CurrentRoutine.IsRunning()) StopRoutine(CurrentRoutine);
    // The scale is a target measured from one, not a factor on the current scale, so repeated
    // selections end at 1.2 and don't build up.
    auto anim = AnimateTransformExtensions::AnimateLocalScale(transform(), kBounceTime, engine::Vector3::one() * scale);
    // Back easing overshoots: growing passes its target and settles back, while shrinking first
    // swells a little.
    anim->Ease(grow ? Ease::Out : Ease::In, With::Back).withUnscaledDeltaTime(true);
    CurrentRoutine = StartRoutine(anim->Run());
}

void UI_Button_Controller_WithLabel::FillData(std::shared_ptr<const engine::Sprite> ButtonImage,
                                              const std::string& ButtonText)
{
    if (!btnController) return;
    if (btnController->EndButtonText) btnController->EndButtonText->SetText(ButtonText);
    if (btnController->ButtonImage) btnController->ButtonImage->sprite = std::move(ButtonImage);
}
