#pragma once
// One level of a city: its button, its place in the city, its record and its asset.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/records/CitySavedData.h"
#include "game/storage/StorageLevelSO.h"
#include "game/city/UI_StoragePlace.h"

class LevelController : public engine::Component {
public:
    engine::Ref<UI_StoragePlace> LevelUICtrl;
    StorageLevelSO::LevelId levelID = StorageLevelSO::LevelId::Level_01;
    // The saved record's current level for the current level (shared with
    // it), a record of its own for every other level.
    std::shared_ptr<LevelSaveableData> levelSaveableData = std::make_shared<LevelSaveableData>();
    const StorageLevelSO* StorageLevel = nullptr;

    void SetLevelStage(ButtonState state);
    void FillInitialSaveableData(ButtonState state, std::shared_ptr<LevelSaveableData> SaveableData);
    void SetLevelText(const std::string& text);
};
