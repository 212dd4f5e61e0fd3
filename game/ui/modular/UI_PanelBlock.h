#pragma once
// The blocks of a modular panel. Each keeps the record it was built from and
// gives its loaded instance back to the asset loader when it is destroyed.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/ui/modular/ModularPanelSettingsSO.h"

class UI_PanelBlock : public engine::Component {
public:
    void OnDestroy() override;
};

class UI_PanelBlock_Button : public UI_PanelBlock {
public:
    engine::Ref<engine::Button> myButon;
    engine::Ref<engine::Text> ButtonTextTMPro;
    std::shared_ptr<const ModularPanelBlockSO_Button> mySettings;

    // The button is not wired: the block only shows its name.
    void Initialize(std::shared_ptr<const ModularPanelBlockSO_Button> Settings);
};

class UI_PanelBlock_Image : public UI_PanelBlock {
public:
    engine::Ref<engine::UiImage> myImage;
    std::shared_ptr<const ModularPanelBlockSO_Image> mySettings;

    void Initialize(std::shared_ptr<const ModularPanelBlockSO_Image> Settings);
};

class UI_PanelBlock_Text : public UI_PanelBlock {
public:
    engine::Ref<engine::Text> myText;
    std::shared_ptr<const ModularPanelBlockSO_Text> mySettings;

    // The two characters backslash and n become a line break.
    void Initialize(std::shared_ptr<const ModularPanelBlockSO_Text> Settings);
    static std::string WithLineBreaks(const std::string& text);
};
