#pragma once
// Takes the player from the map to a garage auction and back: switches to
// the garage, hands it the level, waits for the visit, records the first
// lessons, saves the city record, returns to the map and, when the level's
// goal is reached, finishes it and unlocks the next level or city. Runs
// everything on itself, so the round trip outlives the scenes it crosses.

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/storage/CitiesSO.h"
#include "game/core/records/CitySavedData.h"
#include "game/city/CityTutorial.h"
#include "game/storage/StorageLevelSO.h"
#include "game/core/PernamentSceneAbstractComponent.h"

class CityController;
class CityGlobalManager;
class LevelController;
struct SpecialAuctionSO;

class CityGarageConnector : public PernamentSceneAbstractComponent {
public:
    std::vector<const CitiesSO*> AllCities;  // by CityIndex once sorted
    engine::Ref<CityGlobalManager> cityGlobal;
    std::shared_ptr<LevelSaveableData> currnetPlayedLevelSaveData;
    std::shared_ptr<CityTutorial> tutorial;  // set by the hub builder
    float WaitAfterReturn = 0.5f;

    void AwakeInitialize() override;
    void StartInitialize() override {}

    // The hub's connector's tutorial, or none.
    static CityTutorial* Tutorial();

    // One map level's round trip; refused (an invalid handle) while a visit
    // or an unlock runs, or when the city cannot field its opponents.
    engine::RoutineHandle OpenGarage(const CitiesSO* CityPlayed, const StorageLevelSO* LevelSO,
                                     std::shared_ptr<LevelSaveableData> PlayedLevelSaveData);
    // A special auction's round trip: the city's opponents, the auction's
    // pools, no goal and no level record; refused like OpenGarage.
    engine::RoutineHandle OpenGarageSpecial(const CitiesSO* CityPlayed, const SpecialAuctionSO* Auction);
    // Whether OpenGarage or OpenGarageSpecial would start a visit from this city
    // now; a refusal is logged under the request's name. A priced play asks
    // before it takes its price.
    bool AcceptsVisit(const CitiesSO* CityPlayed, const char* request) const { return !Refuses(CityPlayed, request); }
    // Finishes the level and starts the unlock when its goal is reached.
    void CheckProgress(const CitiesSO* CityPlayed, const StorageLevelSO* LevelSO,
                       std::shared_ptr<LevelSaveableData> PlayedLevelSaveData);
    // Moves the saved record onto the next city and/or level and saves it.
    void SaveData(CityController* NextCity, LevelController* NextLevel);
    void EnableNextLevel(LevelController* NextLevel);
    void SaveLevelTutorialProgress(const CitiesSO* CityPlayed, const LevelSaveableData& PlayedLevelSaveData);
    engine::Routine TutorialScrollToLevelGradually(StorageLevelSO::LevelId levelID);

    // The saved record's current level, sharing the record's life.
    static std::shared_ptr<LevelSaveableData> SavedLevelOf(const std::shared_ptr<CitySavedData>& record);

    // Refuses (with its log line) a request while busy or from a city that
    // cannot field its opponents; a priced play asks before its deal.
    bool Refuses(const CitiesSO* city, const char* request) const;
    // The city scene goes: an unlock still playing on its map stops there.
    void MapLeft();

    // A visit or an unlock is running.
    bool Busy() const { return busy_; }
    bool InGarage() const { return inGarage_; }

private:
    static engine::Routine OpenGarageRoutine(engine::Ref<CityGarageConnector> self, const CitiesSO* city,
                                             const StorageLevelSO* level, std::shared_ptr<LevelSaveableData> record);
    static engine::Routine OpenGarageSpecialRoutine(engine::Ref<CityGarageConnector> self, const CitiesSO* city,
                                                    const SpecialAuctionSO* auction);
    static engine::Routine SwitchToGarage(const CitiesSO* city, const StorageLevelSO* level, LevelSaveableData record);
    static engine::Routine SwitchBackToCity();
    static engine::Routine UnlockNextLevelOrCityAndLevel(engine::Ref<CityGarageConnector> self,
                                                         engine::Ref<LevelController> CurrentLevel,
                                                         engine::Ref<LevelController> NextLevel,
                                                         engine::Ref<CityController> NextCity);
    static engine::Routine UnlockLevelRoutine(engine::Ref<CityGarageConnector> self,
                                              engine::Ref<LevelController> CurrentLevel,
                                              engine::Ref<LevelController> NextLevel);
    static engine::Routine UnlockNewCityRoutine(engine::Ref<CityGarageConnector> self,
                                                engine::Ref<LevelController> CurrentLevel,
                                                engine::Ref<LevelController> NextLevel,
                                                engine::Ref<CityController> NextCity);
    static engine::Routine FinishCurrentLevelRoutine(engine::Ref<LevelController> CurrentLevel);
    bool Open(TutorialProgressGlobal milestone) const;
    void Record(TutorialProgressGlobal milestone);

    bool busy_ = false;
    bool inGarage_ = false;
    engine::RoutineHandle unlock_;
};
