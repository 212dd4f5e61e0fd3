/*
 * The confirm button carries two listeners: one marks the panel confirmed and closes it, the other
 * runs the spend action that arrives as panel data. InitializeProgressButton clears the button's
 * listeners, so it has to run before Initialize adds the spend one. The press itself only sets
 * confirmed_; the end routine reads that flag and starts the X-ray, so a panel closed without a
 * confirmation shows nothing.
 */
#include "game/bidding/UI_Panel_ShouldEnableXray.h"

#include "engine/core/Log.h"
#include "game/auction/GamePlayManager.h"
#include "game/auction/XrayVision.h"
#include "game/core/audio/SoundManager.h"
#include "game/ui/AnimUIPanelOpenableBG.h"

using engine::Ref;
using engine::Routine;

void UI_Panel_ShouldEnableXray::InitializeProgressButton(std::function<void()>)
{
    if (!ProgressButton) return;
    ProgressButton->onClick.RemoveAllListeners();
    Ref<UI_Panel_ShouldEnableXray> self(this);
    ProgressButton->onClick.AddListener([self] {
        if (!self || self->confirmed_) return;
        self->confirmed_ = true;
        self->ClearPanelRoutine();
        if (SoundManager::instance) SoundManager::instance->PlayAudioDelayed(SoundFxTypes::XrayInitialize, 0.25f, 2.0f);
    });
}

void UI_Panel_ShouldEnableXray::OveriddeCloseButton() { CloseButtonOnlyCloses(); }

void UI_Panel_ShouldEnableXray::Initialize(std::shared_ptr<PanelDataClass> panelData)
{
    auto input = std::dynamic_pointer_cast<PanelProgressButtonActionDataClass>(panelData);
    // A null input and data of another type both fail this cast, so one test covers them.
    if (!input) {
        engine::Log::Error("The X-ray panel was opened without the power-up's spend action: it closes at once");
        badInput_ = true;
        return;
    }
    if (!ProgressButton) return;
    std::function<void()> spend = input->panelProgressAction;
    Ref<UI_Panel_ShouldEnableXray> self(this);
    // Needs a flag of its own: the closing listener was added first and has already set confirmed_
    // in the same press, so testing that flag here would block the spend.
    ProgressButton->onClick.AddListener([self, spend] {
        if (!self || self->spentOnce_) return;
        self->spentOnce_ = true;
        if (spend) spend();
    });
}

// A panel without its input closes at once; in the power-up lesson's second
// unit its step points at the confirm button.
Routine UI_Panel_ShouldEnableXray::CloseAtOnce(Ref<UI_Panel_ShouldEnableXray> self)
{
    // Works on a Ref because the panel can be destroyed while the routine waits; it is tested
    // again after the frame.
    if (self && self->badInput_) self->ClearPanelRoutine();
    co_await engine::NextFrame();
    if (!self || self->badInput_) co_return;
    GamePlayManager::FillPowerUpLessonStep(1, AuctionTutorialStep::XrayIntroductionPart2,
                                           TutorialCustomDataWhatToFill::FocusFillButton, self->ProgressButton, -1);
    co_await GamePlayManager::RunPowerUpLessonStep(1, AuctionTutorialStep::XrayIntroductionPart2);
}

Routine UI_Panel_ShouldEnableXray::StartRoutinePanelSpecific() { return CloseAtOnce(Ref<UI_Panel_ShouldEnableXray>(this)); }

Routine UI_Panel_ShouldEnableXray::OneFrame() { co_await engine::NextFrame(); }

// A confirmed X-ray starts its presentation here, before the panel's hold on
// game time goes: game time stays stopped until the presentation ends.
Routine UI_Panel_ShouldEnableXray::EndRoutinePanelSpecific()
{
    if (confirmed_ && !badInput_) {
        if (XrayVision* xray = XrayVision::instance) xray->EnableXrayVision();
        else engine::Log::Error("The X-ray was confirmed in a scene without its presentation: nothing is shown");
    }
    return OneFrame();
}
