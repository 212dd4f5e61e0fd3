#include "game/counters/UI_Panel_LevelUp.h"

#include "game/animation/AnimateTransformExtensions.h"
#include "game/animation/AnimateNumbers.h"
#include "game/core/PernamentScene.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/services/AquirableService.h"
#include "game/ui/AnimUIPanelOpenableBG.h"

using engine::Ref;
using engine::Routine;

namespace {
void PayReward(GameAquirableTypes what, int howMuch)
{
    PernamentScene* hub = PernamentScene::instance;
    if (AquirableService* aquirables = hub ? hub->Aquirables() : nullptr) aquirables->GettingReward(what, howMuch);
}

std::string CountText(GameAquirableTypes what, int value)
{
    return std::to_string(value) + (what == GameAquirableTypes::Money ? "$" : " X");
}
} // namespace

void UI_Panel_LevelUp::InitializeProgressButton(std::function<void()> /*ButtonAction*/) {}

void UI_Panel_LevelUp::Initialize(std::shared_ptr<PanelDataClass> panelData)
{
    if (SoundManager::instance) SoundManager::instance->PlayAudioDelayed(SoundFxTypes::YouLevelUp, 0.25f, 1.0f);
    HalvedOriginalValue = ButtonSettings.howMuchGet / 2;
    // The life cycle keeps the set it starts with, so the close handler needs one to fill.
    if (!panelActions) panelActions = std::make_shared<UI_Panel_Actions>();
    LevelUpData = std::dynamic_pointer_cast<::LevelUpData>(panelData);
    // No rewarded-ads service plays ads yet: a reward that needs them is not
    // offered rather than paid without them.
    if (AquirableButton && ButtonSettings.NeedToWatchAd > 0) AquirableButton->gameObject()->SetActive(false);
    if (AquirableButton) {
        AquirableButton->onClick.RemoveAllListeners();
        Ref<UI_Panel_LevelUp> self(this);
        AquirableButton->onClick.AddListener([self] {
            if (self) self->UseAquirableButton();
        });
    }
    const int shown = HalvedOriginalValue != 0 ? HalvedOriginalValue : ButtonSettings.howMuchGet;
    if (WhatToAquireCount) WhatToAquireCount->Initialize(CountText(ButtonSettings.Getting, shown));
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
    UIOpenable->ClosingButton->onClick = only;
}

void UI_Panel_LevelUp::CloseAndPayHalf()
{
    ClearPanelRoutine();
    // A second tap during the close animation pays nothing more.
    if (halfRewardQueued_) return;
    halfRewardQueued_ = true;
    if (fullRewardPaid_) return;  // the button paid the whole reward: nothing more on closing
    // Changed in place: the life cycle holds this set, not the field.
    if (!panelActions) panelActions = std::make_shared<UI_Panel_Actions>();
    const GameAquirableTypes what = ButtonSettings.Getting;
    const int half = HalvedOriginalValue;
    *panelActions = UI_Panel_Actions(nullptr, nullptr, nullptr, [what, half] { PayReward(what, half); });
}

void UI_Panel_LevelUp::UseAquirableButton()
{
    if (fullRewardPaid_ || halfRewardQueued_ || ButtonSettings.NeedToWatchAd > 0) return;
    fullRewardPaid_ = true;
    PayReward(ButtonSettings.Getting, ButtonSettings.howMuchGet);
    AdWatchedSuccesully();
}

void UI_Panel_LevelUp::AdWatchedSuccesully()
{
    StartRoutine(ScaleDownButton(Ref<UI_Panel_LevelUp>(this)));
    if (WhatToAquireCount) WhatToAquireCount->Initialize(std::to_string(ButtonSettings.howMuchGet));
}

Routine UI_Panel_LevelUp::ScaleDownButton(Ref<UI_Panel_LevelUp> self)
{
    if (!self) co_return;
    engine::RoutineHandle fitting = self->StartRoutine(SizeFitterFit(self));
    if (self->AquirableButton) {
        auto shrink = AnimateTransformExtensions::AnimateLocalScale(self->AquirableButton->transform(), 0.5f,
                                                                    engine::Vector3::zero());
        shrink->withUnscaledDeltaTime(true);
        Routine run = shrink->Run();
        co_await run;
    }
    if (self) self->StopRoutine(fitting);
}

Routine UI_Panel_LevelUp::SizeFitterFit(Ref<UI_Panel_LevelUp> self)
{
    while (self) {
        if (self->FitterLayoutGroup) {
            self->FitterLayoutGroup->SetEnabled(false);
            self->FitterLayoutGroup->SetEnabled(true);
        }
        co_await engine::NextFrame();
    }
}
