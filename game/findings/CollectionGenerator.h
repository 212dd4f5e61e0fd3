#pragma once
// Which collection an item belongs to, whether an item or a whole collection
// has been found, and a haul split into one bundle per collection for the
// collection panels. Reads the found-items record; saves nothing.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/storage/StorageObjectGroupSO.h"
#include "game/ui/PanelDataClass.h"

struct CollectedObjectSavedData;

// One collection and the haul's items of it, in haul order, repeats kept.
struct CollectionFindings {
    const StorageObjectGroupSO* CurrentCollection = nullptr;
    std::vector<const StorageObjectSO*> CollectionObjects;

    CollectionFindings(const StorageObjectGroupSO* collection, std::vector<const StorageObjectSO*> items)
        : CurrentCollection(collection), CollectionObjects(std::move(items))
    {
    }
};

// The input of the collection panel.
class CollectionsData : public PanelDataClass {
public:
    CollectionFindings CollectionData;
    explicit CollectionsData(CollectionFindings data) : CollectionData(std::move(data)) {}
};

class CollectionGenerator : public engine::Component {
public:
    // The first collection, in the collections asset's order, with a member of that id.
    const StorageObjectGroupSO* BelongsToCollection(int ObjectID) const;
    bool IsObjectCollected(const StorageObjectSO* myObject) const;
    // True when every member is found (so also for a collection without members).
    bool IsCollectionCollected(const StorageObjectGroupSO* collection) const;
    // One entry per collection that received items, in order of its first item.
    std::vector<CollectionFindings> SeparateByCollection(const std::vector<const StorageObjectSO*>& CollectionItems) const;

private:
    const CollectedObjectSavedData* Record() const;
    const StorageObjectCollectionsSO* Collections() const;
};
