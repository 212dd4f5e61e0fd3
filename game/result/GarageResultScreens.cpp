/*
 * Plays a garage visit's HUD and result screen through the panels held here, and hands a call on
 * to the wrapped screens when the panel it needs is unset. Before the result screen plays, it is
 * told whether the visit counts for the current level.
 */
#include "game/result/GarageResultScreens.h"

#include "game/auction/GamePlayManager.h"
#include "game/core/PernamentScene.h"
#include "game/core/SaveLoadManager.h"

namespace {
// A replay of a passed level shows its own progress but adds nothing to the map's current level.
bool VisitCountsForCurrentLevel()
{
    GamePlayManager* visit = GamePlayManager::instance;
    PernamentScene* hub = PernamentScene::instance;
    // With no visit, no hub or no saved city there is nothing to compare with, so the visit
    // counts.
    if (!visit || !hub || !hub->saveLoadMgr || !hub->saveLoadMgr->LastSavedData.CurrentCityData) return true;
    return GamePlayManager::IsCurrentLevel(*hub->saveLoadMgr->LastSavedData.CurrentCityData, visit->CurrentCity,
                                               visit->levelSaveableData);
}
} // namespace

engine::Routine GarageResultScreens::GeneralUIRun() { return GeneralUI ? GeneralUI->Run() : inner_->GeneralUIRun(); }
engine::Routine GarageResultScreens::UpdateStorageIndexUI(int current, int count)
{
    return GeneralUI ? GeneralUI->UpdateStorageIndexUI(current, count) : inner_->UpdateStorageIndexUI(current, count);
}
engine::Routine GarageResultScreens::RunAllPanels()
{
    return GeneralUI ? GeneralUI->RunAllPanels() : inner_->RunAllPanels();
}
engine::Routine GarageResultScreens::ResultScreen(PlayerManager* players)
{
    if (!resultPanel) return inner_->ResultScreen(players);
    // Set before each Play, so an earlier visit's answer is not carried over.
    resultPanel->CountsForCurrentLevel = VisitCountsForCurrentLevel();
    return resultPanel->Play(players, luckySpinMgr.get());
}
