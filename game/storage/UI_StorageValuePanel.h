#pragma once
// The unit's result once the player has collected everything in it: the
// items' worth minus the price paid, counted up with its sign, green for a
// gain and red for a loss, with a sound for each, until the OK button.
// A fixed panel of the garage screen, opened once per won unit.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/AnimUIPanelOpenableBG.h"
#include "game/ui/AnimUiPanelOpenable.h"

class UI_StorageValuePanel : public engine::Component {
public:
    static constexpr float CountSeconds = 2.0f;
    static constexpr float ButtonSeconds = 0.5f;

    engine::Ref<engine::Component> myFitter;  // not read
    engine::Ref<engine::LayoutGroup> myLayout;
    engine::Ref<AnimUIPanelOpenableBG> UiAnim;
    engine::Ref<AnimUiPanelOpenable> TextAnimPop;
    engine::Ref<engine::Text> TextValue;
    engine::Ref<engine::Button> OkButton;
    bool ButtonPressed = false;
    engine::RoutineHandle FitterRoutine;

    void Start() override;
    void OnEnable() override;

    // Shows the unit's gain or loss; ends once the panel has closed.
    engine::Routine Open(int NewMoney);
    engine::RoutineHandle Close();
    engine::Routine PlayRoutune(int NewMoney);
    engine::Routine UpdateEstimatedPriceTextRoutine(int NewMoney);
    void PlaySound(bool AmInProfit);
    engine::Routine SizeFitterFit();
    void ButtonPassPressed(std::function<void()> myAction);
    void PressButton();

    // The amount as the panel writes it: "+$340", "-$75", "$0".
    static std::string MoneyText(int sign, const std::string& digits);
};
