/*
 * Decides what a storage unit contains and drives the routines that fill the garage with it. Drawn
 * items are split into loose and packed ones, the packed ones are grouped by category into boxes,
 * and loose items and boxes together are sorted into a placement order. GenerateStorage then hands
 * the order and the box plans to the StorageGenerator, which needs its cell counts updated and its
 * grid rebuilt first. Models are loaded one at a time, and one that cannot be loaded or measured
 * is left out. The current unit, city and pools stay in members, which the item stage and a later
 * regeneration read.
 */
#include "game/storage/StorageManagerGarage.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/core/Log.h"
#include "game/storage/FreshRandom.h"
#include "engine/serial/PlatformRandom.h"
#include "game/storage/CitiesSO.h"
#include "game/core/PernamentScene.h"
#include "game/storage/ItemsDistributionManager.h"
#include "game/storage/StorageItemClickable.h"
#include "game/storage/StorageObjectGenerator.h"
#include "game/storage/StorageTutorialLink.h"

namespace {

using ItemList = StorageManagerGarage::ItemList;

// Compares pointers, so two designs with equal data still count as different items.
bool Contains(const ItemList& list, const StorageObjectSO* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

bool IsXrayTutorialItemIn(const ItemList& list)
{
    // The item, its presence in this list and the tutorial unit must all hold; in other units the
    // same design is packed like the rest.
    return StorageTutorialLink::XrayTutorialItem() &&
           Contains(list, StorageTutorialLink::XrayTutorialItem()) && StorageTutorialLink::IsXrayTutorialUnit();
}

// Ascending sort key of the placement order; the stackable rank makes No the
// largest and FromFloor the smallest among equal footprints.
std::pair<int, int> OrderKey(const StorageObjectSO* item, OrderObjectsBy orderBy)
{
    // For a size of 2 x 3 x 4, VoxelCount gives 24, while both XY orders give 6 and ignore z.
    const Vector3Int& v = item->voxels;
    switch (orderBy) {
    case OrderObjectsBy::VoxelCount: return {v.x * v.y * v.z, 0};
    case OrderObjectsBy::XYVoxelCount: return {v.x * v.y, 0};
    case OrderObjectsBy::XYVoxelCountStackable: {
        // With equal footprints of 6 the keys are (6, 3) for No, (6, 2) for Anywhere and (6, 1)
        // for FromFloor. OrderStorageObjects reverses the ascending order, so No is placed first
        // and FromFloor last.
        int rank = 0;
        switch (item->stackable) {
        case Stackable::No: rank = 3; break;
        case Stackable::FromFloor: rank = 1; break;
        case Stackable::Anywhere: rank = 2; break;
        }
        return {v.x * v.y, rank};
    }
    }
    // An order value outside the enum gives equal keys, so the sort itself moves nothing.
    return {0, 0};
}

} // namespace

void StorageManagerGarage::CreateStorageOBjects(const CitiesSO& CurrentCity, SeparatedStorageObjects& LevelStorageOBjects,
                                                ItemList& myStorageObjects, std::vector<::BoxedObjects>& BoxedObjects,
                                                bool ColectionProbability, bool SpeciaProbability)
{
    // Without a hub, service or generator the list stays empty. The unit then holds no more than
    // the tutorial item, if this is its unit.
    ItemList items;
    PernamentScene* hub = PernamentScene::instance;
    ItemsDistributionManager* service = hub ? hub->itemDistributMgr.get() : nullptr;
    if (service && service->LevelObjectsGenerator)
        items = service->LevelObjectsGenerator->GenerateStorageObjects(CurrentCity.MinPrice, CurrentCity.MaxPrice,
                                                                       LevelStorageOBjects, ColectionProbability,
                                                                       SpeciaProbability, &LastChoice);
    engine::Log::Info(engine::Log::Str("Unit items aim at ", LastChoice.Target, " in ", LastChoice.Steps, " picks"));
    // Boxes have to be planned before the final sort, because the boxes themselves are placed like
    // other things.
    BoxedNoBoxedObjects decision = GenerateCurrentStorageObjectsAndBoxes(items);
    ItemList unboxable;
    BoxedObjects = CreateBoxedStorageOBjects(decision.BoxedObjects, &unboxable);

    // Three sources make up the placement list: loose items, items no box would take, and the
    // boxes. Packed items appear only in their box's plan, so they are not also placed on their
    // own.
    ItemList things = decision.NoBoxedObjects;
    things.insert(things.end(), unboxable.begin(), unboxable.end());
    for (const ::BoxedObjects& box : BoxedObjects) things.push_back(box.BoxObject);
    myStorageObjects = OrderStorageObjects(things, orderObjectsBy);
}

BoxedNoBoxedObjects StorageManagerGarage::GenerateCurrentStorageObjectsAndBoxes(const ItemList& _StorageObjects)
{
    // Keeps the draw as it came, before the split into loose and packed.
    StorageObjects = _StorageObjects;
    engine::DotNetRandom rng = FreshRandom();
    ItemList loose, packed;
    for (const StorageObjectSO* item : _StorageObjects) {
        // Nulls are dropped here, and the steps after this one rely on it: grouping, size sums and
        // sort keys dereference items without a test.
        if (!item) continue;
        switch (item->Settings) {
        case ObjectSettings::InsideBox: packed.push_back(item); break;
        case ObjectSettings::EndpointOrInsideBox:
            (rng.Next(1, 100) >= 51 ? packed : loose).push_back(item);  // packed with chance 49 in 99
            break;
        // A box that was drawn as an item stands on its own; it is not packed into another box.
        case ObjectSettings::Box:
        case ObjectSettings::Endpoint: loose.push_back(item); break;
        }
    }
    return BoxedNoBoxedObjects(std::move(loose), std::move(packed));
}

std::vector<::BoxedObjects> StorageManagerGarage::CreateBoxedStorageOBjects(ItemList boxedStorageObjects,
                                                                            ItemList* leftLoose)
{
    // The tutorial item joins the packed items without a draw. The parameter is a copy, so the
    // caller's list does not change.
    if (StorageTutorialLink::XrayTutorialItem() && StorageTutorialLink::IsXrayTutorialUnit())
        boxedStorageObjects.push_back(StorageTutorialLink::XrayTutorialItem());

    // Both arrays use the category number as index, so items[c] and boxes[c] belong together.
    const CategoryLists items = SeparateTocategories(boxedStorageObjects);
    const CategoryLists boxes = SeparateBoxesToCategories();
    std::vector<::BoxedObjects> result;
    for (int c = 0; c < ObjectCategoryCount; ++c) {
        // Also guarantees that the box planning below gets at least one item.
        if (items[c].empty()) continue;
        if (boxes[c].empty()) {
            // The data should give every packable category a box; without one the items stay loose.
            for (const StorageObjectSO* item : items[c]) {
                engine::Log::Warning(engine::Log::Str("No box accepts category ",
                                                      NameOf(static_cast<ObjectCategory>(c)), ": ",
                                                      item->NameForChecking, " stays loose"));
                // Goes back to the caller, which adds these items to the loose ones; with a null
                // list they would appear in the log only.
                if (leftLoose) leftLoose->push_back(item);
            }
            continue;
        }
        std::vector<::BoxedObjects> planned = CreateOneOrMoreBoxesFromStorageObjects(items[c], boxes[c]);
        result.insert(result.end(), planned.begin(), planned.end());
    }
    return result;
}

StorageManagerGarage::CategoryLists StorageManagerGarage::SeparateTocategories(const ItemList& boxedStorageObjects) const
{
    CategoryLists lists = CreateEmthyCategoryList();
    for (const StorageObjectSO* item : boxedStorageObjects) {
        const int c = static_cast<int>(item->objectCategory);
        // The range check guards the array index. An item with a category outside the range enters
        // no list and so no box.
        if (c >= 0 && c < ObjectCategoryCount) lists[c].push_back(item);
    }
    return lists;
}

StorageManagerGarage::CategoryLists StorageManagerGarage::SeparateBoxesToCategories() const
{
    CategoryLists lists = CreateEmthyCategoryList();
    if (!AllBoxes) return lists;
    for (const StorageObjectSO* box : AllBoxes->GroupedStorageObjects) {
        // Only boxes that accept by category take part; boxes with another rule are passed over.
        if (!box || box->canBoxThese != CanBoxThese::Categorys) continue;
        for (ObjectCategory category : box->BoxOnlyTheseCategories) {
            const int c = static_cast<int>(category);
            // A box that names three categories is listed under all three, and since lists hold
            // pointers to designs, the same design can be used for several planned boxes.
            if (c >= 0 && c < ObjectCategoryCount) lists[c].push_back(box);
        }
    }
    return lists;
}

StorageManagerGarage::CategoryLists StorageManagerGarage::CreateEmthyCategoryList() { return CategoryLists{}; }

std::vector<::BoxedObjects> StorageManagerGarage::CreateOneOrMoreBoxesFromStorageObjects(const ItemList& objectsList,
                                                                                         const ItemList& SeparatedBoxes)
{
    const int count = static_cast<int>(objectsList.size());
    // Five items therefore go into one to four boxes, so at least one box holds two or more.
    int n = engine::PlatformRandom::Default().Range(1, count);  // 1..count-1; 1 for one item
    // As many groups as items means one item in each, which isolates the tutorial item and also
    // gives the others of its category single boxes.
    if (IsXrayTutorialItemIn(objectsList)) n = count;          // the tutorial item gets a box of its own
    std::vector<::BoxedObjects> result;
    for (const ItemList& group : CreateHowManyGroups(n, objectsList))
        result.push_back(GetBoxToFitItemsInIt(group, SeparatedBoxes));
    return result;
}

std::vector<ItemList> StorageManagerGarage::CreateHowManyGroups(int howManyBoxes, const ItemList& objectsList)
{
    // A negative count becomes zero, and the early return then avoids a division by zero in the
    // modulo below.
    std::vector<ItemList> groups(static_cast<size_t>(std::max(howManyBoxes, 0)));
    if (groups.empty()) return groups;
    // Deals the items out in turn: five items over two groups give items 0, 2, 4 and 1, 3. Group
    // sizes differ by one at most, and no group stays empty as long as there are no more groups
    // than items.
    for (size_t i = 0; i < objectsList.size(); ++i) groups[i % groups.size()].push_back(objectsList[i]);
    return groups;
}

::BoxedObjects StorageManagerGarage::GetBoxToFitItemsInIt(const ItemList& objectsList, const ItemList& AllPosibleBoxes)
{
    int size = 0;
    // The cell counts are simply added, so items of 4 and 6 cells look for a box near 10. Whether
    // their shapes fit together is not tested.
    for (const StorageObjectSO* item : objectsList) size += item->VoxelCount();
    ::BoxedObjects planned = GetFittingBox(size, AllPosibleBoxes);
    // The plan comes back with a box but no contents; they are filled in before it is stored or
    // returned.
    planned.InsideBoxObjects = objectsList;
    // Has to happen before OrderStorageObjects runs, which looks this plan up to move its box to
    // the front.
    if (IsXrayTutorialItemIn(objectsList)) StorageTutorialLink::Level2XrayBoxedObject = planned;
    return planned;
}

::BoxedObjects StorageManagerGarage::GetFittingBox(int VoxelSize, const ItemList& AllPosibleBoxes)
{
    // The first of the nearest sizes: a stable order keeps the pool's order on ties.
    const StorageObjectSO* best = nullptr;
    int bestDistance = 0;
    for (const StorageObjectSO* box : AllPosibleBoxes) {
        if (!box) continue;
        // The distance is absolute, so a box smaller than the sum can win: for 10 cells, 9 beats
        // 12.
        const int distance = std::abs(box->VoxelCount() - VoxelSize);
        // Strictly less keeps the earlier box on a tie: for 10 cells, 8 and 12 are both 2 away and
        // the one listed first stays.
        if (!best || distance < bestDistance) {
            best = box;
            bestDistance = distance;
        }
    }
    // The box is null only if the pool has no usable entry; the caller skips categories without
    // boxes, so a planned box has a design.
    return ::BoxedObjects(best, {});
}

ItemList StorageManagerGarage::OrderStorageObjects(const ItemList& myObjects, OrderObjectsBy orderBy) const
{
    ItemList sorted = myObjects;
    // Sorts ascending and is then reversed, so the largest come first and are placed while the
    // grid is still empty. The reversal also turns equal items round: A (6), B (4), C (6) sort to
    // B, A, C and end as C, A, B.
    std::stable_sort(sorted.begin(), sorted.end(), [orderBy](const StorageObjectSO* a, const StorageObjectSO* b) {
        return OrderKey(a, orderBy) < OrderKey(b, orderBy);
    });
    std::reverse(sorted.begin(), sorted.end());

    const auto& tutorialBox = StorageTutorialLink::Level2XrayBoxedObject;
    // The tutorial box moves ahead of larger things, so it is placed before they take up room. The
    // partition is stable, so the rest keep their order; the match is by design, so another box of
    // the same design moves up too.
    if (tutorialBox && tutorialBox->BoxObject && StorageTutorialLink::IsXrayTutorialUnit())
        std::stable_partition(sorted.begin(), sorted.end(),
                              [&](const StorageObjectSO* item) { return item == tutorialBox->BoxObject; });
    return sorted;
}

// ---- generation flow: the grid, the models and the unit's value ----
// (includes kept here so this block stays in one piece)
#include "engine/core/Transform.h"
#include "engine/platform/AssetLoader.h"
#include "game/core/AS_Instantiator.h"
#include "game/storage/GarageController.h"
#include "game/storage/StorageGenerator.h"
#include "game/storage/StorageObject.h"
#include "game/storage/StorageObjectParent.h"

StorageManagerGarage* StorageManagerGarage::instance = nullptr;

void StorageManagerGarage::Awake()
{
    // A second manager removes its own object and leaves the first one registered.
    if (instance && instance != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
}

void StorageManagerGarage::OnDestroy()
{
    // The test keeps a destroyed duplicate from clearing the pointer to the manager in use.
    if (instance == this) instance = nullptr;
}

namespace {

// An index that is negative or past the end counts as false, so a list shorter than the number of
// units is allowed.
bool EntryOf(const std::vector<bool>& list, int index)
{
    return index >= 0 && static_cast<size_t>(index) < list.size() && list[static_cast<size_t>(index)];
}

} // namespace

engine::Routine StorageManagerGarage::GenerateStorage(const CitiesSO* _CurrentCity,
                                                      std::shared_ptr<SeparatedStorageObjects> LevelStorageOBjects,
                                                      engine::Ref<GarageController> garageController, int index)
{
    const bool special = EntryOf(SpecialItemProbabilityList, index);
    const bool collection = EntryOf(CollectionItemProbabilityList, index);
    CurrentCity = _CurrentCity;
    // Set before the fill, because the item stage finds the garage's items through CurrentStorage;
    // during the fill it already sees this unit. City and pools are kept for ReGenerateNewStorage.
    CurrentStorage = std::make_shared<StorageUnit>(garageController.get(), index);
    CurrentStorageObjects = LevelStorageOBjects;
    ItemList things;
    std::vector<::BoxedObjects> boxes;
    // Without a city or pools the routine still goes on with empty lists, so the garage gets a
    // fresh grid and the unit is still valued.
    if (_CurrentCity && LevelStorageOBjects)
        CreateStorageOBjects(*_CurrentCity, *LevelStorageOBjects, things, boxes, collection, special);
    else
        engine::Log::Warning("GenerateStorage: no city or no pools, the unit stays empty");
    engine::Routine fill = GenerateNewStorageRoutine(garageController, std::move(things), std::move(boxes));
    co_await fill;
    // Runs only after the fill has ended. The member is tested again because it may have been
    // cleared during the wait.
    if (CurrentStorage) CurrentStorage->CalculatePriceAndObjects();
}

engine::Routine StorageManagerGarage::GenerateNewStorageRoutine(engine::Ref<GarageController> CurrentGarage,
                                                                ItemList things, std::vector<::BoxedObjects> boxes)
{
    if (!CurrentGarage || !myGenerator) {
        engine::Log::Warning("GenerateNewStorageRoutine: no garage or no generator");
        co_return;
    }
    // Has to precede the grid build in GenerateStorage, so that the cell counts belong to this
    // garage's space and not to the one filled before.
    myGenerator->UpdateVoxelCount(CurrentGarage->SpaceBounds());
    engine::Routine place = GenerateStorage(CurrentGarage, std::move(things), std::move(boxes));
    co_await place;
    co_await engine::NextFrame();
}

engine::Routine StorageManagerGarage::GenerateStorage(engine::Ref<GarageController> CurrentGarage, ItemList things,
                                                      std::vector<::BoxedObjects> boxes)
{
    StorageGenerator* generator = myGenerator.get();
    if (!CurrentGarage || !generator) co_return;
    // The old grid is cleared before the new one is built, since a garage can be filled more than
    // once.
    generator->ClearInitialVoxelGrid(CurrentGarage.get(), false);
    generator->BuildInitialVoxelGrid(CurrentGarage.get());
    // The parent goes back to its starting place before things are put under it; the shift from an
    // earlier fill would otherwise carry over.
    if (CurrentGarage->StorageParentMover) CurrentGarage->StorageParentMover->ResetPosition();
    engine::Routine place = generator->GenerateStorageByVoxels(std::move(things), std::move(boxes));
    co_await place;
    co_await engine::NextFrame();
    // The garage may have been destroyed during the waits above, so the reference is tested again
    // before use.
    if (!CurrentGarage) co_return;
    // Comes after the placement because it works on the finished list of items together with the
    // space they must stand in.
    if (CurrentGarage->StorageParentMover)
        CurrentGarage->StorageParentMover->AdjustPositionAndEnable(CurrentGarage->StorageObjects, CurrentGarage->SpaceBounds());
    co_await engine::NextFrame();
}

engine::Routine StorageManagerGarage::GenerateOneStorageObject(engine::Ref<GarageController> CurrentGarage,
                                                               const StorageObjectSO* thisObject,
                                                               std::shared_ptr<StorageObjectAdressablesWrapper> wrapper,
                                                               bool /*InEditor*/)
{
    // A private holder takes the loaded model, so the caller's wrapper is filled only once the
    // model has passed the checks below.
    auto holder = std::make_shared<StorageObjectAdressablesWrapper>();
    engine::Routine make = InstantiateStorageObjectAddresable(thisObject, holder);
    co_await make;
    co_await engine::NextFrame();
    StorageObject* model = holder->storageObject.get();
    if (!model || !thisObject) co_return;
    // The garage may have gone while the model loaded. Nothing else refers to the model at this
    // point, so it is released here.
    if (!CurrentGarage) {
        model->Release();
        co_return;
    }
    engine::GameObject* parent = CurrentGarage->StorageParentMover ? CurrentGarage->StorageParentMover->StorageParent.get() : nullptr;
    model->transform()->SetParent(parent ? parent->transform() : nullptr, true);
    // The scale is set before Initialize, so whatever that reads from the model is at its final
    // size.
    model->transform()->SetLocalScale(engine::Vector3::one() * thisObject->objectScale);
    // Without a generator a cell size of 1 is assumed.
    model->Initialize(myGenerator ? myGenerator->voxelSize : 1.0f);
    if (!model->CanBeMeasured()) {
        // Nothing to fit or place: no division by a zero size, no item without a model.
        engine::Log::Warning(engine::Log::Str("Model of ", thisObject->NameForChecking, " (", thisObject->AssetRef.path,
                                              ") has no renderer or no size: left out of the unit"));
        model->Release();
        co_return;
    }
    // From here on the model counts as part of the unit: the caller gets it and the garage lists
    // it. A rejected model has left before this and appears in neither.
    if (wrapper) wrapper->FillStorageObjects(model);
    CurrentGarage->StorageObjects.push_back(model);
    // Tappable (and outlined by the X-ray) from the moment it is placed.
    if (!model->GetComponent<StorageItemClickable>()) model->gameObject()->AddComponent<StorageItemClickable>();
}

engine::Routine StorageManagerGarage::InstantiateStorageObjectAddresable(
    const StorageObjectSO* thisObject, std::shared_ptr<StorageObjectAdressablesWrapper> wrapper)
{
    if (!thisObject) co_return;
    // The instantiator is a local of this routine, so it stays alive across the wait and its
    // result can be read afterwards.
    AS_Instantiator<> make(thisObject->AssetRef, nullptr, {}, engine::Quaternion(0, 0, 0, 0));
    engine::Routine run = make.Instantiate_AS();
    co_await run;
    engine::GameObject* created = make.result.get();
    if (!created) {
        engine::Log::Warning(engine::Log::Str("Model of ", thisObject->NameForChecking, " (", thisObject->AssetRef.path,
                                              ") did not load: left out of the unit"));
        co_return;
    }
    StorageObject* model = created->GetComponent<StorageObject>();
    if (!model) {
        engine::Log::Warning(engine::Log::Str("Model ", thisObject->AssetRef.path, " carries no StorageObject"));
        // The instance came from the asset loader, so it is given back there and not destroyed
        // directly.
        engine::AssetLoader::ReleaseInstance(created);
        co_return;
    }
    // The design is attached before the model is handed out, so a holder of the wrapper finds it
    // already set.
    model->ObjectSetting = thisObject;
    model->LoadedByAssetLoader = true;
    if (wrapper) wrapper->FillStorageObjects(model);
}

float StorageManagerGarage::GetStorageDistance(const std::vector<UnitPtr>& AllStorages, const UnitPtr& unit)
{
    const auto at = std::find(AllStorages.begin(), AllStorages.end(), unit);
    // A null unit, or one that is not in the list, gets the smallest distance, 1, like the first
    // unit.
    if (at == AllStorages.end() || !unit) {
        engine::Log::Warning("GetStorageDistance: the unit is not in the list");
        return 1.0f;
    }
    if (at == AllStorages.begin()) return 1.0f;
    const UnitPtr& previous = *(at - 1);
    // Counts from the previous unit's index down to this one's: 5 before 3 gives 2, and 5 before 1
    // gives 4, cut to 2. Results below 1 are raised to 1.
    const float steps = static_cast<float>((previous ? previous->index : 0) - unit->index);
    return engine::Mathf::Clamp(steps, 1.0f, 2.0f);
}

void StorageManagerGarage::ReGenerateNewStorage()
{
    if (!TestingGarage || !myGenerator) return;
    // The old things are cleared first, so the new ones do not join them in the same garage.
    myGenerator->ClearStorageParent(TestingGarage.get(), false);
    ItemList things;
    std::vector<::BoxedObjects> boxes;
    // Uses the city and pools of the last GenerateStorage call, with the two test flags in place
    // of the per-unit lists. If there was no such call the lists stay empty and the garage is left
    // bare.
    if (CurrentCity && CurrentStorageObjects)
        CreateStorageOBjects(*CurrentCity, *CurrentStorageObjects, things, boxes, TestGenerateCollection, TestGenerateSpecial);
    // Only starts the routine: this method returns while the garage is still being filled.
    StartRoutine(GenerateNewStorageRoutine(TestingGarage, std::move(things), std::move(boxes)));
}
// ---- end generation flow ----
