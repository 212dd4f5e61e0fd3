#pragma once
// Starts the city scene and ties it to the garage connector: builds the map
// from the saved record on the first frame and offers the city tutorials.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class CityController;
class CityMapManager;
class LevelController;
class LevelManager;

class CityGlobalManager : public engine::Component {
public:
    static CityGlobalManager* instance;
    engine::Ref<CityMapManager> CityMapMgr;
    engine::Ref<LevelManager> levelManager;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Selects the level on the map, then starts its garage visit.
    void OpenStorageScene(std::vector<engine::Ref<CityController>> AllmapCities, CityController* cityController,
                          LevelController* levelController);
    void ProcessTutorial();

private:
    static engine::Routine StartRoutineOfScene(engine::Ref<CityGlobalManager> self);
};
