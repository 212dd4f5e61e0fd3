/*
 * Holds the map's cities and the record they are judged by, with the loading steps, the lookups
 * and the paging that work on them. LoadCityiesData is the entry point and needs Awake to have
 * filled the city list.
 */
#pragma once
// The city scene's map: matches city objects with their assets and the
// saved record, decides each city's state and moves between pages.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/storage/CitiesSO.h"
#include "game/core/records/CitySavedData.h"

class CityController;
class UI_AllCityParent;

class CityMapManager : public engine::Component {
public:
    engine::Ref<UI_AllCityParent> ui_AllCityParent;
    std::vector<const CitiesSO*> CitieSOData;
    // Falls back to the first page when there is no record, and is null on an empty map.
    engine::Ref<CityController> CurrentCity;
    std::vector<engine::Ref<CityController>> MapCityData;  // map order
    // Shared with the save manager, so a write here changes the record that gets saved.
    std::shared_ptr<CitySavedData> LastMapCitySavedData;
    std::optional<engine::RoutineHandle> MovingRoutine;

    void Awake() override;

    void LoadCityiesData();
    void FillCityDataFromSO();
    void LoadCurrentCityData();
    void SetCityUnLocks(const std::shared_ptr<CitySavedData>& record);
    CityController* GiveMeNextCity(const CitiesSO* CitySO) const;
    engine::Routine MoveToSpecificCity(engine::Ref<CityController> CityToMove);
    void MoveToNextAvailableCity();
    void MoveToPreviousAvailableCity();
    engine::Routine MoveToCurrentcityImmediate();
    // Position in map order, or -1 when the city is not on the map.
    int IndexOf(const CityController* city) const;

private:
    void StartPageMove(int step);
    static engine::Routine PageMove(engine::Ref<CityMapManager> self, int step);
};
