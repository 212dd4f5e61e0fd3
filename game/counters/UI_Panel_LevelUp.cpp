/*
 * Drives the level-up panel and decides which reward is paid. Initialize shows half the reward and
 * arms the price button, while OveriddeCloseButton makes the close button run CloseAndPayHalf. If
 * the button's transaction succeeds, AdWatchedSuccesully marks the full reward as paid, shows the
 * whole amount and shrinks the button away. Otherwise closing stores a payment of the half in the
 * shared panelActions set. Two flags, fullRewardPaid_ and halfRewardQueued_, keep the two paths
 * from both paying.
 */
#include "game/counters/UI_Panel_LevelUp.h"

#include "game/animation/AnimateTransformExtensions.h"
#include "game/animation/AnimateNumbers.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/localisation/LocalizationManager.h"
#include "game/ui/AnimUIPanelOpenableBG.h"

using engine::Ref;
using engine::Routine;

namespace {
void PayReward(GameAquirableTypes what, int howMuch)
{
    // Without a current service nothing is paid.
    if (AquirableButtonsService* service = AquirableButtonsService::current) service->GettingReward(what, howMuch);
}
} // namespace

// The passed action is ignored, as this panel's button gets its own callback in Initialize.
void UI_Panel_LevelUp::InitializeProgressButton(std::function<void()> /*ButtonAction*/) {}

SomethingForSomethigSO UI_Panel_LevelUp::Reward() const
{
    return AquirableButton ? AquirableButton->ButtonSettings : SomethingForSomethigSO();
}

void UI_Panel_LevelUp::Initialize(std::shared_ptr<PanelDataClass> panelData)
{
    if (SoundManager::instance) SoundManager::instance->PlayAudioDelayed(SoundFxTypes::YouLevelUp, 0.25f, 1.0f);
    // Integer division rounds down: a reward of 25 gives 12, and a reward of 1 gives 0. The same
    // number is shown on the panel and paid on closing.
    HalvedOriginalValue = Reward().howMuchGet / 2;
    // The life cycle keeps the set it starts with, so the close handler needs one to fill.
    if (!panelActions) panelActions = std::make_shared<UI_Panel_Actions>();
    // Data of another type, or none, gives null here, and the level text is then left empty.
    LevelUpData = std::dynamic_pointer_cast<::LevelUpData>(panelData);
    if (AquirableButton) {
        Ref<UI_Panel_LevelUp> self(this);
        const std::string doubleReward = LocalizationManager::Instance
                                             ? LocalizationManager::Instance->GetEnumText(UIPanels::Double_Reward)
                                             : std::string();
        // The callback holds a Ref rather than a bare pointer, since the ads may end after the
        // panel is gone.
        AquirableButton->InitializeAqurable(
            [self] {
                if (self) self->AdWatchedSuccesully();
            },
            "{0}X", "{0}X", doubleReward);
        // Shows the half first; AdWatchedSuccesully later replaces the count with the full amount.
        AquirableButton->InitializeGettings(WhatToAquire.get(), WhatToAquireCount.get(), HalvedOriginalValue);
    }
    if (LevelUpText) LevelUpText->SetText(LevelUpData ? std::to_string(LevelUpData->NewLevel) : std::string());
}

Routine UI_Panel_LevelUp::WaitOneFrame() { co_await engine::NextFrame(); }

Routine UI_Panel_LevelUp::StartRoutinePanelSpecific() { return WaitOneFrame(); }

Routine UI_Panel_LevelUp::EndRoutinePanelSpecific() { return WaitOneFrame(); }

void UI_Panel_LevelUp::OveriddeCloseButton()
{
    if (!UIOpenable || !UIOpenable->ClosingButton) return;
    Ref<UI_Panel_LevelUp> self(this);
    engine::ClickEvent only;
    only.AddListener([self] {
        if (self) self->CloseAndPayHalf();
    });
    // Assigning a whole new event drops the listeners set before, so a tap runs only the handler
    // above.
    UIOpenable->ClosingButton->onClick = only;
}

void UI_Panel_LevelUp::CloseAndPayHalf()
{
    // Called on every tap, ahead of the payment checks, so neither early return skips it.
    ClearPanelRoutine();
    // A second tap during the close animation pays nothing more.
    if (halfRewardQueued_) return;
    halfRewardQueued_ = true;
    if (fullRewardPaid_) return;  // the button paid the whole reward: nothing more on closing
    // Changed in place: the life cycle holds this set, not the field.
    if (!panelActions) panelActions = std::make_shared<UI_Panel_Actions>();
    // Closing ends an ads offer of the button that is still running: the reward is paid once.
    if (AquirableButton) AquirableButton->AbandonPress();
    // Kind and amount are copied into the action, so paying does not need the panel to exist when
    // the action runs.
    const GameAquirableTypes what = Reward().Getting;
    const int half = HalvedOriginalValue;
    *panelActions = UI_Panel_Actions(nullptr, nullptr, nullptr, [what, half] { PayReward(what, half); });
}

void UI_Panel_LevelUp::AdWatchedSuccesully()
{
    // Set before anything else, so a close tap during the shrink animation already finds the full
    // reward paid.
    fullRewardPaid_ = true;
    StartRoutine(ScaleDownButton(Ref<UI_Panel_LevelUp>(this)));
    if (WhatToAquireCount) WhatToAquireCount->Initialize(std::to_string(Reward().howMuchGet));
}

Routine UI_Panel_LevelUp::ScaleDownButton(Ref<UI_Panel_LevelUp> self)
{
    if (!self) co_return;
    // Runs beside the shrink so the layout closes up step by step around the smaller button; it
    // loops for the panel's lifetime unless stopped at the end.
    engine::RoutineHandle fitting = self->StartRoutine(SizeFitterFit(self));
    if (self->AquirableButton) {
        engine::Transform* shown = self->AquirableButton->butonCtrl ? self->AquirableButton->butonCtrl->transform()
                                                                    : self->AquirableButton->transform();
        auto shrink = AnimateTransformExtensions::AnimateLocalScale(shown, 0.5f,
                                                                    engine::Vector3::zero());
        // Unscaled time lets the shrink finish even while game time is slowed or paused.
        shrink->withUnscaledDeltaTime(true);
        Routine run = shrink->Run();
        co_await run;
    }
    // The panel may have been destroyed during the animation, hence the second test of self.
    if (self) self->StopRoutine(fitting);
}

Routine UI_Panel_LevelUp::SizeFitterFit(Ref<UI_Panel_LevelUp> self)
{
    while (self) {
        if (self->FitterLayoutGroup) {
            // Switching the group off and on again makes it lay out its children anew, which a
            // change of scale alone may not trigger.
            self->FitterLayoutGroup->SetEnabled(false);
            self->FitterLayoutGroup->SetEnabled(true);
        }
        co_await engine::NextFrame();
    }
}
