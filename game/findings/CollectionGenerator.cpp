/*
 * Answers questions about collections by joining two sources reached through the PernamentScene
 * hub: the collections asset and the saved record of found items. Both are looked up afresh on
 * each call and may be missing, in which case no item counts as found or belongs to a collection.
 * SeparateByCollection builds on BelongsToCollection, and IsCollectionCollected on
 * IsObjectCollected.
 */
#include "game/findings/CollectionGenerator.h"

#include <algorithm>

#include "game/core/PernamentScene.h"
#include "game/core/SaveLoadManager.h"
#include "game/storage/ItemsDistributionManager.h"

const CollectedObjectSavedData* CollectionGenerator::Record() const
{
    PernamentScene* hub = PernamentScene::instance;
    if (!hub || !hub->saveLoadMgr) return nullptr;
    // The record stays owned by the save data, so the pointer is meant for use at once and not for
    // keeping.
    return hub->saveLoadMgr->LastSavedData.AllObjectSavedData.get();
}

const StorageObjectCollectionsSO* CollectionGenerator::Collections() const
{
    PernamentScene* hub = PernamentScene::instance;
    return hub && hub->itemDistributMgr ? hub->itemDistributMgr->AllCollectionObjects : nullptr;
}

const StorageObjectGroupSO* CollectionGenerator::BelongsToCollection(int ObjectID) const
{
    const StorageObjectCollectionsSO* all = Collections();
    if (!all) return nullptr;
    for (const StorageObjectGroupSO* collection : all->AllCollectionGroups) {
        if (!collection) continue;
        for (const StorageObjectSO* member : collection->GroupedStorageObjects)
            if (member && member->ObjectID == ObjectID) return collection;
    }
    return nullptr;
}

bool CollectionGenerator::IsObjectCollected(const StorageObjectSO* myObject) const
{
    const CollectedObjectSavedData* record = Record();
    return record && myObject && record->IsObjectSaved(myObject->ObjectID);
}

bool CollectionGenerator::IsCollectionCollected(const StorageObjectGroupSO* collection) const
{
    if (!collection) return false;
    // An empty member entry counts as not found, so it keeps the whole collection from being
    // complete.
    for (const StorageObjectSO* member : collection->GroupedStorageObjects)
        if (!IsObjectCollected(member)) return false;
    return true;
}

std::vector<CollectionFindings> CollectionGenerator::SeparateByCollection(
    const std::vector<const StorageObjectSO*>& CollectionItems) const
{
    std::vector<CollectionFindings> result;
    for (const StorageObjectSO* item : CollectionItems) {
        if (!item) continue;
        const StorageObjectGroupSO* collection = BelongsToCollection(item->ObjectID);
        // Items outside every collection are left out of the result.
        if (!collection) continue;
        // Compared by address, so later items join the bundle their collection already has: a haul
        // of A1, B1, A2 gives A with A1, A2 and then B with B1.
        auto same = std::find_if(result.begin(), result.end(),
                                 [collection](const CollectionFindings& f) { return f.CurrentCollection == collection; });
        if (same != result.end()) same->CollectionObjects.push_back(item);
        else result.emplace_back(collection, std::vector<const StorageObjectSO*>{item});
    }
    return result;
}
