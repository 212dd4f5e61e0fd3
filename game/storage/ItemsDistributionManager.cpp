/*
 * Keeps the item lists of the game split into found and not yet found, and answers draws from
 * them. The item groups and cities come first, through UseDesignData or UseGameData;
 * AwakeInitialize then builds the flat list for id lookup and the found and not-found lists. The
 * found flags themselves live in the save record, so SaveCollectedObjects writes there and has the
 * lists rebuilt from it. A draw gathers city pools, narrows them with ReturnStorageOBjects and
 * takes items out with PickSimmilarObjectFromList.
 */
#include "game/storage/ItemsDistributionManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/serial/PlatformRandom.h"
#include "game/storage/CitiesSO.h"
#include "game/core/PernamentScene.h"
#include "game/core/SaveLoadManager.h"
#include "game/storage/ItemModelDescription.h"
#include "game/storage/StorageDesignData.h"
#include "game/core/Utility.h"
#include "game/storage/StorageObjectGenerator.h"

namespace {

using ItemList = ItemsDistributionManager::ItemList;

// Null when there is no permanent scene, no save manager or no found record, so each caller tests
// the result.
CollectedObjectSavedData* FoundRecord()
{
    PernamentScene* hub = PernamentScene::instance;
    if (!hub || !hub->saveLoadMgr) return nullptr;
    return hub->saveLoadMgr->LastSavedData.AllObjectSavedData.get();
}

bool Contains(const ItemList& list, const StorageObjectSO* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Null members are dropped here, so the lists built through this helper hold no nulls and can be
// read without a test.
void AppendMembers(ItemList& out, const StorageObjectGroupSO* group)
{
    if (!group) return;
    for (const StorageObjectSO* item : group->GroupedStorageObjects)
        if (item) out.push_back(item);
}

void AppendCollectionMembers(ItemList& out, const StorageObjectCollectionsSO* collections)
{
    if (!collections) return;
    for (const StorageObjectGroupSO* group : collections->AllCollectionGroups) AppendMembers(out, group);
}

// The pick band: a fifth of the price, as the game computes it in floats.
int64_t BandOf(int price) { return static_cast<int64_t>(static_cast<float>(price) * 0.2f); }

} // namespace

// Only pointers into the design data are kept, so that data must outlive this service and must not
// be loaded again while it is in use. The found and not-found lists are not rebuilt here; that
// takes a later UpdateAlreadyDiscoveredItems.
void ItemsDistributionManager::UseDesignData(const StorageDesignData& data)
{
    AllCommonObjects = data.AllCommonObjects;
    AllCollectionObjects = data.AllCollectionObjects;
    AllSpecialObjects = data.AllSpecialObjects;
    AllCities = data.Cities();
}

void ItemsDistributionManager::UseGameData()
{
    const StorageDesignData& data = GameItemData();
    UseDesignData(data);
    RegisterItemModelTemplates(data);
}

void ItemsDistributionManager::AwakeInitialize()
{
    // The chooser lives beside this service unless a scene put one there.
    if (!LevelObjectsGenerator && gameObject()) {
        StorageObjectGenerator* own = gameObject()->GetComponent<StorageObjectGenerator>();
        LevelObjectsGenerator = own ? own : gameObject()->AddComponent<StorageObjectGenerator>();
    }
    // Reads the groups set by UseDesignData; with none set, the lists come out empty and every id
    // lookup gives null.
    AllStorageObjects = GetAllStorageObjects();
    UpdateAlreadyDiscoveredItems();
}

std::vector<StorageObjectsCombined> ItemsDistributionManager::GiveMeAllAvailableStorageOBjects() const
{
    std::vector<StorageObjectsCombined> out;
    PernamentScene* hub = PernamentScene::instance;
    // Without a saved current city no city counts as unlocked, and the result is empty.
    if (!hub || !hub->saveLoadMgr || !hub->saveLoadMgr->LastSavedData.CurrentCityData) return out;
    const int current = static_cast<int>(hub->saveLoadMgr->LastSavedData.CurrentCityData->CityIndex);
    // The current city is included: with a saved index of 2, cities 0, 1 and 2 give their pools
    // and city 3 does not.
    for (const CitiesSO* city : AllCities)
        if (city && static_cast<int>(city->CityIndex) <= current) out.push_back(city->ThisCityStorageObjects);
    return out;
}

SeparatedStorageObjects ItemsDistributionManager::ReturnStorageOBjects(
    const ItemList& commonStorageObjects, const std::vector<const StorageObjectGroupSO*>& storageItemsCollectionsGroup,
    const ItemList& specialStorageObjects) const
{
    // Only collection and special items are held back once found. Commons pass whatever their
    // found state, and the constructor splits them by price.
    return SeparatedStorageObjects(commonStorageObjects,
                                   GiveMeNotDiscoveredCollectionObjectsFromList(storageItemsCollectionsGroup),
                                   GiveMeNotDiscoveredSpecialObjectsFromList(specialStorageObjects));
}

SeparatedStorageObjects ItemsDistributionManager::ReturnStorageOBjects(
    const std::vector<StorageObjectsCombined>& cityPools) const
{
    ItemList commons, specials;
    std::vector<const StorageObjectGroupSO*> groups;
    // Cities may share items. A repeat would make an item more likely to be picked, and would
    // leave a copy behind after the first was taken.
    auto addItems = [](ItemList& to, const StorageObjectGroupSO* group) {
        if (!group) return;
        for (const StorageObjectSO* item : group->GroupedStorageObjects)
            if (item && !Contains(to, item)) to.push_back(item);
    };
    for (const StorageObjectsCombined& pools : cityPools) {
        addItems(commons, pools.CommonStorageObjects);
        // Groups are compared by pointer, so a group listed by several cities is kept once, at the
        // place of its first city.
        if (pools.StorageItemsCollections)
            for (const StorageObjectGroupSO* group : pools.StorageItemsCollections->AllCollectionGroups)
                if (group && std::find(groups.begin(), groups.end(), group) == groups.end()) groups.push_back(group);
        addItems(specials, pools.StorageSpecialItems);
    }
    return ReturnStorageOBjects(commons, groups, specials);
}

ItemList ItemsDistributionManager::GiveMeNotDiscoveredSpecialObjectsFromList(const ItemList& specials) const
{
    ItemList out;
    // An item passes only if it also belongs to the global special group, as the not-found list is
    // built from that. A null never passes, because that list holds none.
    for (const StorageObjectSO* item : specials)
        if (Contains(NotDiscoveredSpecialItems, item)) out.push_back(item);
    return out;
}

ItemList ItemsDistributionManager::GiveMeNotDiscoveredCollectionObjectsFromList(
    const std::vector<const StorageObjectGroupSO*>& groups) const
{
    ItemList out;
    for (const StorageObjectGroupSO* group : groups) {
        if (!group) continue;
        for (const StorageObjectSO* item : group->GroupedStorageObjects)
            if (Contains(NotDiscoveredCollectionItems, item)) out.push_back(item);
    }
    return out;
}

// Joins commons, collections and specials in that order. An item in two groups appears twice,
// which does no harm to the lookup by id. Boxes of the design data are not part of it.
ItemList ItemsDistributionManager::GetAllStorageObjects() const
{
    ItemList out;
    AppendMembers(out, AllCommonObjects);
    AppendCollectionMembers(out, AllCollectionObjects);
    AppendMembers(out, AllSpecialObjects);
    return out;
}

void ItemsDistributionManager::UpdateAlreadyDiscoveredItems()
{
    // Everything starts over as not found and is then sorted by the save record. Emptying all six
    // lists first keeps a second call from doubling their contents.
    AlreadyDiscoveredCommonItems.clear();
    AlreadyDiscoveredCollectionItems.clear();
    AlreadyDiscoveredSpecialItems.clear();
    NotDiscoveredCommonItems.clear();
    NotDiscoveredCollectionItems.clear();
    NotDiscoveredSpecialItems.clear();
    AppendMembers(NotDiscoveredCommonItems, AllCommonObjects);
    AppendCollectionMembers(NotDiscoveredCollectionItems, AllCollectionObjects);
    AppendMembers(NotDiscoveredSpecialItems, AllSpecialObjects);
    SortListByDiscoverability(NotDiscoveredCommonItems, AlreadyDiscoveredCommonItems);
    SortListByDiscoverability(NotDiscoveredCollectionItems, AlreadyDiscoveredCollectionItems);
    SortListByDiscoverability(NotDiscoveredSpecialItems, AlreadyDiscoveredSpecialItems);
}

// Moves found items from the first list to the second, keeping their relative order in both. With
// no save record nothing counts as found and both lists stay as they are.
void ItemsDistributionManager::SortListByDiscoverability(ItemList& NotDiscovered, ItemList& AlreadyDiscovered) const
{
    // The loop runs over a copy because erasing from the list being walked would invalidate its
    // iterators.
    const ItemList snapshot = NotDiscovered;
    for (const StorageObjectSO* item : snapshot) {
        if (!IsFound(item)) continue;
        NotDiscovered.erase(std::find(NotDiscovered.begin(), NotDiscovered.end(), item));
        AlreadyDiscovered.push_back(item);
    }
}

void ItemsDistributionManager::SaveCollectedObjects(const ItemList& FoundObjects)
{
    PernamentScene* hub = PernamentScene::instance;
    SaveLoadManager* save = hub ? hub->saveLoadMgr.get() : nullptr;
    // Flags go in before the save, so that the slot written contains them, and before the rebuild,
    // which reads them back through IsFound. Without a record no flag is set, yet the lists are
    // still rebuilt.
    if (CollectedObjectSavedData* record = FoundRecord())
        for (const StorageObjectSO* item : FoundObjects)
            if (item) record->AddToArray(item->ObjectID);
    if (save) save->SaveSpecific(SaveLoadThis::AllObjects, false);
    UpdateAlreadyDiscoveredItems();
}

const StorageObjectSO* ItemsDistributionManager::PickSimmilarObjectFromList(ItemList& ItemsList, int DesiredPrice,
                                                                             bool ForcePick) const
{
    // ItemsList is changed only when an item is returned.
    if (ItemsList.empty()) return nullptr;
    const ItemList candidates = GetSimmilarPriceObjects(ItemsList, DesiredPrice, ForcePick);
    if (candidates.empty()) return nullptr;
    const int at = engine::PlatformRandom::Default().Range(0, static_cast<int>(candidates.size()));
    const StorageObjectSO* pick = candidates[static_cast<size_t>(at)];
    // Removes one entry, so the same list can serve the next pick without offering this item
    // again.
    ItemsList.erase(std::find(ItemsList.begin(), ItemsList.end(), pick));
    return pick;
}

ItemList ItemsDistributionManager::GetSimmilarPriceObjects(const ItemList& inputObjects, int DesiredPrice,
                                                           bool ForcePick) const
{
    // The band is cut to a whole number: a wish of 99 gives 19.8, so 19, and prices from 80 to 118
    // qualify. Being 64-bit, it also keeps the sums below from overflowing.
    const int64_t band = BandOf(DesiredPrice);
    ItemList out;
    for (const StorageObjectSO* item : inputObjects)
        if (item && item->price >= DesiredPrice - band && item->price <= DesiredPrice + band) out.push_back(item);
    // With ForcePick a non-empty list still yields something when no price lies in the band;
    // otherwise the empty result stands.
    if (out.empty() && ForcePick && !inputObjects.empty()) out = GetNearestPriceObjects(inputObjects, DesiredPrice);
    return out;
}

// Both ends are included, and a minimum above the maximum gives an empty list.
ItemList ItemsDistributionManager::GetObjectsInPriceRangeFromList(const ItemList& inputObjects, int minPrice,
                                                                  int MaxPrice) const
{
    ItemList out;
    for (const StorageObjectSO* item : inputObjects)
        if (item && item->price >= minPrice && item->price <= MaxPrice) out.push_back(item);
    return out;
}

ItemList ItemsDistributionManager::GetNearestPriceObjects(const ItemList& inputObjects, int DesiredPrice) const
{
    ItemList byDistance;
    for (const StorageObjectSO* item : inputObjects)
        if (item) byDistance.push_back(item);
    if (byDistance.empty()) return byDistance;
    auto distance = [DesiredPrice](const StorageObjectSO* item) {
        // Widened before subtracting, so that distant prices can't overflow an int.
        return std::llabs(static_cast<int64_t>(item->price) - DesiredPrice);
    };
    // Being stable, the sort leaves equal distances in input order: for a wish of 100, prices 50
    // and 150 tie and the earlier one leads.
    std::stable_sort(byDistance.begin(), byDistance.end(),
                     [&](const StorageObjectSO* a, const StorageObjectSO* b) { return distance(a) < distance(b); });
    // The band now lies around the nearest price, not the wish. For a wish of 100 and prices 45,
    // 50 and 200, the nearest is 50 with a band of 10, so 50 and 45 are returned.
    const int nearest = byDistance.front()->price;
    const int64_t band = BandOf(nearest);
    ItemList out;
    for (const StorageObjectSO* item : byDistance)
        if (std::llabs(static_cast<int64_t>(item->price) - nearest) <= band) out.push_back(item);
    return out;
}

ItemList ItemsDistributionManager::PickRandomObjects(const ItemList& zeroValueStorageObjects, int Count) const
{
    ItemList shuffled = Utility::ShuffleList(zeroValueStorageObjects);
    // A negative Count gives none and a Count above the size gives the whole shuffled list: 5 out
    // of 3 items returns 3.
    const size_t keep = static_cast<size_t>(std::clamp<int64_t>(Count, 0, static_cast<int64_t>(shuffled.size())));
    shuffled.resize(keep);
    return shuffled;
}

// Searches the list filled by AwakeInitialize and returns the first match, or null for an unknown
// id.
const StorageObjectSO* ItemsDistributionManager::GetObjectFromID(int objectID) const
{
    for (const StorageObjectSO* item : AllStorageObjects)
        if (item && item->ObjectID == objectID) return item;
    return nullptr;
}

bool ItemsDistributionManager::ShoudGenerateObject(int Probability) const
{
    // The draw is at least 1 and at most 100, so a Probability of 0 or less never succeeds and one
    // of 100 or more always does.
    return Probability >= engine::PlatformRandom::Default().Range(1, 100);
}

bool ItemsDistributionManager::IsFound(const StorageObjectSO* item) const
{
    const CollectedObjectSavedData* record = FoundRecord();
    return record && item && record->IsObjectSaved(item->ObjectID);
}
