#include "game/scenes/HubCityTutorial.h"

#include "game/core/PernamentScene.h"
#include "game/tutorial/TutorialManager.h"

bool HubCityTutorial::CanIRunGlobalTutorial(TutorialProgressGlobal milestone) const
{
    return TutorialManager::CanRunGlobal(milestone);
}

void HubCityTutorial::RecordGlobalTutorial(TutorialProgressGlobal milestone)
{
    PernamentScene* hub = PernamentScene::instance;
    if (hub && hub->tutorialManager) hub->tutorialManager->RecordGlobalTutorial(milestone);
}

TutorialProgressGlobal HubCityTutorial::CurrentGlobalTutorial() const
{
    PernamentScene* hub = PernamentScene::instance;
    return hub && hub->tutorialManager ? hub->tutorialManager->CurrentGlobalTutorial : TutorialProgressGlobal::NONE;
}

engine::Routine HubCityTutorial::RunIfAvailable(CityTutorialStep /*step*/) { co_return; }
engine::Routine HubCityTutorial::TutorialBackInCityFromSecondLevel() { co_return; }
engine::Routine HubCityTutorial::EnablePawnShopRoutine() { co_return; }
engine::Routine HubCityTutorial::EnableLeagueRoutine() { co_return; }
