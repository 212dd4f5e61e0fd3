#pragma once
// Opens one generic panel when its button is tapped.

#include "engine/core/Component.h"
#include "game/ui/GenericPanelType.h"

class OpenPanelButton : public engine::Component {
public:
    GenericPanelType OpenThisPanel = GenericPanelType::GameOptionsPanel;

    void OpenPanel();
};
