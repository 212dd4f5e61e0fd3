#pragma once
// The free power-up offer at the start of a visit: a price-and-reward button
// (its record decides what it asks) that, once paid, draws a power-up and
// opens the congratulation over this panel. Only the close button closes it.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "game/core/SomethingForSomethigSO.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"
#include "game/ui/UI_Panel_Logic_Abstact.h"

class UI_Panel_GetFreePowerUp : public UI_Panel_Logic_Abstact {
public:
    // The offer's button and its record: a stand-in for the price-and-reward
    // button, which pays at once while no ads are played and so is not
    // offered for a record that asks for ads.
    engine::Ref<engine::Button> GetFreePowerUpBtn;
    engine::Ref<LocalizedTextmeshProInRuntime> GetFreePowerUpBtnText;
    SomethingForSomethigSO ButtonSettings;

    void InitializeProgressButton(std::function<void()>) override {}
    void Initialize(std::shared_ptr<PanelDataClass> panelData) override;
    engine::Routine StartRoutinePanelSpecific() override;
    engine::Routine EndRoutinePanelSpecific() override;
    void OveriddeCloseButton() override;

    void ClosePanel() { ClearPanelRoutine(); }
    void AdFailedToPlay() {}

private:
    void InitializeAqurable(std::function<void()> ButtonAction, std::string _FrontFormattedString,
                            std::string _MiddleFormattedString, std::string _EndFormattedString);
    void Use();
    static engine::Routine OneFrame();

    std::function<void()> buttonAction_;
    bool used_ = false;
};

// The offer's template, its button set up from `offer`; registered with the panel spawner's list.
void RegisterFreePowerUpPanel(SomethingForSomethigSO offer);
