#pragma once
// The player panel: a name entry and a grid of portrait buttons; its confirm
// button stores name, picture and gender.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UI_Panel_Logic_Abstact.h"
#include "game/ui/UI_Panel_SelectorController.h"

class UI_Panel_ChoosePlayerImageAndName : public UI_Panel_Logic_Abstact {
public:
    engine::Ref<engine::InputField> TMPInput;
    engine::Ref<UI_Panel_SelectorController> Selector;
    std::vector<engine::Ref<engine::RectTransform>> ButtonsParent;
    // One portrait button; carries a UI_SelectorPortrait.
    engine::Template PortraitButtonPrefab;
    int PlayerNameLimit = 16;

    void InitializeProgressButton(std::function<void()> ButtonAction) override;
    void Initialize(std::shared_ptr<PanelDataClass> panelData) override;
    engine::Routine StartRoutinePanelSpecific() override;
    engine::Routine EndRoutinePanelSpecific() override;
    // The close button ends the panel too, storing nothing.
    void OveriddeCloseButton() override;
    void FillCharacters();

    // The saved name into the entry, the saved picture selected.
    void ShowPlayerOldNameAndSelectOldImage();
    // Name, picture index and gender into the player record, then saved.
    void StorePlayerNameAndSelectedImage();

    // The row of portrait k of n in r rows.
    static int RowOfPortrait(int k, int n, int r);
    // Trimmed, at most limit characters, "Nick" when nothing is left.
    static std::string CleanPlayerName(const std::string& typed, int limit);
    int SelectedIndex() const;
};
