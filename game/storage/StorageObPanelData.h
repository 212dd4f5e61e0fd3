/*
 * Carries either one item or a list of items with a price to a panel; the item pointers are kept
 * as given and not owned, so the items must outlive these objects.
 */
#pragma once
// Inputs that carry items to the item panels (catalog, find and findings
// panels, the testing overlay).

#include <utility>
#include <vector>

#include "game/core/StorageObjectSO.h"
#include "game/ui/PanelDataClass.h"

class StorageObPanelData : public PanelDataClass {
public:
    const StorageObjectSO* myStorageObjec = nullptr;
    explicit StorageObPanelData(const StorageObjectSO* item) : myStorageObjec(item) {}
};

class StorageObProp : public PanelDataClass {
public:
    const StorageObjectSO* myStorageObject = nullptr;
    explicit StorageObProp(const StorageObjectSO* item) : myStorageObject(item) {}
};

class StorageObPropList : public PanelDataClass {
public:
    std::vector<const StorageObjectSO*> myStorageObjectsList;
    // Taken as passed in; it is not summed from the list.
    int FinalPrice = 0;
    StorageObPropList(std::vector<const StorageObjectSO*> items, int finalPrice)
        : myStorageObjectsList(std::move(items)), FinalPrice(finalPrice)
    {
    }
};
