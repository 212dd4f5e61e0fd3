/*
 * Connects the city's tutorial calls to the managers of the persistent hub: lessons and milestones
 * go to the tutorial manager, the shop's and the league's openings to their own managers. Each
 * routine waits for the one it starts, so the city continues only when that has finished. When the
 * hub or a manager is absent, the routines end at once and the queries fall back to a neutral
 * value.
 */
#include "game/scenes/HubCityTutorial.h"

#include "game/core/PernamentScene.h"
#include "game/city/LeagueManager.h"
#include "game/core/SaveLoadManager.h"
#include "game/pawnshop/PawnShopManager.h"
#include "game/tutorial/TutorialManager.h"

namespace {
TutorialManager* Manager()
{
    PernamentScene* hub = PernamentScene::instance;
    return hub ? hub->tutorialManager.get() : nullptr;
}

std::string PlayerName()
{
    PernamentScene* hub = PernamentScene::instance;
    const auto* saves = hub ? hub->saveLoadMgr.get() : nullptr;
    // Until a save with player data is loaded the name is empty, so the greeting then goes without
    // one.
    return saves && saves->LastSavedData.PlayerSavedData ? saves->LastSavedData.PlayerSavedData->PlayerName : std::string();
}
} // namespace

bool HubCityTutorial::CanIRunGlobalTutorial(TutorialProgressGlobal milestone) const
{
    return TutorialManager::CanRunGlobal(milestone);
}

void HubCityTutorial::RecordGlobalTutorial(TutorialProgressGlobal milestone)
{
    if (TutorialManager* manager = Manager()) manager->RecordGlobalTutorial(milestone);
}

TutorialProgressGlobal HubCityTutorial::CurrentGlobalTutorial() const
{
    TutorialManager* manager = Manager();
    return manager ? manager->CurrentGlobalTutorial : TutorialProgressGlobal::NONE;
}

// The city's steps carry the local tutorials' own numbers.
engine::Routine HubCityTutorial::RunIfAvailable(CityTutorialStep step)
{
    // The cast is right only while both enums give a step the same number, so a change to one must
    // be made in the other.
    const auto local = static_cast<TutorialProgressLocal>(step);
    TutorialManager* manager = Manager();
    if (!manager || !manager->Available(local)) co_return;
    // The league's welcome greets the player by name.
    if (step == CityTutorialStep::LeagueIntro)
        manager->FillCustomData(local, TutorialCustomDataWhatToFill::TextBubbleStringData, PlayerName(), -1);
    co_await manager->RunIfAvailable(local);
}

engine::Routine HubCityTutorial::TutorialBackInCityFromSecondLevel()
{
    if (TutorialManager* manager = Manager()) co_await manager->TutorialBackInCityFromSecondLevel();
}

// The shop and the league open in play, with their celebrations, through
// their own managers; their start-up checks only catch a run that quit first.
engine::Routine HubCityTutorial::EnablePawnShopRoutine()
{
    PernamentScene* hub = PernamentScene::instance;
    engine::Ref<PawnShopManager> shop = hub ? hub->pawnShopmanager : nullptr;
    if (shop) co_await shop->EnablePawnShopRoutine();
}

engine::Routine HubCityTutorial::EnableLeagueRoutine()
{
    PernamentScene* hub = PernamentScene::instance;
    engine::Ref<LeagueManager> league = hub ? hub->leagueManager : nullptr;
    if (league) co_await league->EnableLeagueRoutine();
}
