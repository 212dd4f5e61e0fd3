#pragma once
// One facility (level) of a city, the fields the garage visit reads.

#include "game/core/records/LevelId.h"

enum class StorageGoalType : int { EarnMoney = 0, BeatOpponent = 1, NONE = 2 };

// Chance, in percent, that a visit offers one collection or special item.
struct StorageSettings {
    int ItemProbability = 0;
};

struct StorageLevelSO {
    using LevelId = StorageLevelSO_LevelId;

    int StorageUnitsCount = 0;
    StorageGoalType WhatToDo = StorageGoalType::EarnMoney;
    int StorageGoal = 0;
    StorageSettings CollectionItemSettings;
    StorageSettings SpecialItemSettings;
};
