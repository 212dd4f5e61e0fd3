/*
 * Prepares the levels of the city map and finds levels by asset or id. LoadMapLevels runs the
 * chain: ids and assets are dealt out, the saved level is brought within its city, its record is
 * picked up, and one walk over the cities gives the levels their numbers, states, records and
 * buttons. That walk also sets CurrentLevel, which the scroll routine started at the end reads.
 * Map order is the order of the city list and, within a city, of its LevelControllersList; the
 * asset lookups follow the same order.
 */
#include "game/city/LevelManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/ScrollRect.h"
#include "game/animation/AnimationCoroutine.h"
#include "game/city/CityController.h"
#include "game/city/CityGarageConnector.h"
#include "game/city/LevelController.h"
#include "game/city/UI_CityMap.h"

LevelManager* LevelManager::instance = nullptr;

void LevelManager::Awake()
{
    // A second manager destroys its own game object and leaves the first in place.
    if (instance && instance != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
}

void LevelManager::OnDestroy()
{
    // The check keeps a destroyed duplicate from clearing the pointer to the surviving manager.
    if (instance == this) instance = nullptr;
}

void LevelManager::LoadMapLevels(std::shared_ptr<CitySavedData> record, Cities cities, CityController* currentCity)
{
    // The order matters: the clamp compares the saved id with the ids dealt here, and SetLevels
    // needs the clamped id, the connected assets and the picked-up record.
    ConenctLevesSo(cities);
    ClampSavedLevel(record, cities);
    LoadCurrentLevelData(record);
    SetLevels(cities, record);
    StartRoutine(ScrollCitties(cities, engine::Ref<CityController>(currentCity)));
}

void LevelManager::ConenctLevesSo(const Cities& cities)
{
    // A working copy, used up as assets are dealt: an asset goes to one level at most, and
    // AllLevels stays whole. Within a city, the first level takes the first asset of that city,
    // the second level the next.
    std::vector<const StorageLevelSO*> left = AllLevels;
    for (const auto& city : cities) {
        if (!city) continue;
        int count = 0;
        for (const auto& level : city->LevelControllersList) {
            if (!level) continue;
            // Ids count from 0 within the city and stop at 10; empty entries are skipped without
            // using up an id.
            level->levelID = static_cast<StorageLevelSO::LevelId>(std::min(count++, 10));
            auto found = std::find_if(left.begin(), left.end(), [&](const StorageLevelSO* so) {
                return so && so->BelongsToCity == city->CityIndex;
            });
            level->StorageLevel = found == left.end() ? nullptr : *found;
            if (found != left.end()) left.erase(found);
            if (!level->StorageLevel && level->LevelUICtrl && level->LevelUICtrl->myButton) {
                // A button with nothing to play must not open a visit.
                engine::Log::Warning(engine::Log::Str("City map: ", MapCityIndexNames()[size_t(city->CityIndex)].first,
                                                      " ", LevelIdName(level->levelID),
                                                      " has no level in the design data; its button is disabled"));
                level->LevelUICtrl->myButton->SetInteractable(false);
            }
        }
    }
}

void LevelManager::ClampSavedLevel(const std::shared_ptr<CitySavedData>& record, const Cities& cities)
{
    // With no record there is nothing to clamp; SetLevels then takes the first level of the map as
    // current.
    if (!record) return;
    for (const auto& city : cities) {
        if (!city || city->CityIndex != record->CityIndex || city->LevelControllersList.empty()) continue;
        for (const auto& level : city->LevelControllersList)
            if (level && level->levelID == record->LastlevelData.levelId) return;
        // A saved level the city has no button for: its last level counts, so
        // the walk below still finds the current level and locks what follows.
        const auto last = city->LevelControllersList.back();
        if (!last) return;
        engine::Log::Warning(engine::Log::Str("City map: the saved level ", static_cast<int>(record->LastlevelData.levelId),
                                              " is not in ", MapCityIndexNames()[size_t(city->CityIndex)].first,
                                              "; clamped to ", LevelIdName(last->levelID)));
        // Writes into the caller's record itself, so the clamped id is what later readers of it
        // see.
        record->LastlevelData.levelId = last->levelID;
        return;
    }
}

void LevelManager::LoadCurrentLevelData(const std::shared_ptr<CitySavedData>& record)
{
    // The current level shares the saved record's level record.
    CurrentLevelSavedData = CityGarageConnector::SavedLevelOf(record);
}

void LevelManager::SetLevels(const Cities& cities, const std::shared_ptr<CitySavedData>& record)
{
    int n = 0;
    // Levels are unlocked up to the current one and locked after it, across city borders. With two
    // cities of three levels and the second level of the second city saved, numbers 1 to 4 are
    // unlocked, 5 is selected and 6 is locked.
    ButtonState state = ButtonState::Unlocked;
    for (const auto& city : cities) {
        if (!city) continue;
        for (const auto& level : city->LevelControllersList) {
            if (!level) continue;
            ++n;
            level->SetLevelText(std::to_string(n));
            level->SetLevelStage(state);
            if (level->LevelUICtrl) level->LevelUICtrl->ShowStars(state);
            // The state is only Unlocked or Locked here, so the level gets a record of its own;
            // the shared record is handed over below, for the current level alone.
            level->FillInitialSaveableData(state, CurrentLevelSavedData);
            if (level->LevelUICtrl) level->LevelUICtrl->SetButton(cities, city.get(), level.get());
            const bool current = record ? record->CityIndex == city->CityIndex &&
                                              record->LastlevelData.levelId == level->levelID
                                        : n == 1;
            if (!current) continue;
            CurrentLevel = level;
            if (level->LevelUICtrl) level->LevelUICtrl->SelectStage();
            // Replaces the record made a few lines above with the shared one.
            level->FillInitialSaveableData(ButtonState::Selected, CurrentLevelSavedData);
            if (level->LevelUICtrl) level->LevelUICtrl->ShowStarsByProgress(record && record->LastlevelData.levelFinished);
            state = ButtonState::Locked;
        }
    }
}

engine::Routine LevelManager::ScrollCitties(Cities cities, engine::Ref<CityController> currentCity)
{
    // The wait puts the scrolling behind the rest of this frame's work.
    co_await engine::EndOfFrame();
    // Locked cities are set to position 0, the others to 1; the current city is then moved again,
    // to its current level.
    for (const auto& city : cities)
        if (city) city->ScrollToNumberImmediately(city->cityStage == CityController::CityStage::Locked ? 0.0f : 1.0f);
    engine::Ref<LevelController> current = CurrentLevel;
    if (currentCity) currentCity->ScrollToLevelImmediately(current.get());
}

engine::Routine LevelManager::ScrollToLevelGradualy(engine::Ref<CityController> CurrentCity,
                                                    engine::Ref<LevelController> newLevel, float InTime)
{
    // Ends at once, without moving anything, when the city, its map or its strip is missing.
    if (!CurrentCity || !CurrentCity->ui_CityMap || !CurrentCity->ui_CityMap->scrollRect) co_return;
    engine::Ref<engine::ScrollRect> strip = CurrentCity->ui_CityMap->scrollRect;
    const float from = strip->horizontalNormalizedPosition();
    const float to = CurrentCity->StripPositionOf(newLevel.get());
    // The strip is checked on each step because it may be gone before the animation ends.
    std::function<void(float)> apply = [strip](float v) {
        if (strip) strip->SetHorizontalNormalizedPosition(v);
    };
    // Plain linear blend: from 0.2 to 0.8 at t = 0.5 gives 0.5.
    std::function<float(float, float, float)> lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    co_await AnimationCoroutine::LerpValuesBasic<float>(apply, from, to, lerp, InTime, nullptr);
}

namespace {
// Every level of the map in map order.
std::vector<LevelController*> AllInMapOrder(const LevelManager::Cities& cities)
{
    std::vector<LevelController*> all;
    for (const auto& city : cities)
        if (city)
            for (const auto& level : city->LevelControllersList)
                if (level) all.push_back(level.get());
    return all;
}
} // namespace

// The first level has no predecessor and gives null, while an asset that no level carries gives
// the last level of the map. Callers must therefore not take a result as proof that the asset was
// found.
LevelController* LevelManager::GiveMePreviousLevel(const StorageLevelSO* LevelSO, const Cities& cities)
{
    const std::vector<LevelController*> all = AllInMapOrder(cities);
    if (all.empty()) return nullptr;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i]->StorageLevel == LevelSO) return i == 0 ? nullptr : all[i - 1];
    return all.back();
}

// The last level gives itself rather than null, so a caller can tell the end of the map by
// comparing; null means that no level carries the asset.
LevelController* LevelManager::GiveMeNextLevelController(const StorageLevelSO* LevelSO, const Cities& cities)
{
    const std::vector<LevelController*> all = AllInMapOrder(cities);
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i]->StorageLevel == LevelSO) return i + 1 < all.size() ? all[i + 1] : all[i];
    return nullptr;
}

LevelController* LevelManager::LevelControllerFromLevelSO(const StorageLevelSO* LevelSO, const Cities& cities)
{
    // Without this check a null asset would match the first level that has no asset connected.
    if (!LevelSO) return nullptr;
    for (LevelController* level : AllInMapOrder(cities))
        if (level->StorageLevel == LevelSO) return level;
    return nullptr;
}

// Matches the id inside the level's record, not levelID. For the current level that record may be
// the shared saved one, so a change of its levelId changes what is found here.
LevelController* LevelManager::GiveMeThisLevelController(StorageLevelSO::LevelId levelId, CityController* CurrentCity)
{
    if (!CurrentCity) return nullptr;
    for (const auto& level : CurrentCity->LevelControllersList)
        if (level && level->levelSaveableData && level->levelSaveableData->levelId == levelId) return level.get();
    return nullptr;
}
