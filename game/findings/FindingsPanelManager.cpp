/*
 * Ends a garage visit by adding up the prices of the collected items, opening the findings panel
 * with the list and its sum, and waiting until that panel is done. The work is in static methods,
 * which run without a manager in the scene. The registered instance matters just for the cell
 * template it may carry.
 */
#include "game/findings/FindingsPanelManager.h"

#include <algorithm>

#include "game/auction/GarageVisitStages.h"
#include "game/core/PernamentScene.h"
#include "game/findings/UI_Panel_Findings.h"
#include "game/ui/UI_PanelSpawner.h"

FindingsPanelManager* FindingsPanelManager::instance = nullptr;

void FindingsPanelManager::Awake()
{
    if (instance && instance != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
}

void FindingsPanelManager::OnDestroy()
{
    // A duplicate destroyed in Awake also ends up here, and must not clear the pointer to the
    // manager that stays.
    if (instance == this) instance = nullptr;
}

FindingsPanelManager::ItemList FindingsPanelManager::GetAllItems(const std::vector<std::shared_ptr<StorageUnit>>& BoughtUnits)
{
    return GarageVisitScreens().GetAllItems(BoughtUnits);
}

int FindingsPanelManager::CalculateFinalPrice(const ItemList& AllObjects)
{
    long long sum = 0;
    for (const StorageObjectSO* item : AllObjects)
        if (item) sum += item->price;
    // A haul never comes near it; saturated rather than wrapped.
    return static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
}

engine::Template FindingsPanelManager::CellTemplate()
{
    // Without a scene template the fallback is built on the first call that needs it, then reused.
    if (instance && instance->CellTemplate_) return instance->CellTemplate_;
    static const engine::Template own = MakeFindingsCellTemplate();
    return own;
}

engine::Routine FindingsPanelManager::ShowFindingsPanel(ItemList AllObjects)
{
    if (AllObjects.empty()) {
        co_await engine::NextFrame();
        co_return;
    }
    PernamentScene* hub = PernamentScene::instance;
    engine::Ref<UI_PanelSpawner> spawner = hub ? hub->panelSpawner : engine::Ref<UI_PanelSpawner>();
    if (spawner) {
        // Summed in its own statement because the next line moves the list away.
        const int cash = CalculateFinalPrice(AllObjects);
        auto input = std::make_shared<StorageObPropList>(std::move(AllObjects), cash);
        engine::Routine panel = spawner->CreatePanel<UI_Panel_Findings>(input);
        co_await panel;
    }
    co_await engine::NextFrame();
}
