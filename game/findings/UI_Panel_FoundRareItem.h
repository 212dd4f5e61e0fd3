#pragma once
// A special find on its own: a congratulation over the item's picture and
// name, closed by its OK or close button.

#include "engine/core/Object.h"
#include "game/findings/UI_StorageObjectItem.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"
#include "game/ui/UI_Button_Controller.h"
#include "game/ui/UI_Panel_Logic_Abstact.h"

class UI_Panel_FoundRareItem : public UI_Panel_Logic_Abstact {
public:
    engine::Ref<LocalizedTextmeshProInRuntime> HeaderLabelText_L;
    engine::Ref<LocalizedTextmeshProInRuntime> FistLineText_L;
    engine::Ref<UI_StorageObjectItem> StorageObjectItem;
    engine::Ref<LocalizedTextmeshProInRuntime> ButtonText_L;
    engine::Ref<LocalizedTextmeshProInRuntime> ItemNameText;
    engine::Ref<UI_Button_Controller> buttonCtrl;
    const StorageObjectSO* CurrentSpecialOrRareObject = nullptr;

    void InitializeProgressButton(std::function<void()> ButtonAction) override;
    // Takes a StorageObProp.
    void Initialize(std::shared_ptr<PanelDataClass> panelData) override;
    engine::Routine StartRoutinePanelSpecific() override;
    engine::Routine EndRoutinePanelSpecific() override;
    void OveriddeCloseButton() override;
};
