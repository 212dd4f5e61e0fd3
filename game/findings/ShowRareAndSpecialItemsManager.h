#pragma once
// Shows the notable finds of a haul: each special item on its own panel,
// then each collection the haul touched on a collection panel. Called after
// the garage's findings, by a dumpster prize and by an item bought from a
// pawning visitor. Every run keeps its own lists, and a run waits until the
// runs started before it have shown their panels.

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/core/StorageObjectSO.h"
#include "game/findings/CollectionGenerator.h"

// One haul's lists.
struct RareAndSpecialRun {
    std::vector<const StorageObjectSO*> AquredItemsList;
    std::vector<CollectionFindings> SeparatedToCollections;
    std::vector<const StorageObjectSO*> CollectibleObjects;  // kind Rare, in haul order
    std::vector<const StorageObjectSO*> RareStorageObjects;  // kind Special, in haul order
};

class ShowRareAndSpecialItemsManager : public engine::Component {
public:
    using ItemList = std::vector<const StorageObjectSO*>;

    // The panels of the haul, after those of earlier runs; wait on it.
    engine::Routine ShowRareOrSpecialFoundItems(ItemList AquredItems);
    // The same run started on the manager, which outlives scene changes; not waited on.
    engine::RoutineHandle StartShowRareOrSpecialFoundItems(ItemList AquredItems);
    // Kind Rare to the first list, kind Special to the second, in input order.
    static void GetSpecialOrRareItems(const ItemList& AquredItems, ItemList& RareObjects, ItemList& SpecialObjects);

    // The run whose panels show now; null between runs.
    const RareAndSpecialRun* CurrentRun() const;
    // Runs started and not yet ended, the one showing first.
    size_t RunsWaiting() const { return runs_.size(); }

private:
    static engine::Routine Show(engine::Ref<ShowRareAndSpecialItemsManager> self, ItemList AquredItems);
    std::deque<std::shared_ptr<RareAndSpecialRun>> runs_;
};
