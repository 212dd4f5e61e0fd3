/*
 * Runs the city scene from Awake to OnDestroy. Awake claims the static instance and gives itself
 * to the garage connector; Start runs one routine that loads the map, passes its data to the
 * ordinary, special and timed levels, and picks a tutorial a frame later. A chosen level leaves
 * through OpenStorageScene, and OnDestroy tells the connector that the map is gone. Input holds
 * count on the live instance and share one cover.
 */
#include "game/city/CityGlobalManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/city/CityController.h"
#include "game/city/CityGarageConnector.h"
#include "game/city/CityMapManager.h"
#include "game/city/LevelController.h"
#include "game/city/LevelManager.h"
#include "game/city/SpecialLevelController.h"
#include "game/city/SpecialLevelManager.h"
#include "game/city/TimeBasedAuctionController.h"
#include "game/core/TimeStampManager.h"
#include "game/core/Utility.h"
#include "game/core/PernamentScene.h"

CityGlobalManager* CityGlobalManager::instance = nullptr;

void CityGlobalManager::Awake()
{
    // A second manager destroys its own object and returns before touching the connector, which
    // keeps pointing at the first.
    if (instance && instance != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    PernamentScene* hub = PernamentScene::instance;
    if (hub && hub->CityGarageConnector) hub->CityGarageConnector->cityGlobal = this;
}

void CityGlobalManager::OnDestroy()
{
    // A duplicate going away must not report MapLeft, or it would stop an unlock on the map that
    // is still live.
    if (instance != this) return;
    instance = nullptr;
    PernamentScene* hub = PernamentScene::instance;
    if (hub && hub->CityGarageConnector) hub->CityGarageConnector->MapLeft();
}

// The hold remembers the map it blocked, so its release goes to that map even if another has
// become the instance since.
CityGlobalManager::InputHold::InputHold() : map_(instance)
{
    if (map_) map_->Block(+1);
}

CityGlobalManager::InputHold::~InputHold()
{
    if (map_) map_->Block(-1);
}

void CityGlobalManager::Block(int change)
{
    // Two overlapping holds count 1, then 2; the first release leaves 1 and the cover stays, the
    // second gives 0 and lifts it. The floor at 0 keeps an unmatched release from cancelling the
    // next hold.
    inputBlocks_ = std::max(inputBlocks_ + change, 0);
    if (MapInputBlocker) MapInputBlocker->SetActive(inputBlocks_ > 0);
}

void CityGlobalManager::Start() { StartRoutine(StartRoutineOfScene(engine::Ref<CityGlobalManager>(this))); }

engine::Routine CityGlobalManager::StartRoutineOfScene(engine::Ref<CityGlobalManager> self)
{
    engine::Log::Info("City Global Manager Start");
    if (!self) co_return;
    // The map loads first because the level managers below take its record, city list or current
    // city.
    CityMapManager* map = self->CityMapMgr.get();
    if (map) map->LoadCityiesData();
    if (map && self->levelManager)
        self->levelManager->LoadMapLevels(map->LastMapCitySavedData, map->MapCityData, map->CurrentCity.get());
    if (map && self->specialLevelManager) self->specialLevelManager->LoadLevels(map->MapCityData);
    if (map) self->LoadTimeBasedLevels(map->MapCityData);
    co_await engine::NextFrame();
    // The manager can be destroyed during the one-frame wait, so the reference is tested again.
    if (self) self->ProcessTutorial();
}

void CityGlobalManager::OpenStorageScene(std::vector<engine::Ref<CityController>> AllmapCities,
                                         CityController* cityController, LevelController* levelController)
{
    if (!cityController || !levelController) return;
    if (levelController->LevelUICtrl) levelController->LevelUICtrl->SelectCurrent(AllmapCities);
    PernamentScene* hub = PernamentScene::instance;
    if (!hub || !hub->CityGarageConnector) return;
    hub->CityGarageConnector->OpenGarage(cityController->CitySoSettings, levelController->StorageLevel,
                                         levelController->levelSaveableData);
}

void CityGlobalManager::LoadTimeBasedLevels(const std::vector<engine::Ref<CityController>>& AllCityes)
{
    PernamentScene* hub = PernamentScene::instance;
    TimeStampManager* stamps = hub ? hub->timeStampManager.get() : nullptr;
    SpecialLevelManager* specials = specialLevelManager.get();
    if (!specials || AllCityes.empty()) return;
    struct Timed {
        TimeBasedAuctionController* timer;
        const SpecialAuctionSO* auction;
    };
    // Each auction draws its own city, so both may land on the same one. An auction without its
    // timer, controller or asset is skipped and the other still loads.
    for (const Timed& t : {Timed{DaylyAuctionController.get(), specials->DaylyAuction},
                           Timed{WeeklyAuctionController.get(), specials->WeeklyAuction}}) {
        if (!t.timer || !t.timer->TimedAuctionController || !t.auction) continue;
        const std::optional<engine::Ref<CityController>> city = Utility::RandomFromList(AllCityes);
        if (!city || !*city) continue;
        t.timer->TimedAuctionController->InitializeSpecialLevels(city->get(), t.auction, t.timer, stamps);
    }
}

void CityGlobalManager::ProcessTutorial()
{
    CityTutorial* tutorial = CityGarageConnector::Tutorial();
    if (!tutorial) return;
    using T = TutorialProgressGlobal;
    // Milestones are read before a step starts, so the branches judge one state. With bidding done
    // and power-ups open, the first-level step runs, unless the last started step was the bidding
    // one: then nothing runs on this visit.
    const bool bidding = tutorial->CanIRunGlobalTutorial(T::BiddingIntroduction);
    const bool powerUps = tutorial->CanIRunGlobalTutorial(T::PowerUpsIntroduction);
    const T current = tutorial->CurrentGlobalTutorial();
    if (bidding) {
        StartRoutine(tutorial->RunIfAvailable(CityTutorialStep::CityIntroduction));
    } else if (current != T::BiddingIntroduction && powerUps) {
        StartRoutine(tutorial->RunIfAvailable(CityTutorialStep::BackInCityFromFirstLevel));
    } else if (current != T::PowerUpsIntroduction && !powerUps &&
               tutorial->CanIRunGlobalTutorial(T::City01BossIntroduction)) {
        StartRoutine(tutorial->TutorialBackInCityFromSecondLevel());
    }
}
