#pragma once
// StorageLevelSO::LevelId lives here so saved records can use it without the
// whole level asset.

enum class StorageLevelSO_LevelId : int {
    Level_01 = 0,
    Level_02 = 1,
    Level_03 = 2,
    Level_04 = 3,
    Level_05 = 4,
    Level_06 = 5,
    Level_07 = 6,
    Level_08 = 7,
    Level_09 = 8,
    Level_10 = 9,
    NONE = 10,
};
