#pragma once
// The garage scene's generation manager. This part plans a unit: chooses its
// items, decides which go into boxes, groups them by category into boxes of
// the nearest size, and sorts what is placed so that large things go first.

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "game/storage/BoxedObjects.h"
// ---- generation flow (includes) ----
#include <memory>
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/storage/StorageUnit.h"
// ---- end generation flow (includes) ----
#include "game/storage/SeparatedStorageObjects.h"
#include "game/storage/StorageObjectGenerator.h"
#include "game/storage/StorageObjectGroupSO.h"

struct CitiesSO;
// ---- generation flow (declarations) ----
class GarageController;
class StorageGenerator;
struct StorageObjectAdressablesWrapper;
// ---- end generation flow (declarations) ----

enum class OrderObjectsBy : int { VoxelCount = 0, XYVoxelCount = 1, XYVoxelCountStackable = 2 };

class StorageManagerGarage : public engine::Component {
public:
    using ItemList = std::vector<const StorageObjectSO*>;
    // One list per ObjectCategory, in enumeration order.
    using CategoryLists = std::array<ItemList, ObjectCategoryCount>;

    const StorageObjectGroupSO* AllBoxes = nullptr;  // the boxes pool (scene setting)
    ItemList StorageObjects;                         // the last unit's chosen items
    StorageObjectChoiceLog LastChoice;               // what the last unit's choice aimed at
    OrderObjectsBy orderObjectsBy = OrderObjectsBy::XYVoxelCountStackable;

    // The whole planning of one unit: the things to place in order, and the planned boxes.
    void CreateStorageOBjects(const CitiesSO& CurrentCity, SeparatedStorageObjects& LevelStorageOBjects,
                              ItemList& myStorageObjects, std::vector<::BoxedObjects>& BoxedObjects,
                              bool ColectionProbability, bool SpeciaProbability);

    BoxedNoBoxedObjects GenerateCurrentStorageObjectsAndBoxes(const ItemList& _StorageObjects);
    // Items of a category that no box accepts are not planned; they go to
    // leftLoose (with a log line) so the caller places them unboxed.
    std::vector<::BoxedObjects> CreateBoxedStorageOBjects(ItemList boxedStorageObjects, ItemList* leftLoose = nullptr);
    CategoryLists SeparateTocategories(const ItemList& boxedStorageObjects) const;
    CategoryLists SeparateBoxesToCategories() const;
    static CategoryLists CreateEmthyCategoryList();
    std::vector<::BoxedObjects> CreateOneOrMoreBoxesFromStorageObjects(const ItemList& objectsList,
                                                                       const ItemList& SeparatedBoxes);
    static std::vector<ItemList> CreateHowManyGroups(int howManyBoxes, const ItemList& objectsList);
    ::BoxedObjects GetBoxToFitItemsInIt(const ItemList& objectsList, const ItemList& AllPosibleBoxes);
    static ::BoxedObjects GetFittingBox(int VoxelSize, const ItemList& AllPosibleBoxes);
    ItemList OrderStorageObjects(const ItemList& myObjects, OrderObjectsBy orderBy) const;

    // ---- generation flow: the grid, the models and the unit's value ----
    static StorageManagerGarage* instance;
    using UnitPtr = std::shared_ptr<StorageUnit>;

    engine::Ref<StorageGenerator> myGenerator;
    engine::Ref<GarageController> TestingGarage;
    const CitiesSO* CurrentCity = nullptr;
    // The visit's level pools; shared with the visit, which owns them.
    std::shared_ptr<SeparatedStorageObjects> CurrentStorageObjects;
    UnitPtr CurrentStorage;
    std::vector<bool> CollectionItemProbabilityList;
    std::vector<bool> SpecialItemProbabilityList;
    bool TestGenerateCollection = false;
    bool TestGenerateSpecial = false;

    void Awake() override;
    void OnDestroy() override;

    // Unit index of the visit in the given garage; CurrentStorage holds it, its value final at the end.
    engine::Routine GenerateStorage(const CitiesSO* _CurrentCity, std::shared_ptr<SeparatedStorageObjects> LevelStorageOBjects,
                                    engine::Ref<GarageController> garageController, int index);
    engine::Routine GenerateNewStorageRoutine(engine::Ref<GarageController> CurrentGarage, ItemList StorageObjects,
                                              std::vector<::BoxedObjects> BoxedObjects);
    engine::Routine GenerateStorage(engine::Ref<GarageController> CurrentGarage, ItemList StorageObjects,
                                    std::vector<::BoxedObjects> BoxedObjects);
    // Loads, registers and prepares one model; the wrapper stays empty when
    // the model did not load or cannot be measured (it is released then).
    engine::Routine GenerateOneStorageObject(engine::Ref<GarageController> CurrentGarage, const StorageObjectSO* thisObject,
                                             std::shared_ptr<StorageObjectAdressablesWrapper> wrapper, bool InEditor);
    engine::Routine InstantiateStorageObjectAddresable(const StorageObjectSO* thisObject,
                                                       std::shared_ptr<StorageObjectAdressablesWrapper> wrapper);
    // The camera's travel time in seconds from the previous unit of the list to this one.
    static float GetStorageDistance(const std::vector<UnitPtr>& AllStorages, const UnitPtr& CurrentStorage);
    void ReGenerateNewStorage();
    // ---- end generation flow ----
};
