/*
 * Turns the saved record into the state of the map's pages and moves between them. Awake collects
 * the cities, then LoadCityiesData gives them their assets, finds the current city, sets the locks
 * and shows the page at the end of the frame. CurrentCity is the shared state: loading sets it,
 * paging counts from it, and a page move updates it. The order of MapCityData decides what counts
 * as next, previous and still locked.
 */
#include "game/city/CityMapManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/city/CityController.h"
#include "game/city/LevelController.h"
#include "game/city/UI_AllCityParent.h"
#include "game/city/UI_CityMap.h"
#include "game/core/PernamentScene.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/audio/SoundManager.h"

void CityMapManager::Awake()
{
    // The order in which the children are found becomes the map order; clearing first keeps a
    // repeated call from doubling the pages.
    MapCityData.clear();
    for (CityController* city : gameObject()->GetComponentsInChildren<CityController>(true)) MapCityData.emplace_back(city);
}

void CityMapManager::LoadCityiesData()
{
    // The order matters. The locks read settings from the assets filled in here, and they compare
    // against a record whose city the second step has made sure is on the map; with an unmatched
    // city no page would come up locked.
    FillCityDataFromSO();
    LoadCurrentCityData();
    SetCityUnLocks(LastMapCitySavedData);
    StartRoutine(MoveToCurrentcityImmediate());
}

void CityMapManager::FillCityDataFromSO()
{
    std::vector<const CitiesSO*> left = CitieSOData;
    std::stable_sort(left.begin(), left.end(),
                     [](const CitiesSO* a, const CitiesSO* b) { return a && b && a->CityIndex < b->CityIndex; });
    for (const auto& city : MapCityData) {
        if (!city) continue;
        auto found = std::find_if(left.begin(), left.end(), [&](const CitiesSO* so) { return so && so->CityIndex == city->CityIndex; });
        const CitiesSO* so = found == left.end() ? nullptr : *found;
        // A used asset leaves the list, so two pages with the same index take two different assets
        // while they last. A page without a match is given null.
        if (found != left.end()) left.erase(found);
        city->loadSOData(so);
    }
}

void CityMapManager::LoadCurrentCityData()
{
    PernamentScene* hub = PernamentScene::instance;
    LastMapCitySavedData = hub && hub->saveLoadMgr ? hub->saveLoadMgr->LastSavedData.CurrentCityData : nullptr;
    // The first page is the default for a game with no record, and the starting point of the
    // fallback below.
    CurrentCity = MapCityData.empty() ? nullptr : MapCityData.front();
    if (!LastMapCitySavedData) return;
    for (const auto& city : MapCityData)
        if (city && city->CityIndex == LastMapCitySavedData->CityIndex) {
            CurrentCity = city;
            return;
        }
    // A saved city the map has no page for: the furthest city of the map
    // counts, so nothing beyond what the record reached comes up unlocked.
    if (!CurrentCity) return;
    // With pages 0, 1 and 2 and a saved city 5, the loop ends on page 2. If no page is below the
    // saved index, the first page stays current.
    const MapCityIndex saved = LastMapCitySavedData->CityIndex;
    for (const auto& city : MapCityData)
        if (city && city->CityIndex < saved) CurrentCity = city;
    engine::Log::Warning(engine::Log::Str("City map: the saved city ", static_cast<int>(saved),
                                          " is not on the map; clamped to ",
                                          MapCityIndexNames()[size_t(CurrentCity->CityIndex)].first));
    // This changes the save manager's own record in memory, since the pointer is shared; nothing
    // is written to storage here.
    LastMapCitySavedData->CityIndex = CurrentCity->CityIndex;
}

void CityMapManager::SetCityUnLocks(const std::shared_ptr<CitySavedData>& record)
{
    // Pages are unlocked up to and including the record's city, and locked after it. With three
    // pages and the record on the second, the stages are Unlocked, Unlocked, Locked. Without a
    // record only the first page's position ends the unlocked run.
    CityController::CityStage stage = CityController::CityStage::Unlocked;
    for (size_t i = 0; i < MapCityData.size(); ++i) {
        CityController* city = MapCityData[i].get();
        if (!city) continue;
        city->SetCityStage(stage);
        city->FillInitialSaveableData(stage, record, CurrentCity.get());
        if (!city->LevelControllersList.empty() && city->ui_CityMap && city->ui_CityMap->cityLock)
            city->ui_CityMap->cityLock->FillButtonListener(city->CitySoSettings ? city->CitySoSettings->UnlocCitySettings : nullptr,
                                                         city->CitySaveableData,
                                                         city->LevelControllersList.front().get());
        const bool reached = record ? city->CityIndex == record->CityIndex : i == 0;
        if (reached) stage = CityController::CityStage::Locked;
    }
}

// The last city returns itself, so a caller can tell the end of the map by getting back the city
// it asked about; null means that no page uses the asset.
CityController* CityMapManager::GiveMeNextCity(const CitiesSO* CitySO) const
{
    for (size_t i = 0; i < MapCityData.size(); ++i)
        if (MapCityData[i] && MapCityData[i]->CitySoSettings == CitySO)
            return i + 1 < MapCityData.size() ? MapCityData[i + 1].get() : MapCityData[i].get();
    return nullptr;
}

int CityMapManager::IndexOf(const CityController* city) const
{
    for (size_t i = 0; i < MapCityData.size(); ++i)
        if (MapCityData[i].get() == city) return static_cast<int>(i);
    return -1;
}

engine::Routine CityMapManager::MoveToSpecificCity(engine::Ref<CityController> CityToMove)
{
    // Set before the page slides, so a move stopped halfway still counts and the next step starts
    // from its target.
    CurrentCity = CityToMove;
    if (ui_AllCityParent) co_await ui_AllCityParent->switchToCity(CityToMove);
}

void CityMapManager::MoveToNextAvailableCity() { StartPageMove(+1); }
void CityMapManager::MoveToPreviousAvailableCity() { StartPageMove(-1); }

void CityMapManager::StartPageMove(int step)
{
    // Only one page move runs at a time; a new press stops the old one first.
    if (MovingRoutine) StopRoutine(*MovingRoutine);
    MovingRoutine = StartRoutine(PageMove(engine::Ref<CityMapManager>(this), step));
}

engine::Routine CityMapManager::PageMove(engine::Ref<CityMapManager> self, int step)
{
    SoundManager::Play(SoundFxTypes::EngineVroom, 0.0f);
    if (!self || self->MapCityData.empty()) co_return;
    const int count = static_cast<int>(self->MapCityData.size());
    // Steps past either end stay on the end page. A current city that is not in the list gives -1,
    // so both directions lead to page 0.
    const int target = std::clamp(self->IndexOf(self->CurrentCity.get()) + step, 0, count - 1);
    co_await self->MoveToSpecificCity(self->MapCityData[size_t(target)]);
    co_await engine::NextFrame();
}

engine::Routine CityMapManager::MoveToCurrentcityImmediate()
{
    co_await engine::EndOfFrame();
    // CurrentCity is read after the wait, so a change made earlier in the same frame is the one
    // shown.
    if (ui_AllCityParent) ui_AllCityParent->switchToCityImmediate(CurrentCity.get());
}
