/*
 * Keeps the current city together with the last level played there, and describes both records to
 * the code in RecordFields.h. The city record embeds the level record as a nested object, and the
 * tuple order in Fields is the stored order, so reordering it changes the stream.
 */
#pragma once
// The player's place on the map (slot CityData). Members in stored order.

#include "game/core/records/LevelId.h"
#include "game/core/records/MapCityIndex.h"
#include "game/core/records/RecordFields.h"

struct LevelSaveableData {
    StorageLevelSO_LevelId levelId = StorageLevelSO_LevelId::Level_01;
    int progress = 0;
    bool levelFinished = false;

    static constexpr const char* ClassName = "LevelSaveableData";
    static constexpr auto Fields()
    {
        using namespace records;
        using R = LevelSaveableData;
        // The type name is passed as text and is not the C++ name, so renaming the enum here must
        // leave the string alone.
        return std::make_tuple(Enum("levelId", "StorageLevelSO+LevelId", &R::levelId), Int32("progress", &R::progress),
                               Bool("levelFinished", &R::levelFinished));
    }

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

    static constexpr const char* ClassName = "CitySavedData";
    static constexpr auto Fields()
    {
        using namespace records;
        using R = CitySavedData;
        // Three fields are described, not four: the null flag travels with LastlevelData and is no
        // field of its own.
        return std::make_tuple(Enum("CityIndex", "MapCityIndex", &R::CityIndex),
                               Object("LastlevelData", &R::LastlevelData, &R::LastlevelDataIsNull),
                               Bool("CityLocked", &R::CityLocked));
    }

    CitySavedData() = default;
    // LastlevelDataIsNull keeps its default of false, as a level is always given here.
    CitySavedData(MapCityIndex city, LevelSaveableData level, bool locked)
        : CityIndex(city), LastlevelData(level), CityLocked(locked)
    {
    }
};
