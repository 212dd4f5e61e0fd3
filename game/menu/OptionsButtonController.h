#pragma once
// A scene's options button: opens the options panel.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class OptionsButtonController : public engine::Component {
public:
    engine::Ref<engine::Button> optionsButton;
    void Start() override;
};
