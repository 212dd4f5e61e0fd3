#pragma once
// The garage visit's steps of this subsystem: collecting each won unit, and
// the findings at the end. Built into the garage screen by the scene builder.

#include <memory>

#include "engine/core/Object.h"
#include "game/auction/GarageVisitStages.h"
#include "game/findings/CollectingItemsManager.h"

namespace engine {
class RectTransform;
}
class GamePlayManager;

class GarageFindingsScreens : public WrappedVisitScreens {
public:
    explicit GarageFindingsScreens(std::shared_ptr<GarageVisitScreens> inner) : WrappedVisitScreens(std::move(inner)) {}

    engine::Ref<CollectingItemsManager> CollectingItemsMgr;

    engine::Routine CollectItems(std::shared_ptr<StorageUnit> unit) override;
    engine::Routine ShowFindingsPanel(ItemList items) override;
    // The haul's rare, special and collection panels, on the persistent manager's queue.
    engine::Routine ShowRareOrSpecialFoundItems(ItemList items) override;
};

// The collecting panel and its manager under the garage screen's content,
// reporting to the item stage's picks.
CollectingItemsManager* BuildCollectingItems(engine::RectTransform* content, StorageItemStageController* stages);
// The scene's findings manager with the game's cell template.
void BuildFindingsPanelManager(engine::RectTransform* content);
// Wraps the visit's screens so collecting and the findings take their steps.
void InstallFindingsScreens(GamePlayManager& visit, CollectingItemsManager* collecting);
