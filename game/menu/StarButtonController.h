#pragma once
// The main menu's start button. A first-time player picks a portrait and a
// name before the first scene switch; a returning one goes straight on.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class StarButtonController : public engine::Component {
public:
    std::string SwitchToscene;
    engine::Ref<engine::Button> startButton;

    void Start() override;
    void OnStartPressed();
    // From the press until the player panel has closed or the switch has begun.
    bool Busy() const;

private:
    void SwitchOnce();
    bool panelOpen_ = false;
    bool switched_ = false;
};
