#pragma once
// The player's place on the map (slot CityData). Members in stored order.

#include "game/core/records/LevelId.h"
#include "game/core/records/MapCityIndex.h"

struct LevelSaveableData {
    StorageLevelSO_LevelId levelId = StorageLevelSO_LevelId::Level_01;
    int progress = 0;
    bool levelFinished = false;

    LevelSaveableData() = default;
    LevelSaveableData(StorageLevelSO_LevelId id, int progress_, bool finished)
        : levelId(id), progress(progress_), levelFinished(finished)
    {
    }
};

struct CitySavedData {
    MapCityIndex CityIndex = MapCityIndex::City_01;
    LevelSaveableData LastlevelData;
    bool LastlevelDataIsNull = false;  // a stored stream may hold a null level record
    bool CityLocked = true;

    CitySavedData() = default;
    CitySavedData(MapCityIndex city, LevelSaveableData level, bool locked)
        : CityIndex(city), LastlevelData(level), CityLocked(locked)
    {
    }
};
