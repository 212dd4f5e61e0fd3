#include "game/scenes/HubAuctionTutorial.h"

#include "game/core/PernamentScene.h"
#include "game/tutorial/TutorialManager.h"

bool HubAuctionTutorial::CanIRunGlobalTutorial(TutorialProgressGlobal milestone) const
{
    return TutorialManager::CanRunGlobal(milestone);
}

engine::Routine HubAuctionTutorial::RunIfAvailable(AuctionTutorialStep step)
{
    if (step == AuctionTutorialStep::OpponentsIntroduction && OpponentsStartButton)
        OpponentsStartButton->SetInteractable(true);
    co_return;
}

void HubAuctionTutorial::RecordGlobalTutorial(TutorialProgressGlobal milestone)
{
    PernamentScene* hub = PernamentScene::instance;
    if (hub && hub->tutorialManager) hub->tutorialManager->RecordGlobalTutorial(milestone);
}
