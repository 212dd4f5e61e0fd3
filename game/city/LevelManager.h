#pragma once
// The city scene's levels: gives each level button its asset, number, state,
// star and record at start-up, finds levels in map order and scrolls the
// cities' strips.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/records/CitySavedData.h"
#include "game/storage/StorageLevelSO.h"

class CityController;
class LevelController;

enum class FacilityType : int { MapLevel = 0, SpecialAuction = 1 };

class LevelManager : public engine::Component {
public:
    using Cities = std::vector<engine::Ref<CityController>>;

    std::vector<const StorageLevelSO*> AllLevels;
    static LevelManager* instance;
    FacilityType currentFacilityType = FacilityType::MapLevel;
    engine::Ref<LevelController> CurrentLevel;
    std::shared_ptr<LevelSaveableData> CurrentLevelSavedData;

    void Awake() override;
    void OnDestroy() override;

    void LoadMapLevels(std::shared_ptr<CitySavedData> record, Cities cities, CityController* currentCity);
    void ConenctLevesSo(const Cities& cities);
    // A saved level beyond the buttons of its city becomes that city's last level.
    void ClampSavedLevel(const std::shared_ptr<CitySavedData>& record, const Cities& cities);
    void LoadCurrentLevelData(const std::shared_ptr<CitySavedData>& record);
    void SetLevels(const Cities& cities, const std::shared_ptr<CitySavedData>& record);
    engine::Routine ScrollCitties(Cities cities, engine::Ref<CityController> currentCity);
    static engine::Routine ScrollToLevelGradualy(engine::Ref<CityController> CurrentCity,
                                                 engine::Ref<LevelController> newLevel, float InTime);

    static LevelController* GiveMePreviousLevel(const StorageLevelSO* LevelSO, const Cities& cities);
    static LevelController* GiveMeNextLevelController(const StorageLevelSO* LevelSO, const Cities& cities);
    static LevelController* LevelControllerFromLevelSO(const StorageLevelSO* LevelSO, const Cities& cities);
    static LevelController* GiveMeThisLevelController(StorageLevelSO::LevelId levelId, CityController* CurrentCity);
};
