/*
 * Supplies the inventory counter's text pattern and makes its button open the inventory panel for
 * looking only.
 */
#include "game/pawnshop/InventoryController.h"

#include "game/core/PernamentScene.h"
#include "game/core/audio/SoundManager.h"
#include "game/pawnshop/PawnShopManager.h"
#include "game/ui/UI_PanelSpawner.h"

// Only the maximum is filled in here; {0} stays in the text for the count, so 7 gives "{0}/7".
std::string InventoryController::GetString(int, int, int MaxValue) { return "{0}/" + std::to_string(MaxValue); }

void InventoryController::OnEnable()
{
    DataController::OnEnable();
    if (!BuyMoreButton) return;
    engine::Ref<InventoryController> self(this);
    BuyMoreButton->onClick.RemoveAllListeners();
    BuyMoreButton->onClick.AddListener([self] {
        if (self) self->SetBuyMoreButtonEvent();
    });
    BuyMoreButton->onClick.AddListener([] { SoundManager::Play(SoundFxTypes::ButtonClick, 1.0f); });
}

void InventoryController::SetBuyMoreButtonEvent()
{
    PernamentScene* hub = PernamentScene::instance;
    if (!hub) return;
    // Set before the panel is created: the panel reads it in Initialize, and a leftover Picking
    // would make its cells choose an item to sell.
    if (hub->pawnShopmanager) hub->pawnShopmanager->InventoryOpenType = PawnShopInventoryType::Showing;
    if (hub->panelSpawner) hub->panelSpawner->StartRoutine(hub->panelSpawner->CreatePanel(GenericPanelType::PawnShopInventory));
}
