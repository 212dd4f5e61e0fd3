#pragma once
// The long-lived item service: every item of the game, which of them the
// player has found, the pools of a draw from the cities unlocked so far,
// price-similar picks, lookup by ObjectID and recording found items.

#include <vector>

#include "engine/core/Object.h"
#include "game/core/PernamentSceneAbstractComponent.h"
#include "game/storage/SeparatedStorageObjects.h"
#include "game/storage/StorageObjectGroupSO.h"

struct CitiesSO;
class CollectionGenerator;
class StorageDesignData;
class StorageObjectGenerator;

class ItemsDistributionManager : public PernamentSceneAbstractComponent {
public:
    using ItemList = std::vector<const StorageObjectSO*>;

    engine::Ref<StorageObjectGenerator> LevelObjectsGenerator;
    engine::Ref<::CollectionGenerator> CollectionGenerator;
    const StorageObjectGroupSO* AllCommonObjects = nullptr;
    const StorageObjectCollectionsSO* AllCollectionObjects = nullptr;
    const StorageObjectGroupSO* AllSpecialObjects = nullptr;
    ItemList AllStorageObjects;
    ItemList AlreadyDiscoveredCommonItems;
    ItemList NotDiscoveredCommonItems;
    ItemList AlreadyDiscoveredCollectionItems;
    ItemList NotDiscoveredCollectionItems;
    ItemList AlreadyDiscoveredSpecialItems;
    ItemList NotDiscoveredSpecialItems;

    // Every city in ascending CityIndex; stands in for the garage connector's
    // city list until the city map holds it.
    std::vector<const CitiesSO*> AllCities;

    // Takes the item groups and the cities from the loaded design data.
    void UseDesignData(const StorageDesignData& data);
    // The same from the game's own data folder, with every item model made
    // loadable under its AssetRef.
    void UseGameData();

    void AwakeInitialize() override;
    void StartInitialize() override {}

    // Pools of every city up to the saved current one, in city order.
    std::vector<StorageObjectsCombined> GiveMeAllAvailableStorageOBjects() const;
    SeparatedStorageObjects ReturnStorageOBjects(const ItemList& commonStorageObjects,
                                                 const std::vector<const StorageObjectGroupSO*>& storageItemsCollectionsGroup,
                                                 const ItemList& specialStorageObjects) const;
    // The same from city pools: commons, collection groups and specials of
    // every listed city, each without repeats, in order of first appearance.
    SeparatedStorageObjects ReturnStorageOBjects(const std::vector<StorageObjectsCombined>& cityPools) const;
    ItemList GiveMeNotDiscoveredSpecialObjectsFromList(const ItemList& specials) const;
    ItemList GiveMeNotDiscoveredCollectionObjectsFromList(const std::vector<const StorageObjectGroupSO*>& groups) const;

    ItemList GetAllStorageObjects() const;
    void UpdateAlreadyDiscoveredItems();
    void SortListByDiscoverability(ItemList& NotDiscovered, ItemList& AlreadyDiscovered) const;
    // Sets the found flags, saves slot AllObjects once, rebuilds the lists.
    void SaveCollectedObjects(const ItemList& FoundObjects);

    // Removes and returns an item priced near the wish; null when nothing qualifies.
    const StorageObjectSO* PickSimmilarObjectFromList(ItemList& ItemsList, int DesiredPrice, bool ForcePick) const;
    ItemList GetSimmilarPriceObjects(const ItemList& inputObjects, int DesiredPrice, bool ForcePick) const;
    ItemList GetObjectsInPriceRangeFromList(const ItemList& inputObjects, int minPrice, int MaxPrice) const;
    // Defined for a non-empty list.
    ItemList GetNearestPriceObjects(const ItemList& inputObjects, int DesiredPrice) const;
    ItemList PickRandomObjects(const ItemList& zeroValueStorageObjects, int Count) const;
    const StorageObjectSO* GetObjectFromID(int objectID) const;
    bool ShoudGenerateObject(int Probability) const;

private:
    bool IsFound(const StorageObjectSO* item) const;
};
