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
    if (!visit || !hub || !hub->saveLoadMgr || !hub->saveLoadMgr->LastSavedData.CurrentCityData) return true;
    return GamePlayManager::IsCurrentLevel(*hub->saveLoadMgr->LastSavedData.CurrentCityData, visit->CurrentCity,
                                               visit->levelSaveableData);
}
} // namespace

GarageResultScreens::GarageResultScreens(std::shared_ptr<GarageVisitScreens> inner)
    : inner_(inner ? std::move(inner) : std::make_shared<GarageVisitScreens>())
{
}

engine::Routine GarageResultScreens::OpponentsIntroduction(std::vector<const CharacterSO*> characters)
{
    return inner_->OpponentsIntroduction(std::move(characters));
}
engine::Routine GarageResultScreens::FreePowerUpOffer() { return inner_->FreePowerUpOffer(); }
engine::Routine GarageResultScreens::GeneralUIRun() { return GeneralUI ? GeneralUI->Run() : inner_->GeneralUIRun(); }
engine::Routine GarageResultScreens::UpdateStorageIndexUI(int current, int count)
{
    return GeneralUI ? GeneralUI->UpdateStorageIndexUI(current, count) : inner_->UpdateStorageIndexUI(current, count);
}
void GarageResultScreens::ResetItemStage() { inner_->ResetItemStage(); }
void GarageResultScreens::MakePowerUpsAvailable() { inner_->MakePowerUpsAvailable(); }
engine::Routine GarageResultScreens::Prebidding() { return inner_->Prebidding(); }
engine::Routine GarageResultScreens::XrayEnd() { return inner_->XrayEnd(); }
engine::Routine GarageResultScreens::CollectItems(std::shared_ptr<StorageUnit> unit)
{
    return inner_->CollectItems(std::move(unit));
}
engine::Routine GarageResultScreens::RunAllPanels()
{
    return GeneralUI ? GeneralUI->RunAllPanels() : inner_->RunAllPanels();
}
engine::Routine GarageResultScreens::ResultScreen(PlayerManager* players)
{
    if (!resultPanel) return inner_->ResultScreen(players);
    resultPanel->CountsForCurrentLevel = VisitCountsForCurrentLevel();
    return resultPanel->Play(players, &luckySpinMgr);
}
GarageVisitScreens::ItemList GarageResultScreens::GetAllItems(const UnitList& units) { return inner_->GetAllItems(units); }
engine::Routine GarageResultScreens::ShowFindingsPanel(ItemList items) { return inner_->ShowFindingsPanel(std::move(items)); }
engine::Routine GarageResultScreens::ShowRareOrSpecialFoundItems(ItemList items)
{
    return inner_->ShowRareOrSpecialFoundItems(std::move(items));
}
