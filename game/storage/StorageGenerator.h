#pragma once
// Cuts a garage's inner space into cubic cells and places a unit's things on
// them one by one: each on a free block of its design size, on the floor or
// wholly on one supporting item that allows stacking, taking the block whose
// cells score best (floor, walls, neighbours, the back of the garage). A
// thing with no free block is left out of the unit.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/storage/BoxedObjects.h"
#include "game/core/StorageObjectEnums.h"
#include "game/core/Vector3Int.h"
#include "game/storage/VoxelCube.h"

class GarageController;
class StorageManagerGarage;
class StorageObject;

enum class VoxelizeBy : int { voxelSize = 0, XAxisCount = 1 };
enum class GridDebug : int { None = 0, ShowVoxel = 1, ShowGrid = 2 };

class StorageGenerator : public engine::Component {
public:
    using Block = std::vector<VoxelCube*>;
    // A grid larger than this is refused (a misconfigured cell size would
    // otherwise ask for millions of cells).
    static constexpr long long MaxCells = 1'000'000;

    engine::Ref<StorageManagerGarage> storageManager;
    engine::Template StorageObjectParentPrefab;
    std::vector<engine::Bounds> boundsList;  // every cell's box, for debug drawing
    std::vector<Vector3Int> CoordList;
    engine::Vector3 offset;  // world centre of cell (0, 0, 0)
    VoxelizeBy voxelBy = VoxelizeBy::voxelSize;
    Vector3Int VoxelGridSize;
    float voxelSize = 1;
    int XAxisCount = 10;
    // How far an item's contact shadow reaches past it on the floor, in cells.
    float ContactShadowMargin = 0;
    bool Stepping = false, NextStep = false, SkipToIndex = false;
    int SkipToIndexValue = 45;
    int indexOfAllPossiblePosiitons = 0;
    std::vector<Block> allPositions;  // the current thing's candidate blocks
    bool ShowBbox = false;
    GridDebug voxeldebug = GridDebug::None;
    // The garage whose grid was built last: the one being filled.
    engine::Ref<GarageController> CurrentGarage;
    // Planned boxes not placed by the last run (their box found no room).
    std::vector<BoxedObjects> BoxedObjectsLeft;

    void UpdateVoxelCount(engine::Bounds myBounds);
    void BuildInitialVoxelGrid(GarageController* garage);
    void ClearInitialVoxelGrid(GarageController* garage, bool clearInEditor);
    engine::Routine GenerateStorageByVoxels(std::vector<const StorageObjectSO*> StorageObjects,
                                            std::vector<BoxedObjects> BoxedObjects);
    std::vector<Block> GiveMeAllPossibleFreePosition(Vector3Int ObjectVoxelSize, Stackable StackableSettings);
    Block GetValidVoxelsFromStartingVoxelAndObjectSize(const VoxelCube& StartVoxel, Vector3Int ObjectVoxelGrid);
    static int GetVoxelsPoints(const Block& VoxelsList);
    static engine::Bounds GetBoundsToFit(const Block& myVoxelsList, float VoxelSize);
    void UpdateVoxelsPoints(const Block& myVoxelsList, StorageObject* myStorageObject);
    void UpdateItemPosition(StorageObject* myStorageObject, const VoxelCube& FirstVoxel);
    void ClearStorageParent(GarageController* garage, bool DestroyInEditor);
    // The best candidate block (highest score, the later start among
    // equals), empty when there is none; candidates gets their number.
    Block FindBestBlock(Vector3Int ObjectVoxelSize, Stackable StackableSettings, int* candidates);
    // Whether a block may be taken, and the score of its cells.
    bool IsAllowedBlock(const VoxelCube& StartVoxel, Vector3Int ObjectVoxelGrid, int* score) const;

    VoxelGrid* Grid() const;

private:
    template <typename Fn>
    void ForEachStart(Stackable stackable, Fn&& fn) const;
    // Logs the line and waits until NextStep is set (debug stepping).
    engine::Routine StepPoint(std::string line);
};
