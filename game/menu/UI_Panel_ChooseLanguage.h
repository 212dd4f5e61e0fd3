#pragma once
// The language panel: one button per enabled language. A tap switches the
// texts at once; closing the panel saves the language.

#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localisation/ILocalizedStaticText.h"
#include "game/ui/TextForLocalization.h"
#include "game/ui/UI_Button_Controller.h"
#include "game/ui/UI_Panel_Logic_Abstact.h"
#include "game/ui/UI_Panel_SelectorController.h"

class UI_Panel_ChooseLanguage : public UI_Panel_Logic_Abstact, public ILocalizedDynamicText {
public:
    engine::Ref<UI_Panel_SelectorControllerUniversal> Selector;
    std::vector<engine::Ref<engine::RectTransform>> ButtonsParent;  // not used
    std::vector<TextForLocalization> LocalizedTextList;
    engine::Ref<UI_Button_Controller> CurrentLanguageButton;

    void InitializeProgressButton(std::function<void()> ButtonAction) override;
    void Initialize(std::shared_ptr<PanelDataClass> panelData) override;
    engine::Routine StartRoutinePanelSpecific() override;
    engine::Routine EndRoutinePanelSpecific() override;
    void OveriddeCloseButton() override;
    void IupdateDynamicText() override;

    void FillLanguages();
    void UpdateButtonLocalization();
};
