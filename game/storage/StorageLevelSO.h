#pragma once
// One facility (level) of a city map: which city owns it, how many units a
// visit auctions, its stakes and its goal. Read-only design data.

#include <string>

#include "game/core/records/LevelId.h"
#include "game/core/records/MapCityIndex.h"

enum class StorageGoalType : int { EarnMoney = 0, BeatOpponent = 1, NONE = 2 };
enum class StorageStakes : int { S = 0, SS = 1, SSS = 2, SSSS = 3, SSSSS = 4 };

// Chance, in percent, that a visit offers one collection or special item.
struct StorageSettings {
    int ItemProbability = 0;
};

struct StorageLevelSO {
    using LevelId = StorageLevelSO_LevelId;
    using StorageGoalType = ::StorageGoalType;
    using StorageStakes = ::StorageStakes;

    std::string name;  // the asset's own name
    MapCityIndex BelongsToCity = MapCityIndex::City_01;
    int StorageUnitsCount = 0;
    StorageStakes storageStakes = StorageStakes::S;
    StorageGoalType WhatToDo = StorageGoalType::EarnMoney;
    int StorageGoal = 0;
    StorageSettings CollectionItemSettings;
    StorageSettings SpecialItemSettings;
};

// "Level_01" ... "Level_10", "NONE".
inline const char* LevelIdName(StorageLevelSO_LevelId id)
{
    static const char* const names[] = {"Level_01", "Level_02", "Level_03", "Level_04", "Level_05", "Level_06",
                                        "Level_07", "Level_08", "Level_09", "Level_10", "NONE"};
    const int i = static_cast<int>(id);
    return i >= 0 && i <= 10 ? names[i] : "?";
}
