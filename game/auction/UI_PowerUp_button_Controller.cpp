/*
 * Reflects a power-up's availability on its button and leads from there to the store. A check that
 * finds it usable enables the button, restores full opacity and starts a pop, while an unusable
 * one is just disabled and faded. The pop's handle is kept in AnimRotine so that a new check can
 * restart it.
 */
#include "game/auction/UI_PowerUp_button_Controller.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "game/core/PernamentScene.h"
#include "game/ui/ShopData.h"
#include "game/ui/UI_PanelSpawner.h"

using engine::Ref;
using engine::Routine;

// The default case also marks managers that are no power-ups; SetBuyMoreButtonEvent opens no store
// for them.
GameAquirableTypes UI_PowerUp_button_Controller::ShopShowFirstFor(DataManagersTypes type)
{
    switch (type) {
    case DataManagersTypes::powerUpApprisalManager: return GameAquirableTypes::PowerupApprisal;
    case DataManagersTypes::powerUpXrayManager: return GameAquirableTypes::PowerupXray;
    case DataManagersTypes::powerUpKickOfManager: return GameAquirableTypes::PowerupKickout;
    default: return GameAquirableTypes::NONE;
    }
}

void UI_PowerUp_button_Controller::SetBuyMoreButtonEvent()
{
    const GameAquirableTypes first = ShopShowFirstFor(ConnectTo());
    PernamentScene* hub = PernamentScene::instance;
    if (first == GameAquirableTypes::NONE || !hub || !hub->panelSpawner) return;
    // The store opens in a routine of its own, so the click handler returns without waiting for
    // the panel.
    StartRoutine(hub->panelSpawner->CreatePanel(PanelClassId::Of<UI_Panel_Store>(), std::make_shared<ShopData>(first),
                                                nullptr));
}

void UI_PowerUp_button_Controller::SetAvailability(bool isAvailable)
{
    if (thisButton) thisButton->SetInteractable(isAvailable);
    if (isAvailable) PlayPanelAnim(true);
    if (IconsCanvasGroup) IconsCanvasGroup->SetAlpha(isAvailable ? 1.0f : UnavailableAlpha);
}

void UI_PowerUp_button_Controller::PlayPanelAnim(bool isAvailable)
{
    // Restarted, never run twice at once; a hidden bar has nothing to pop.
    if (AnimRotine.IsRunning()) StopRoutine(AnimRotine);
    if (!gameObject()->activeInHierarchy()) return;
    AnimRotine = StartRoutine(PlayRoutine(isAvailable));
}

Routine UI_PowerUp_button_Controller::PlayRoutine(bool isAvailable)
{
    return PopRoutine(Ref<UI_PowerUp_button_Controller>(this), isAvailable);
}

// Static with a counted-in reference as its argument: the routine tests that reference before it
// reaches the panel, instead of relying on an implicit this. A call with isAvailable false ends
// here without a pop.
Routine UI_PowerUp_button_Controller::PopRoutine(Ref<UI_PowerUp_button_Controller> self, bool isAvailable)
{
    if (!self || !isAvailable || !self->openablePanel) co_return;
    engine::RoutineHandle pop = self->openablePanel->Pop(false);
    co_await pop;
}
