#pragma once
// The record every save slot receives when it is not stored yet.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/records/DataToSave.h"

struct StorageObjectSO;

class SaveLoadFirstRunValues : public engine::Component {
public:
    std::shared_ptr<PlayerSavedData> FirstPlayerSavedData = std::make_shared<PlayerSavedData>();
    std::shared_ptr<CitySavedData> FirstCityData = std::make_shared<CitySavedData>(
        MapCityIndex::City_01, LevelSaveableData(StorageLevelSO_LevelId::Level_01, 0, false), false);
    std::vector<const StorageObjectSO*> InitialInventoryItems;
    std::vector<PawningItemData> InitialPawningItems;
    std::shared_ptr<LeagueData> EmpthyLeague = std::make_shared<LeagueData>(LeagueType::Bronze, true, 0);
    std::vector<int> InitialSavedObjects;
    // The language a first run starts in: the system language as the localisation falls back
    // to one it has, handed over by the hub builder; the device's own without it.
    std::function<SystemLanguage()> SystemLanguageSource;

    std::shared_ptr<GlobalSettings> FirstGlobalSettings() const;
    std::shared_ptr<PawnShopData> EmpthyPawnshopData() const;
    std::shared_ptr<CollectedObjectSavedData> InitialObjectList() const;
    std::shared_ptr<CollectedObjectSavedData> CollectedObjects() const { return InitialObjectList(); }

    // Fresh copies of the first-run player, city and league records, so a
    // reset in the same run starts from first-run values again.
    std::shared_ptr<PlayerSavedData> FreshPlayerSavedData() const { return std::make_shared<PlayerSavedData>(*FirstPlayerSavedData); }
    std::shared_ptr<CitySavedData> FreshCityData() const { return std::make_shared<CitySavedData>(*FirstCityData); }
    std::shared_ptr<LeagueData> FreshLeague() const { return std::make_shared<LeagueData>(*EmpthyLeague); }
};
