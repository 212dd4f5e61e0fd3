/*
 * Derives a cell's floor, ceiling and wall flags from its coordinates and returns a used grid to
 * its empty state for the next unit.
 */
#include "game/storage/VoxelCube.h"

#include "game/storage/StorageObject.h"

void VoxelGrid::SetBorderFlags(VoxelCube& cell) const
{
    const Vector3Int& v = cell.vector3DPosition;
    VoxelsStoragePosition& p = cell.StoragePos;
    p.IamOnTopOfGround = v.y == 0;
    p.IamUnderCeiling = v.y == size.y - 1;
    p.IamLeftFromWall = v.x == 0;
    // With size.x 16, x = 0 is at the left wall and x = 15 at the right; on an axis one cell long,
    // both flags hold.
    p.IamRightFromWall = v.x == size.x - 1;
    p.IamBehingWall = v.z == 0;
    p.IamInFrontOfWall = v.z == size.z - 1;
}

void VoxelGrid::Reset()
{
    for (VoxelCube& cell : cells) {
        cell.StoragePos.Occupied = false;
        cell.StoragePos.ClearPositionValues();
        cell.ObjectInVoxel.reset();  // a freed cell must not name the last unit's item
        // Comes after ClearPositionValues, so the border flags stand whatever that call wipes.
        SetBorderFlags(cell);
    }
}

void VoxelCube::SetObjectInVoxels(StorageObject* object) { ObjectInVoxel = object; }
StorageObject* VoxelCube::GetObjectInVoxels() const { return ObjectInVoxel.get(); }
