#pragma once
// The garage scene's manager of one visit: the opponents, then each unit in
// turn generated in its own garage, shown and auctioned, then the units the
// player won opened for collection, the result and the findings. The city
// connector calls InitializeMapLevel and waits on GamePlayRoutine.

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "game/auction/AuctionTutorial.h"
#include "game/auction/BiddingManager.h"
#include "game/auction/GaragePauseControls.h"
#include "game/auction/GarageVisitStages.h"
#include "game/auction/PlayerManager.h"
#include "game/storage/CitiesSO.h"
#include "game/core/records/CitySavedData.h"
#include "game/storage/StorageLevelSO.h"
#include "game/storage/SeparatedStorageObjects.h"
#include "game/storage/StorageManagerGarage.h"

class GamePlayManager : public engine::Component {
public:
    static GamePlayManager* instance;

    engine::Ref<engine::GameObject> CameraGroupParent;  // the camera rig frames this object
    engine::Ref<::StorageManagerGarage> StorageManagerGarage;
    engine::Ref<BiddingManager> BiddingMgr;
    engine::Ref<UI_Bidding> Bidding;  // the bidding screen object
    engine::Ref<PlayerManager> playerManager;
    std::shared_ptr<GarageVisitGarages> Garages;
    std::shared_ptr<GarageVisitScreens> Screens = std::make_shared<GarageVisitScreens>();
    std::shared_ptr<AuctionTutorial> tutorial;  // none: no lesson runs
    // The garage screen's hub (a GaragePauseControls): its pause button stops
    // game time until its resume button.
    engine::Ref<engine::Component> UiManagerGarage;

    std::vector<const StorageObjectSO*> AllBoughtItems;
    int CurrentStorageIndexForTutorial = 0;
    int CurrentGarage = 0;  // index into Garages
    int StorageCount = 0;
    LevelSaveableData levelSaveableData;
    const CitiesSO* CurrentCity = nullptr;
    const StorageLevelSO* CurrentLevel = nullptr;
    std::shared_ptr<SeparatedStorageObjects> CurrentLevelStorageObjects;

    void Awake() override;
    void OnDestroy() override;

    // The city's opponents, from the city record or, while it names none, the
    // character data of its index.
    void InitializeMapLevel(const CitiesSO* _CurrentCity, const StorageLevelSO* level, LevelSaveableData LevelData);
    // A special auction: its unit count, its own collection groups and
    // special items, its settings; no goal, a throw-away level record.
    void InitializeSpecialLevel(const CitiesSO* _CurrentCity, int storageUnitsCount,
                                std::vector<const StorageObjectGroupSO*> collectionObjects,
                                const StorageObjectGroupSO* specialStorageObjects, StorageSettings CollectionSettings,
                                StorageSettings SpecialSettings);
    void InitializeRest(StorageSettings CollectionSettings, StorageSettings SpecialSettings);
    engine::Routine GamePlay(std::vector<const CharacterSO*> characters, int StorageUnitsCount);
    // The visit routine built by InitializeRest, handed over once (the connector waits on it).
    engine::Routine TakeGamePlayRoutine() { return std::move(GamePlayRoutine); }

    // The row's garages, the first first, and the one of the unit on show.
    std::vector<GarageController*> AllGarageControllers() const;
    GarageController* CurrentGarageController() const;

    // The garage of a unit of this visit; -1 for a unit it did not generate.
    int GarageOf(const StorageUnit* unit) const;

    static AuctionTutorial* Tutorial();
    static bool CanIRunGlobalTutorial(TutorialProgressGlobal milestone);
    // Waits on the step while the power-up lesson runs and unit `unit` of its visit is on auction.
    // The power-up lesson is on and the visit is at that unit.
    static bool InPowerUpLesson(int unit);
    // Hands a lesson step its run-time data while the lesson is on at that unit.
    static void FillPowerUpLessonStep(int unit, AuctionTutorialStep step, TutorialCustomDataWhatToFill kind,
                                      TutorialCustomDataValue data, int index);
    static engine::Routine RunPowerUpLessonStep(int unit, AuctionTutorialStep step);
    // Whether a visit of this level adds to the map's current level (a replay of a passed
    // level does not).
    static bool IsCurrentLevel(const CitySavedData& city, const CitiesSO* CityPlayed,
                               const LevelSaveableData& PlayedLevelSaveData);

    // The city's opponents, from the city record or, while it names none, the
    // character data of its index; empty for no city.
    static std::vector<const CharacterSO*> CharactersOf(const CitiesSO* city);
    // Three opponents, each a character: the player is then the fourth bidder,
    // as the auction and the result screen need. A visit of any other city is
    // refused before it starts.
    static bool CanFieldOpponents(const std::vector<const CharacterSO*>& characters);
    // True while the pause button holds game time.
    bool IsPaused() const { return pauseHold_.IsHeld(); }

private:
    engine::Routine GamePlayRoutine;
    engine::TimeHold pauseHold_;  // released on resume, and with the scene
    std::map<const StorageUnit*, int> unitGarages_;
    std::vector<const CharacterSO*> characters_;

    engine::Routine MoveCamera(int garage, float seconds);
};
