#pragma once
// Takes the player from the map to a garage auction and back: switches to
// the garage, hands it the level, waits for the visit, saves the city
// record, returns to the map and moves the player on when the level's goal
// is reached.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/storage/CitiesSO.h"
#include "game/core/records/CitySavedData.h"
#include "game/storage/StorageLevelSO.h"
#include "game/core/PernamentSceneAbstractComponent.h"
#include "game/core/records/CitySavedData.h"

class CityGarageConnector : public PernamentSceneAbstractComponent {
public:
    std::vector<const CitiesSO*> AllCities;  // by CityIndex once sorted
    float WaitAfterReturn = 0.5f;

    void AwakeInitialize() override;
    void StartInitialize() override {}

    // The facility's play button: the whole round trip, run on this manager.
    engine::RoutineHandle OpenGarage(const CitiesSO* CityPlayed, const StorageLevelSO* LevelSO,
                                     LevelSaveableData PlayedLevelSaveData);
    engine::Routine SwitchToGarage(const CitiesSO* CityPlayed, const StorageLevelSO* LevelSO,
                                   LevelSaveableData PlayedLevelSaveData);
    // After the visit: the goal reached moves the record on to the next
    // level, or after the last level to the next city (locked until bought).
    // True when it moved on.
    static bool CheckLevelProgress(CitySavedData& city, const StorageLevelSO* level);

    bool InGarage() const { return inGarage_; }

private:
    static engine::Routine RoundTrip(engine::Ref<CityGarageConnector> self, const CitiesSO* CityPlayed,
                                     const StorageLevelSO* LevelSO, LevelSaveableData PlayedLevelSaveData);
    bool inGarage_ = false;
};
