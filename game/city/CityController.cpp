/*
 * A city collects its levels from its child objects, keeps a stage and a record, and passes its
 * look and scrolling on to its page. Awake has to fill the level list before a scroll position can
 * be worked out. Calls that need the page are skipped when none is bound.
 */
#include "game/city/CityController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/city/LevelController.h"
#include "game/city/UI_CityMap.h"

void CityController::Awake()
{
    LevelControllersList.clear();
    for (LevelController* level : gameObject()->GetComponentsInChildren<LevelController>())
        LevelControllersList.emplace_back(level);
}

void CityController::SetCityStage(CityStage stage)
{
    // Stored before the page is tested, so the stage is kept even without a page.
    cityStage = stage;
    if (!ui_CityMap) return;
    switch (stage) {
    case CityStage::Locked: ui_CityMap->LockCity(); break;
    case CityStage::LockedPartialy: ui_CityMap->UnLockCityPartialy(); break;
    case CityStage::Unlocked: ui_CityMap->UnLockCity(); break;
    }
}

void CityController::FillInitialSaveableData(CityStage stage, const std::shared_ptr<CitySavedData>& SaveableData,
                                             CityController* CurrentCity)
{
    // Each city first gets a fresh record at Level_01, marked locked only for the stage Locked and
    // not for LockedPartialy.
    CitySaveableData = std::make_shared<CitySavedData>(
        CityIndex, LevelSaveableData(StorageLevelSO_LevelId::Level_01, 0, false), stage == CityStage::Locked);
    if (CurrentCity != this || !SaveableData) return;
    // The pointer is shared, so changes made through the current city reach the saved record
    // itself.
    CitySaveableData = SaveableData;
    // A locked current city becomes LockedPartialy, never Locked.
    SetCityStage(SaveableData->CityLocked ? CityStage::LockedPartialy : CityStage::Unlocked);
}

void CityController::loadSOData(const CitiesSO* soData)
{
    CitySoSettings = soData;
    if (ui_CityMap) ui_CityMap->SetSOData(soData);
}

float CityController::StripPositionOf(const LevelController* level) const
{
    const size_t count = LevelControllersList.size();
    // One level needs no scrolling, and count - 1 would divide by zero.
    if (count <= 1) return 0.0f;
    size_t at = 0;
    for (size_t i = 0; i < count; ++i)
        if (LevelControllersList[i].get() == level) at = i;
    // With five levels the third has at = 2 and gives 2 / 4 = 0.5. A level not in the list leaves
    // at = 0 and shows the strip's start.
    return std::clamp(static_cast<float>(at) / static_cast<float>(count - 1), 0.0f, 1.0f);
}

void CityController::ScrollToLevelImmediately(LevelController* level) { ScrollToNumberImmediately(StripPositionOf(level)); }

void CityController::ScrollToNumberImmediately(float value)
{
    if (ui_CityMap && ui_CityMap->scrollRect) ui_CityMap->scrollRect->SetHorizontalNormalizedPosition(value);
}
