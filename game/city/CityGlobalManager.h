#pragma once
// Starts the city scene and ties it to the garage connector: builds the map
// from the saved record on the first frame and offers the city tutorials.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class CityController;
class CityMapManager;
class LevelController;
class LevelManager;
class SpecialLevelManager;
class TimeBasedAuctionController;

class CityGlobalManager : public engine::Component {
public:
    static CityGlobalManager* instance;
    engine::Ref<CityMapManager> CityMapMgr;
    engine::Ref<LevelManager> levelManager;
    engine::Ref<SpecialLevelManager> specialLevelManager;
    engine::Ref<TimeBasedAuctionController> DaylyAuctionController, WeeklyAuctionController;
    // A clear cover over the map (under the panels) that takes the taps while
    // a level or a city unlocks.
    engine::Ref<engine::GameObject> MapInputBlocker;

    // Blocks the map's input for its life; several may overlap.
    class InputHold {
    public:
        InputHold();
        ~InputHold();
        InputHold(const InputHold&) = delete;
        InputHold& operator=(const InputHold&) = delete;

    private:
        engine::Ref<CityGlobalManager> map_;
    };

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Selects the level on the map, then starts its garage visit.
    void OpenStorageScene(std::vector<engine::Ref<CityController>> AllmapCities, CityController* cityController,
                          LevelController* levelController);
    void ProcessTutorial();
    // The daily and the weekly auction, each played with the opponents of a city picked at random.
    void LoadTimeBasedLevels(const std::vector<engine::Ref<CityController>>& AllCityes);

private:
    void Block(int change);
    int inputBlocks_ = 0;
    static engine::Routine StartRoutineOfScene(engine::Ref<CityGlobalManager> self);
};
