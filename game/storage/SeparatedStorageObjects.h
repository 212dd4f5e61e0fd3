#pragma once
// The item pools of one draw (a garage visit, a dumpster prize, a pawn-shop
// visitor). The draw removes what it takes from the collection and special
// lists, so one visit offers each of those items at most once.

#include <vector>

#include "game/core/StorageObjectSO.h"

struct SeparatedStorageObjects {
    std::vector<const StorageObjectSO*> ValuableCommonStorageObjects;
    std::vector<const StorageObjectSO*> ZeroValuesCommonStorageObjects;
    std::vector<const StorageObjectSO*> StorageItemsCollections;
    std::vector<const StorageObjectSO*> StorageSpecialItems;

    SeparatedStorageObjects() = default;
    // Commons are split by price; anything in the commons list that is not of
    // kind Common is dropped.
    SeparatedStorageObjects(const std::vector<const StorageObjectSO*>& commonStorageObjects,
                            std::vector<const StorageObjectSO*> storageItemsCollections,
                            std::vector<const StorageObjectSO*> storageSpecialItems);
};
