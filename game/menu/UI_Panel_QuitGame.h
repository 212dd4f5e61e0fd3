#pragma once
// Asks whether to quit. Game time stands still while it is open (through a
// hold of its own, so other holders keep theirs); yes, or the back key once
// the panel has been open 1 s, quits.

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/ui/UI_Panel_Logic_Abstact.h"

class UI_Panel_QuitGame : public UI_Panel_Logic_Abstact {
public:
    engine::Ref<engine::Button> buttonNo;
    bool ButtonYesPressed = false;

    void InitializeProgressButton(std::function<void()> ButtonAction) override;
    void Initialize(std::shared_ptr<PanelDataClass> panelData) override;
    engine::Routine StartRoutinePanelSpecific() override;
    engine::Routine EndRoutinePanelSpecific() override;
    void OveriddeCloseButton() override;
    void closePanel();

    // Gives the hold back and lets a new panel open when the panel goes
    // without closing (its scene unloaded).
    void OnDestroy() override;

private:
    engine::TimeHold timeHold_;
};
