#pragma once
// The garage screen's hub: references to the scene's screens, and the pause
// button and pause panel, whose actions the visit sets when it is prepared.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/auction/GaragePauseControls.h"
#include "game/garage/UI_Bidding.h"
#include "game/bidding/UI_OpponentsPanel.h"
#include "game/bidding/UI_Prebidding.h"
#include "game/result/UI_GeneralUI.h"
#include "game/result/UI_ResultPanel.h"
#include "game/storage/UI_StorageValuePanel.h"
#include "game/ui/UI_PausePanel.h"

class UI_Manager_Garage : public engine::Component, public GaragePauseControls {
public:
    static UI_Manager_Garage* instance;

    engine::Ref<engine::RectTransform> CanvasRect;
    engine::Ref<UI_ResultPanel> resultPanel;
    engine::Ref<UI_StorageValuePanel> StorageValuePanel;  // a won unit's gain or loss, once collected
    engine::Ref<UI_OpponentsPanel> OpponentsPanel;
    engine::Ref<UI_GeneralUI> GeneralUI;
    engine::Ref<UI_Prebidding> PrebiddingLogic;
    engine::Ref<UI_Bidding> Bidding;
    engine::Ref<engine::Button> PauseButton;
    engine::Ref<UI_PausePanel> myPausePanel;

    void Awake() override;
    void OnDestroy() override;

    // The action first, then the pause panel opens.
    void ButtonPausePressed(std::function<void()> myAction) override;
    // The action first, then the pause panel closes.
    void ButtonResumePressed(std::function<void()> myAction) override;
};
