/*
 * The look runs as a coroutine whose handle, PlayCoroutine, doubles as the signal that it is still
 * going. SkippablePlayRoutine starts it and polls the handle each frame; the talk's own end and a
 * press of the skip button both clear it. Either way control reaches the same EndRoutine, which
 * turns item tapping off and removes the hint and the button.
 */
#include "game/bidding/UI_Prebidding.h"

#include "engine/core/Transform.h"
#include "game/animation/AnimateTransformExtensions.h"
#include "game/garage/BiddingShared.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/localisation/TextKeysGarage.h"
#include "game/storage/GarageFeedback.h"
#include "game/storage/ShowMeTheMoney.h"
#include "game/storage/StorageItemStageController.h"

using engine::NextFrame;
using engine::Routine;
using engine::Seconds;
using engine::Vector3;

namespace {

void ChangeStage(ItemClickableStage stage)
{
    if (StorageItemStageController::instance) StorageItemStageController::instance->ChangeStage(stage);
}

} // namespace

// ---- pre-bidding ----

Routine UI_Prebidding::SkippablePlayRoutine()
{
    // The handle must be stored before PlayRoutine clears it. The fixed two-second wait in there
    // keeps it from finishing inside this call.
    PlayCoroutine = StartRoutine(PlayRoutine());
    while (PlayCoroutine) co_await NextFrame();
    co_await EndRoutine();
}

void UI_Prebidding::AddButtonListener()
{
    if (!SkipButton) return;
    SkipButton->onClick.RemoveAllListeners();
    SkipButton->onClick.AddListener([this] { PressButton(); });
}

void UI_Prebidding::Initialize()
{
    // A press disables the button, so it is enabled again for each new look.
    if (SkipButton) SkipButton->SetInteractable(true);
    AddButtonListener();
    if (SkipButtonParrent) SkipButtonParrent->SetLocalScale(Vector3::zero());
}

Routine UI_Prebidding::PlayRoutine()
{
    Initialize();
    SoundManager::Play(SoundFxTypes::Actioneer_WeAreStartingIn5s, 1.0f);
    if (SkipButtonParrent) co_await garage::ScaleTo(SkipButtonParrent.get(), 0.5f, 1.0f, false);

    if (OnScreenText)
        hint_ = ShowMeTheMoney::ShowHint(OnScreenText, OnScreenTextPosition.get(),
                                         LocalizationEnumClass::Create(LocalizationGroup::Scene_Garage_UI,
                                                                       static_cast<int>(Scene_Garage_UI::Tap_to_check_value)));
    ChangeStage(ItemClickableStage::GuessingPrice);
    co_await Seconds(2.0f);

    engine::Ref<UI_BubbleText> bubble = AuctionnerSpeechBubble;
    if (bubble) {
        engine::RoutineHandle talk = bubble->PlayAuctioneerInitialTalk();
        co_await talk;
    }
    // Ends the polling loop in SkippablePlayRoutine.
    PlayCoroutine.reset();
}

void UI_Prebidding::StopTalk()
{
    // A stopped PlayRoutine never reaches its own reset, so the handle is cleared here for the
    // waiting loop.
    StopRoutine(PlayCoroutine);
    PlayCoroutine.reset();
}

void UI_Prebidding::PressButton()
{
    // Disabled first, so one look takes one press; a press after the talk has ended stops nothing.
    if (SkipButton) SkipButton->SetInteractable(false);
    if (PlayCoroutine) StopTalk();
}

Routine UI_Prebidding::EndRoutine()
{
    ChangeStage(ItemClickableStage::None);
    // After a skip the bubble's talk may still be going, since only the routine waiting for it was
    // stopped.
    if (AuctionnerSpeechBubble) AuctionnerSpeechBubble->ForceFinishAuctioneerInitialTalk();
    // The hint is the look's own: it does not outlive it.
    if (hint_) engine::GameObject::Destroy(hint_.get());
    if (SkipButtonParrent) co_await garage::ScaleTo(SkipButtonParrent.get(), 0.5f, 0.0f, false);
}
