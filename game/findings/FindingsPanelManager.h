#pragma once
// The garage scene's entry to the findings: the cell template of the
// findings list, gathering the items of the won units, and the panel's run.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/core/StorageObjectSO.h"
#include "game/storage/StorageUnit.h"

class FindingsPanelManager : public engine::Component {
public:
    using ItemList = std::vector<const StorageObjectSO*>;
    static FindingsPanelManager* instance;

    engine::Template CellTemplate_;  // root carries UI_FindingsItem

    void Awake() override;
    void OnDestroy() override;

    // Every item of the units in the given order, highest price first (ties keep that order).
    static ItemList GetAllItems(const std::vector<std::shared_ptr<StorageUnit>>& BoughtUnits);
    // No items: one frame. Otherwise the findings panel with their sum as instant cash, until it closes.
    static engine::Routine ShowFindingsPanel(ItemList AllObjects);
    static int CalculateFinalPrice(const ItemList& AllObjects);
    // The scene's cell template, or the game's own where the scene has none.
    static engine::Template CellTemplate();
};

// The game's findings cell: the item's picture over its price, on a card.
engine::Template MakeFindingsCellTemplate();
