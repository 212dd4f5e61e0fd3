#pragma once
// The free power-up offer at the start of a visit: a price-and-reward button
// (its record decides what it asks) that, once paid, draws a power-up and
// opens the congratulation over this panel. Only the close button closes it.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/ui/SomethingForSomethigSO.h"
#include "game/ui/UI_Button_Aquirable.h"
#include "game/ui/UI_Panel_Logic_Abstact.h"

class UI_Panel_GetFreePowerUp : public UI_Panel_Logic_Abstact {
public:
    // The offer's price button; its record (design data) decides what it asks.
    engine::Ref<UI_Button_Aquirable> GetFreePowerUpBtn;

    void InitializeProgressButton(std::function<void()>) override {}
    void Initialize(std::shared_ptr<PanelDataClass> panelData) override;
    engine::Routine StartRoutinePanelSpecific() override;
    engine::Routine EndRoutinePanelSpecific() override;
    void OveriddeCloseButton() override;

    void ClosePanel() { ClearPanelRoutine(); }
    void AdFailedToPlay() {}

private:
    static engine::Routine OneFrame();
};

// The offer's template, its button set up from `offer`; registered with the panel spawner's list.
void RegisterFreePowerUpPanel(SomethingForSomethigSO offer);
