#include "game/tutorial/TutorialManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/PernamentScene.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/DeveloperFlags.h"

bool TutorialManager::CanIRunGlobalTutorial(TutorialProgressGlobal tutorialProgress) const
{
    if (DeveloperFlags::Flag(&DeveloperFlags::DisableTutorial)) return false;
    PernamentScene* hub = PernamentScene::instance;
    if (!hub || !hub->saveLoadMgr) return false;
    const auto& record = hub->saveLoadMgr->LastSavedData.TutorialProgressData;
    if (!record) return false;
    const auto& visited = record->VisitedGlobalTutorials;
    return std::find(visited.begin(), visited.end(), tutorialProgress) == visited.end();
}

void TutorialManager::RecordGlobalTutorial(TutorialProgressGlobal tutorialProgress)
{
    PernamentScene* hub = PernamentScene::instance;
    if (!hub || !hub->saveLoadMgr) return;
    auto& record = hub->saveLoadMgr->LastSavedData.TutorialProgressData;
    if (!record) record = std::make_shared<TutorialProgressData>();
    auto& visited = record->VisitedGlobalTutorials;
    if (std::find(visited.begin(), visited.end(), tutorialProgress) != visited.end()) return;
    record->Add(tutorialProgress);
    hub->saveLoadMgr->SaveSpecific(SaveLoadThis::TutorialProgress);
    engine::Log::Info(engine::Log::Str("Tutorial milestone ", static_cast<int>(tutorialProgress), " recorded"));
}

bool TutorialManager::CanRunGlobal(TutorialProgressGlobal tutorialProgress)
{
    PernamentScene* hub = PernamentScene::instance;
    return hub && hub->tutorialManager && hub->tutorialManager->CanIRunGlobalTutorial(tutorialProgress);
}
