#pragma once
// One cell of a garage's voxel grid, and the grid itself. Cells are plain
// data owned by their garage (a grid of 16 x 8 x 12 is 1536 cells; a scene
// object each would cost more than the placement itself).

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/Vector3Int.h"
#include "game/storage/VoxelsStoragePosition.h"

class StorageObject;

struct VoxelCube {
    int index = 0;  // place in creation order (y outermost, then z, then x)
    float voxelSize = 0;
    Vector3Int vector3DPosition;
    engine::Vector3 worldPosition;  // the cell's centre
    VoxelsStoragePosition StoragePos;
    engine::Ref<StorageObject> ObjectInVoxel;
    // Debug drawing flags; the game draws no debug.
    bool ShowDewbug = true;
    bool ShowVoxel = false;
    bool ShowVoxelIndex = false;
    bool ShowPoints = false;

    // The cell's score: floor, walls, neighbours and the back of the garage.
    int GetPoints() const
    {
        const VoxelsStoragePosition& p = StoragePos;
        return 2 * (p.IamOnTopOfGround + p.IamLeftFromWall + p.IamRightFromWall + p.IamLeftFromObject +
                    p.IamRightFromObject + p.IamInFrontOfObject) +
               3 * (p.IamInFrontOfWall + p.IamOnTopOfObject) - 2 * p.IamBehingWall;
    }
    engine::Bounds GetBounds(float size) const { return engine::Bounds(worldPosition, engine::Vector3::one() * size); }
    void SetObjectInVoxels(StorageObject* object);
    StorageObject* GetObjectInVoxels() const;
};

// A garage's cells, in creation order.
struct VoxelGrid {
    Vector3Int size;
    float voxelSize = 0;
    engine::Vector3 offset;  // centre of cell (0, 0, 0)
    std::vector<VoxelCube> cells;

    bool empty() const { return cells.empty(); }
    bool Contains(int x, int y, int z) const
    {
        return x >= 0 && y >= 0 && z >= 0 && x < size.x && y < size.y && z < size.z;
    }
    VoxelCube* At(int x, int y, int z)
    {
        return Contains(x, y, z) ? &cells[static_cast<size_t>((y * size.z + z) * size.x + x)] : nullptr;
    }
    const VoxelCube* At(int x, int y, int z) const { return const_cast<VoxelGrid*>(this)->At(x, y, z); }
    VoxelCube* At(Vector3Int p) { return At(p.x, p.y, p.z); }

    // Floor, ceiling and wall flags of a cell from its coordinates.
    void SetBorderFlags(VoxelCube& cell) const;
    // Every cell free, without neighbours and without its item.
    void Reset();
};
