/*
 * Sorts the items of one draw into four lists: commons are filtered and split by price, while the
 * collection and special lists are taken over as given.
 */
#include "game/storage/SeparatedStorageObjects.h"

#include <utility>

SeparatedStorageObjects::SeparatedStorageObjects(const std::vector<const StorageObjectSO*>& commonStorageObjects,
                                                 std::vector<const StorageObjectSO*> storageItemsCollections,
                                                 std::vector<const StorageObjectSO*> storageSpecialItems)
    : StorageItemsCollections(std::move(storageItemsCollections)), StorageSpecialItems(std::move(storageSpecialItems))
{
    for (const StorageObjectSO* item : commonStorageObjects) {
        // Null entries are dropped as well, so both common lists can be read without a test.
        if (!item || item->objectType != ObjectType::Common) continue;
        if (item->price != 0)
            ValuableCommonStorageObjects.push_back(item);
        else
            ZeroValuesCommonStorageObjects.push_back(item);
    }
}
