#pragma once
// The base of a modular panel: frame, header, close button and the content
// area that receives the blocks. The close button is shown or hidden by the
// settings but not wired: a modular panel has no close handling of its own.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/AnimUIPanelOpenableBG.h"
#include "game/ui/modular/ModularPanelSettingsSO.h"

class UI_Panel_Base : public engine::Component {
public:
    engine::Ref<engine::RectTransform> Content;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::Text> HeaderText;
    engine::Ref<engine::Canvas> MainCanvas;
    engine::Ref<AnimUIPanelOpenableBG> panelAnim;
    std::shared_ptr<const ModularPanelSettingsSO> PanelSettings;

    void Initialize(std::shared_ptr<const ModularPanelSettingsSO> modularPanelSettingsSO);
};
