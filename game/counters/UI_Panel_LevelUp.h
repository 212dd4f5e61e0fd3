#pragma once
// The panel of one level gained: the reward is paid once, either half of it
// on closing or the whole of it by the price button (after its ads), which
// then shrinks away.

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/counters/LevelUpData.h"
#include "game/ui/UI_Button_Aquirable.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"
#include "game/ui/UI_Panel_Logic_Abstact.h"

class UI_Panel_LevelUp : public UI_Panel_Logic_Abstact {
public:
    std::shared_ptr<::LevelUpData> LevelUpData;
    engine::Ref<engine::Text> LevelUpText;
    engine::Ref<engine::UiImage> WhatToAquire;
    engine::Ref<LocalizedTextmeshProInRuntime> WhatToAquireCount;
    engine::Ref<engine::LayoutGroup> FitterLayoutGroup;
    // The watch-ads button; its record is the reward (scene data).
    engine::Ref<UI_Button_Aquirable> AquirableButton;
    int HalvedOriginalValue = 0;

    void InitializeProgressButton(std::function<void()> ButtonAction) override;
    void Initialize(std::shared_ptr<PanelDataClass> panelData) override;
    engine::Routine StartRoutinePanelSpecific() override;
    engine::Routine EndRoutinePanelSpecific() override;
    void OveriddeCloseButton() override;

    // After the button's transaction has paid the full reward: the button goes.
    void AdWatchedSuccesully();

private:
    static engine::Routine WaitOneFrame();
    static engine::Routine ScaleDownButton(engine::Ref<UI_Panel_LevelUp> self);
    static engine::Routine SizeFitterFit(engine::Ref<UI_Panel_LevelUp> self);
    void CloseAndPayHalf();
    SomethingForSomethigSO Reward() const;

    bool fullRewardPaid_ = false;
    bool halfRewardQueued_ = false;
};
