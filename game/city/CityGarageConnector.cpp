#include "game/city/CityGarageConnector.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/auction/GamePlayManager.h"
#include "game/core/PernamentScene.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/records/MapCityIndex.h"
#include "game/ui/SceneNames.h"
#include "game/ui/TransitionManager.h"

namespace {
SaveLoadManager* Saves()
{
    PernamentScene* hub = PernamentScene::instance;
    return hub ? hub->saveLoadMgr.get() : nullptr;
}

TransitionManager* Transitions()
{
    PernamentScene* hub = PernamentScene::instance;
    return hub ? hub->TransitionMgr.get() : nullptr;
}
} // namespace

void CityGarageConnector::AwakeInitialize()
{
    std::stable_sort(AllCities.begin(), AllCities.end(), [](const CitiesSO* a, const CitiesSO* b) {
        return static_cast<int>(a->CityIndex) < static_cast<int>(b->CityIndex);
    });
}

engine::RoutineHandle CityGarageConnector::OpenGarage(const CitiesSO* CityPlayed, const StorageLevelSO* LevelSO,
                                                      LevelSaveableData PlayedLevelSaveData)
{
    if (inGarage_) return {};  // a second tap while the switch runs
    const std::vector<const CharacterSO*> opponents = GamePlayManager::CharactersOf(CityPlayed);
    if (!GamePlayManager::CanFieldOpponents(opponents)) {
        const std::string city =
            CityPlayed ? std::string(MapCityIndexNames()[static_cast<size_t>(CityPlayed->CityIndex)].first) : "no city";
        engine::Log::Error(engine::Log::Str("The visit is refused: ", city, " fields ", opponents.size(),
                                            " opponents instead of 3 (see the character data); the player stays in the city"));
        return {};
    }
    inGarage_ = true;
    return StartRoutine(RoundTrip(engine::Ref<CityGarageConnector>(this), CityPlayed, LevelSO, PlayedLevelSaveData));
}

engine::Routine CityGarageConnector::SwitchToGarage(const CitiesSO* CityPlayed, const StorageLevelSO* LevelSO,
                                                    LevelSaveableData PlayedLevelSaveData)
{
    if (TransitionManager* transitions = Transitions()) co_await transitions->SwitchToSceneRoutine(SceneNames::_03_Garage);
    GamePlayManager* visit = GamePlayManager::instance;
    if (!visit) {
        engine::Log::Error("CityGarageConnector: the garage scene has no GamePlayManager; back to the map");
        co_return;
    }
    visit->InitializeMapLevel(CityPlayed, LevelSO, PlayedLevelSaveData);
    engine::Routine gamePlay = visit->TakeGamePlayRoutine();
    engine::RoutineHandle running = visit->StartRoutine(std::move(gamePlay));
    co_await running;
}

engine::Routine CityGarageConnector::RoundTrip(engine::Ref<CityGarageConnector> self, const CitiesSO* CityPlayed,
                                               const StorageLevelSO* LevelSO, LevelSaveableData PlayedLevelSaveData)
{
    co_await self->SwitchToGarage(CityPlayed, LevelSO, PlayedLevelSaveData);
    SaveLoadManager* saves = Saves();
    if (saves) saves->SaveSpecific(SaveLoadThis::CityData);
    if (TransitionManager* transitions = Transitions())
        co_await transitions->SwitchToSceneRoutine(SceneNames::_01_City_Main);
    const float wait = self ? self->WaitAfterReturn : 0.5f;
    co_await engine::Seconds(wait);
    if (saves && saves->LastSavedData.CurrentCityData &&
        GamePlayManager::IsCurrentLevel(*saves->LastSavedData.CurrentCityData, CityPlayed, PlayedLevelSaveData) &&
        CheckLevelProgress(*saves->LastSavedData.CurrentCityData, LevelSO))
        saves->SaveSpecific(SaveLoadThis::CityData);
    if (self) self->inGarage_ = false;
}

bool CityGarageConnector::CheckLevelProgress(CitySavedData& city, const StorageLevelSO* level)
{
    if (!level || level->WhatToDo == StorageGoalType::NONE) return false;
    LevelSaveableData& current = city.LastlevelData;
    if (current.levelFinished || current.progress < level->StorageGoal) return false;
    const int next = static_cast<int>(current.levelId) + 1;
    if (next <= static_cast<int>(StorageLevelSO_LevelId::Level_10)) {
        current = LevelSaveableData(static_cast<StorageLevelSO_LevelId>(next), 0, false);
        return true;
    }
    if (static_cast<int>(city.CityIndex) >= static_cast<int>(MapCityIndex::City_10)) {
        current.levelFinished = true;  // the last level of the last city stays passed
        return true;
    }
    city = CitySavedData(static_cast<MapCityIndex>(static_cast<int>(city.CityIndex) + 1),
                         LevelSaveableData(StorageLevelSO_LevelId::Level_01, 0, false), true);
    return true;
}
