/*
 * Takes a press on the start button either straight to the scene switch or through the player
 * panel first. Busy guards the way in, and both paths end in SwitchOnce, which lets this component
 * begin one switch at most.
 */
#include "game/menu/StarButtonController.h"

#include "game/core/PernamentScene.h"
#include "game/core/PlayerSettingsManager.h"
#include "game/menu/MenuShared.h"
#include "game/menu/UI_Panel_ChoosePlayerImageAndName.h"
#include "game/ui/TransitionManager.h"
#include "game/ui/UI_PanelSpawner.h"

namespace {
TransitionManager* Transitions()
{
    PernamentScene* hub = PernamentScene::instance;
    return hub ? hub->TransitionMgr.get() : nullptr;
}
} // namespace

void StarButtonController::Start()
{
    if (!startButton) return;
    startButton->onClick.RemoveAllListeners();
    engine::Ref<StarButtonController> self(this);
    startButton->onClick.AddListener([self] {
        if (self) self->OnStartPressed();
    });
}

bool StarButtonController::Busy() const
{
    TransitionManager* t = Transitions();
    return panelOpen_ || switched_ || (t && t->IsSwitching());
}

void StarButtonController::SwitchOnce()
{
    TransitionManager* t = Transitions();
    if (switched_ || !t) return;
    // Stays down when there is no transition manager, so a later press can try again.
    switched_ = true;
    t->SwitchToScene(SwitchToscene);
}

void StarButtonController::OnStartPressed()
{
    if (Busy()) return;
    // A stored PID of -1 means no portrait has been chosen yet; 0 is already a valid choice.
    if (PlayerSettingsManager::GetStoredPlayerData().PID != -1) {
        SwitchOnce();
        return;
    }
    UI_PanelSpawner* spawner = MenuSpawner();
    if (!spawner) return;
    panelOpen_ = true;
    engine::Ref<StarButtonController> self(this);
    // The panel may close without a picture chosen (its close button): then
    // the player stays in the menu.
    auto actions = std::make_shared<UI_Panel_Actions>(nullptr, nullptr, nullptr, [self] {
        if (!self) return;
        // Lowered before the PID test, so the button works again after a cancelled panel.
        // Confirming without a portrait also leaves -1 and stays in the menu.
        self->panelOpen_ = false;
        if (PlayerSettingsManager::GetStoredPlayerData().PID != -1) self->SwitchOnce();
    });
    StartRoutine(spawner->CreatePanel<UI_Panel_ChoosePlayerImageAndName>(nullptr, actions));
}
