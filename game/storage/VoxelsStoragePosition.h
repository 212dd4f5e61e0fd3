#pragma once
// Occupancy and neighbourhood of one grid cell. Only free cells carry
// neighbourhood flags; an occupied cell has them all false.

struct VoxelsStoragePosition {
    bool Occupied = false;
    bool IamOnTopOfGround = false;
    bool IamUnderCeiling = false;
    bool IamLeftFromWall = false;
    bool IamRightFromWall = false;
    bool IamInFrontOfWall = false;
    bool IamBehingWall = false;
    bool IamLeftFromObject = false;
    bool IamRightFromObject = false;
    bool IamInFrontOfObject = false;
    bool IamBehingObject = false;
    bool IamOnTopOfObject = false;
    bool IamUnderObject = false;

    // Every flag but Occupied back to false.
    void ClearPositionValues()
    {
        const bool occupied = Occupied;
        *this = VoxelsStoragePosition{};
        Occupied = occupied;
    }
};
