/*
 * Passes a level's state and label on to its button, and gives the level the record that fits its
 * state.
 */
#include "game/city/LevelController.h"

void LevelController::SetLevelStage(ButtonState state)
{
    if (!LevelUICtrl) return;
    switch (state) {
    case ButtonState::Locked: LevelUICtrl->LockStage(); break;
    case ButtonState::Unlocked: LevelUICtrl->UnlockStage(); break;
    case ButtonState::Selected: LevelUICtrl->SelectStage(); break;
    }
}

void LevelController::FillInitialSaveableData(ButtonState state, std::shared_ptr<LevelSaveableData> SaveableData)
{
    switch (state) {
    case ButtonState::Selected:
        // The given record is kept as the same object, so changes made through it show on both
        // sides.
        levelSaveableData = SaveableData ? std::move(SaveableData) : std::make_shared<LevelSaveableData>(levelID, 0, false);
        break;
    case ButtonState::Unlocked:
        // The goal is read from StorageLevel, so the asset must be connected before this call;
        // without one it is 0.
        levelSaveableData =
            std::make_shared<LevelSaveableData>(levelID, StorageLevel ? StorageLevel->StorageGoal : 0, true);
        break;
    case ButtonState::Locked: levelSaveableData = std::make_shared<LevelSaveableData>(levelID, 0, false); break;
    }
}

void LevelController::SetLevelText(const std::string& text)
{
    if (LevelUICtrl) LevelUICtrl->SetLevelText(text);
}
