#pragma once
// Swaps the click events of several buttons: while enabled each listed button
// runs its row's event; while disabled a click on it does nothing.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class OnClick {
public:
    std::string name;  // for the designer
    engine::Ref<engine::Button> myButton;
    engine::ClickEvent ButtonClick;  // authored with its listeners
};

class ButtonManager : public engine::Component {
public:
    std::vector<OnClick> myButtons;

    void OnEnable() override;
    void OnDisable() override;
};
