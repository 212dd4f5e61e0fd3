#pragma once
// One city of the map: its page, its levels, its asset and its record.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/storage/CitiesSO.h"
#include "game/core/records/CitySavedData.h"

class LevelController;
class SpecialLevelController;
class UI_CityMap;

class CityController : public engine::Component {
public:
    enum class CityStage : int { Locked = 0, LockedPartialy = 1, Unlocked = 2 };

    engine::Ref<engine::Transform> Parent;
    std::vector<engine::Ref<LevelController>> LevelControllersList;  // in scene order
    engine::Ref<UI_CityMap> ui_CityMap;
    MapCityIndex CityIndex = MapCityIndex::City_01;
    engine::Ref<SpecialLevelController> FirstSpecialAuction, SecondSpecialAuction;  // the page's in-city auctions
    // The saved record itself for the current city, one of its own for the others.
    std::shared_ptr<CitySavedData> CitySaveableData;
    const CitiesSO* CitySoSettings = nullptr;
    CityStage cityStage = CityStage::Locked;

    void Awake() override;

    void SetCityStage(CityStage stage);
    void FillInitialSaveableData(CityStage stage, const std::shared_ptr<CitySavedData>& SaveableData,
                                 CityController* CurrentCity);
    void loadSOData(const CitiesSO* soData);
    void ScrollToLevelImmediately(LevelController* level);
    void ScrollToNumberImmediately(float value);
    // The strip's position that shows the level (0 at the first, 1 at the last).
    float StripPositionOf(const LevelController* level) const;
};
