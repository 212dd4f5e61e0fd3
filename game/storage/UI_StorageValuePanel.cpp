/*
 * Runs the result panel as a chain of routines: Open activates it and plays it in, PlayRoutune has
 * the amount counted, grows the OK button, waits for the press and then closes and deactivates the
 * panel. The click and the waiting routine meet in ButtonPressed, which OnEnable clears so that an
 * earlier press cannot end a new showing. The routines that use the panel after a wait hold a Ref
 * to it and test it first, because it may be destroyed meanwhile.
 */
#include "game/storage/UI_StorageValuePanel.h"

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/animation/AnimateTMProUGuiExtensions.h"
#include "game/animation/AnimateTransformExtensions.h"
#include "game/core/audio/SoundManager.h"

using engine::NextFrame;
using engine::Ref;
using engine::Routine;

// The digits come without a sign and may be a placeholder: -1 with "{0}" gives the pattern
// "-${0}".
std::string UI_StorageValuePanel::MoneyText(int sign, const std::string& digits)
{
    return std::string(sign > 0 ? "+" : sign < 0 ? "-" : "") + "$" + digits;
}

void UI_StorageValuePanel::OnEnable()
{
    if (OkButton) OkButton->transform()->SetLocalScale(engine::Vector3::zero());
    ButtonPressed = false;
}

void UI_StorageValuePanel::Start()
{
    if (TextValue) TextValue->SetText("");
    // The listener holds a Ref instead of a bare this, so a click that arrives after the panel is
    // gone does nothing.
    engine::Ref<UI_StorageValuePanel> self(this);
    ButtonPassPressed([self] {
        if (self) self->PressButton();
    });
}

void UI_StorageValuePanel::ButtonPassPressed(std::function<void()> myAction)
{
    if (!OkButton) return;
    // Dropping the earlier listeners makes a second call replace the action instead of adding to
    // it.
    OkButton->onClick.RemoveAllListeners();
    OkButton->onClick.AddListener(std::move(myAction));
}

void UI_StorageValuePanel::PressButton()
{
    SoundManager::Play(SoundFxTypes::ButtonClick, 1.0f);
    ButtonPressed = true;
}

engine::RoutineHandle UI_StorageValuePanel::Close()
{
    return UiAnim ? UiAnim->PlayOut(false, false, nullptr) : engine::RoutineHandle();
}

Routine UI_StorageValuePanel::SizeFitterFit()
{
    // The loop has no end of its own; PlayRoutune keeps the handle and stops it. The layout is
    // tested again in each frame, so one that is lost meanwhile is skipped.
    for (;;) {
        if (myLayout) {
            myLayout->SetEnabled(false);
            myLayout->SetEnabled(true);
        }
        co_await NextFrame();
    }
}

Routine UI_StorageValuePanel::Open(int NewMoney)
{
    Ref<UI_StorageValuePanel> self(this);
    // Emptied before the panel is activated, so the last unit's amount does not show during the
    // opening.
    if (TextValue) TextValue->SetText("");
    gameObject()->SetActive(true);
    if (UiAnim) {
        engine::RoutineHandle in = UiAnim->PlayIn();
        co_await in;
    }
    if (!self) co_return;
    engine::RoutineHandle play = StartRoutine(PlayRoutune(NewMoney));
    co_await play;
}

Routine UI_StorageValuePanel::PlayRoutune(int NewMoney)
{
    Ref<UI_StorageValuePanel> self(this);
    FitterRoutine = StartRoutine(SizeFitterFit());
    SoundManager::Play(SoundFxTypes::OpenClosePanel, 1.0f);
    if (UiAnim) {
        engine::RoutineHandle again = UiAnim->PlayIn();  // already open: this costs the animation's time
        co_await again;
    }
    if (!self) co_return;
    co_await UpdateEstimatedPriceTextRoutine(NewMoney);
    if (!self) co_return;
    if (OkButton) {
        // Grows from the zero scale set in OnEnable. A press during the growth stays recorded in
        // ButtonPressed and ends the wait below at once.
        std::shared_ptr<AnimateVector> grow =
            AnimateTransformExtensions::AnimateLocalScale(OkButton->transform(), ButtonSeconds, engine::Vector3::one());
        co_await grow->Run();
    }
    if (!self) co_return;
    // The amount has its final text by now, so the refitting stops before the wait for the player,
    // which can last any time.
    StopRoutine(FitterRoutine);
    while (self && !ButtonPressed) co_await NextFrame();
    if (!self) co_return;
    SoundManager::Play(SoundFxTypes::OpenClosePanel, 1.0f);
    engine::RoutineHandle out = Close();
    co_await out;
    if (self) gameObject()->SetActive(false);
}

Routine UI_StorageValuePanel::UpdateEstimatedPriceTextRoutine(int NewMoney)
{
    Ref<UI_StorageValuePanel> self(this);
    const int sign = NewMoney > 0 ? 1 : NewMoney < 0 ? -1 : 0;
    // A result of 0 leaves the text in the colour it already has.
    if (TextValue && sign != 0) TextValue->color = sign > 0 ? engine::Color::green() : engine::Color::red();
    const bool AmInProfit = sign >= 0;  // nothing gained, nothing lost counts as a gain
    if (SoundManager::instance) SoundManager::instance->PlayAudioInLoop(SoundFxTypes::CoinWining, 4, 1.0f);
    if (TextValue) {
        // Widened before abs, because the lowest int has no positive counterpart in int. For -75
        // the count runs from 0 to 75 and the pattern supplies the minus.
        const float to = static_cast<float>(std::abs(static_cast<long long>(NewMoney)));
        std::shared_ptr<AnimateFlouts> count =
            AnimateTMProUGuiExtensions::AnimateFormatted(TextValue.get(), CountSeconds, 0.0f, to, MoneyText(sign, "{0}"));
        co_await count->Run();
    }
    if (!self) co_return;
    PlaySound(AmInProfit);
    if (TextAnimPop) {
        engine::RoutineHandle pop = TextAnimPop->Pop(false);
        co_await pop;
    }
}

void UI_StorageValuePanel::PlaySound(bool AmInProfit)
{
    if (AmInProfit) SoundManager::Play(SoundFxTypes::YouLevelUp, 1.0f);
    else SoundManager::Play(SoundFxTypes::NotEnough, 0.5f);
}
