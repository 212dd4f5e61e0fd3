#pragma once
// Groups of items: a collection, the commons, the specials or the boxes pool;
// a collection category bundles collections. Design data, read-only.

#include <string>
#include <vector>

#include "game/storage/CollectionPrice.h"
#include "game/core/StorageObjectSO.h"

struct StorageObjectGroupSO {
    std::string GroupName;  // authoring label
    LocalizatianStorageObjectsNames LocalizedGroupNames{StorageObjectNameEnums::Box};  // shown for collections
    CollectionPrice Price;
    std::vector<const StorageObjectSO*> GroupedStorageObjects;  // authoring order
};

struct StorageObjectCollectionsSO {
    ObjectCategory CollectionCategory = ObjectCategory::NONE;
    std::vector<const StorageObjectGroupSO*> AllCollectionGroups;
};

// A city's pools.
struct StorageObjectsCombined {
    const StorageObjectGroupSO* CommonStorageObjects = nullptr;
    const StorageObjectCollectionsSO* StorageItemsCollections = nullptr;
    const StorageObjectGroupSO* StorageSpecialItems = nullptr;
};
