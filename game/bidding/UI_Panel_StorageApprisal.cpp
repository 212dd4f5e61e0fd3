/*
 * Two panels work as a chain: pressing the confirmation's button opens the result with a callback,
 * and that callback finally clears the confirmation when the result ends. As the confirmation only
 * fades in between, it stays alive to own the routines it started. InitializeProgressButton has to
 * run before Initialize, since it clears the listeners that Initialize adds to. The result works
 * out its price once in Initialize; the count-up and the lesson's text then both use that stored
 * number.
 */
#include "game/bidding/UI_Panel_StorageApprisal.h"

#include <string>

#include "engine/core/Log.h"
#include "game/animation/AnimateTMProUGuiExtensions.h"
#include "game/auction/ApprisalManager.h"
#include "game/auction/GamePlayManager.h"
#include "game/core/PernamentScene.h"
#include "game/core/TextFormat.h"
#include "game/core/audio/SoundManager.h"
#include "game/ui/AnimUIPanelOpenableBG.h"
#include "game/ui/UI_PanelSpawner.h"

using engine::Ref;
using engine::Routine;


// ---- the confirmation ----

void UI_Panel_StorageApprisal::InitializeProgressButton(std::function<void()> ButtonAction)
{
    if (!ProgressButton) return;
    ProgressButton->onClick.RemoveAllListeners();
    // An action passed in replaces the default press completely: confirmed_ stays false and no
    // result is opened from here.
    if (ButtonAction) {
        ProgressButton->onClick.AddListener(std::move(ButtonAction));
        return;
    }
    Ref<UI_Panel_StorageApprisal> self(this);
    ProgressButton->onClick.AddListener([self] {
        if (!self || self->confirmed_) return;
        // Set before anything is opened, so a second press during the fade cannot create a second
        // result.
        self->confirmed_ = true;
        // Closing the result also ends this panel.
        auto actions = std::make_shared<UI_Panel_Actions>(nullptr, nullptr, nullptr, [self] {
            if (self) self->ClearPanelRoutine();
        });
        if (PernamentScene* hub = PernamentScene::instance; hub && hub->panelSpawner)
            self->StartRoutine(hub->panelSpawner->CreatePanel(PanelClassId::Of<UI_Panel_StorageApprisalComplete>(),
                                                              nullptr, actions));
        // The result and the fade are started, not awaited, so the press goes straight on to the
        // spend listener.
        self->StartRoutine(self->ClosePanel());
    });
}

void UI_Panel_StorageApprisal::OveriddeCloseButton() { CloseButtonOnlyCloses(); }

void UI_Panel_StorageApprisal::Initialize(std::shared_ptr<PanelDataClass> panelData)
{
    auto input = std::dynamic_pointer_cast<PanelProgressButtonActionDataClass>(panelData);
    // Reached for null data as well as for data of another type. The panel cannot close from here;
    // StartSteps sees badInput_ and does it.
    if (!input) {
        engine::Log::Error("The appraisal panel was opened without the power-up's spend action: it closes at once");
        badInput_ = true;
        return;
    }
    if (!ProgressButton) return;
    std::function<void()> spend = input->panelProgressAction;
    Ref<UI_Panel_StorageApprisal> self(this);
    // Runs after the listener that opens the result, in the same press. It keeps its own flag
    // because confirmed_ is already true by then.
    ProgressButton->onClick.AddListener([self, spend] {
        if (!self || self->spentOnce_) return;
        self->spentOnce_ = true;
        if (spend) spend();
    });
}

Routine UI_Panel_StorageApprisal::ClosePanel() { return FadeOut(Ref<UI_Panel_StorageApprisal>(this)); }

Routine UI_Panel_StorageApprisal::FadeOut(Ref<UI_Panel_StorageApprisal> self)
{
    // Without an openable background there is nothing to fade, and the routine ends at once.
    if (!self || !self->UIOpenable) co_return;
    // Faded and shrunk, but kept until the result has closed.
    engine::RoutineHandle out = self->UIOpenable->PlayOut(false, false, nullptr);
    co_await out;
}

Routine UI_Panel_StorageApprisal::RunTutorial()
{
    // The step gets the button to point at before it is run; the other way round it would start
    // without its target.
    GamePlayManager::FillPowerUpLessonStep(0, AuctionTutorialStep::ApprisalIntroductionPart2,
                                           TutorialCustomDataWhatToFill::FocusFillButton, ProgressButton, -1);
    return GamePlayManager::RunPowerUpLessonStep(0, AuctionTutorialStep::ApprisalIntroductionPart2);
}

Routine UI_Panel_StorageApprisal::StartRoutinePanelSpecific() { return StartSteps(Ref<UI_Panel_StorageApprisal>(this)); }

Routine UI_Panel_StorageApprisal::StartSteps(Ref<UI_Panel_StorageApprisal> self)
{
    if (!self) co_return;
    if (self->badInput_) {
        self->ClearPanelRoutine();
        co_return;
    }
    co_await engine::NextFrame();
    // The panel may have been destroyed during the frame, so the reference is tested again before
    // RunTutorial touches its button.
    if (!self) co_return;
    Routine tutorial = self->RunTutorial();
    co_await tutorial;
    co_await engine::NextFrame();
}

Routine UI_Panel_StorageApprisal::OneFrame() { co_await engine::NextFrame(); }

Routine UI_Panel_StorageApprisal::EndRoutinePanelSpecific() { return OneFrame(); }

// ---- the result ----

void UI_Panel_StorageApprisalComplete::InitializeProgressButton(std::function<void()>) {}

void UI_Panel_StorageApprisalComplete::OveriddeCloseButton() { CloseButtonOnlyCloses(); }

void UI_Panel_StorageApprisalComplete::Initialize(std::shared_ptr<PanelDataClass>)
{
    // Without an appraisal manager the price is 0, and the panel still opens and counts from 0 to
    // 0.
    Price = ApprisalManager::instance ? ApprisalManager::instance->CalculateStoragePrice() : 0;
    // PriceFormat turns "0" into "$0", so the field already shows the count's starting value when
    // the panel appears.
    if (ShowingPriceText) ShowingPriceText->SetText(FormatText(PriceFormat, {"0"}));
}

Routine UI_Panel_StorageApprisalComplete::StartRoutinePanelSpecific()
{
    return CountUp(Ref<UI_Panel_StorageApprisalComplete>(this));
}

Routine UI_Panel_StorageApprisalComplete::CountUp(Ref<UI_Panel_StorageApprisalComplete> self)
{
    if (!self) co_return;
    // Started before the text test, so the sound is played even when no price field is bound.
    if (SoundManager::instance) SoundManager::instance->PlayAudioInLoop(SoundFxTypes::CoinWining, 2, 1.0f);
    if (!self->ShowingPriceText) co_return;
    // Real time: game time stands still while a power-up panel is open.
    auto count = AnimateTMProUGuiExtensions::AnimateFormatted(self->ShowingPriceText.get(), 1.0f, 0.0f,
                                                              static_cast<float>(self->Price), PriceFormat);
    count->withUnscaledDeltaTime(true);
    Routine run = count->Run();
    co_await run;
}

Routine UI_Panel_StorageApprisalComplete::RunTutorial()
{
    // The bubble gets the bare digits, without PriceFormat: a Price of 1250 is passed as "1250",
    // while the panel shows it with the dollar sign.
    GamePlayManager::FillPowerUpLessonStep(0, AuctionTutorialStep::ApprisalIntroductionPart3,
                                           TutorialCustomDataWhatToFill::TextBubbleStringData, std::to_string(Price), -1);
    return GamePlayManager::RunPowerUpLessonStep(0, AuctionTutorialStep::ApprisalIntroductionPart3);
}

Routine UI_Panel_StorageApprisalComplete::EndRoutinePanelSpecific()
{
    return EndSteps(Ref<UI_Panel_StorageApprisalComplete>(this));
}

// The lesson's third step belongs to the closing of the result, so the end of this panel waits
// until the step is over.
Routine UI_Panel_StorageApprisalComplete::EndSteps(Ref<UI_Panel_StorageApprisalComplete> self)
{
    if (!self) co_return;
    Routine tutorial = self->RunTutorial();
    co_await tutorial;
}
