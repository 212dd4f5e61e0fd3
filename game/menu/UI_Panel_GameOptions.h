#pragma once
// The options panel: sound and music switches, and the language and player
// buttons that open their own panels on top of this one.

#include "engine/core/Object.h"
#include "game/core/localisation/ILocalizedStaticText.h"
#include "game/ui/UI_Button_Controller.h"
#include "game/ui/UI_Panel_Logic_Abstact.h"
#include "game/ui/UI_Toggle_Controller.h"

class UI_Panel_GameOptions : public UI_Panel_Logic_Abstact, public ILocalizedDynamicText {
public:
    engine::Ref<UI_Button_Controller_WithLabel> ChooseLanguageBtnCtrl;
    engine::Ref<UI_Button_Controller_WithLabel> ChoosePlayerBtnCtrl;
    engine::Ref<UI_Toggle_Controller> SoundToggle;
    engine::Ref<UI_Toggle_Controller> MusicToggle;

    void InitializeProgressButton(std::function<void()> ButtonAction) override;
    void Initialize(std::shared_ptr<PanelDataClass> panelData) override;
    engine::Routine StartRoutinePanelSpecific() override;
    engine::Routine EndRoutinePanelSpecific() override;
    void OveriddeCloseButton() override;
    void IupdateDynamicText() override;

    void InitializeChooseLanguage();
    void InitializeChoosePlayer();
    void FillLanguageButtonData();
    void FillPlayerButtonData();
};
