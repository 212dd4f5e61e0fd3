#include "game/storage/StorageTutorialLink.h"

#include <algorithm>

#include "game/core/PernamentScene.h"
#include "game/core/SaveLoadManager.h"

std::function<bool(TutorialProgressGlobal)> StorageTutorialLink::CanIRunGlobalTutorialHook;
std::function<int()> StorageTutorialLink::CurrentStorageIndexForTutorialHook;
const StorageObjectSO* StorageTutorialLink::XrayTutorialStorageObject = nullptr;
std::optional<BoxedObjects> StorageTutorialLink::Level2XrayBoxedObject;

bool StorageTutorialLink::CanIRunGlobalTutorial(TutorialProgressGlobal milestone)
{
    if (CanIRunGlobalTutorialHook) return CanIRunGlobalTutorialHook(milestone);
    PernamentScene* hub = PernamentScene::instance;
    if (!hub || !hub->saveLoadMgr) return false;
    const auto& record = hub->saveLoadMgr->LastSavedData.TutorialProgressData;
    if (!record) return false;
    const auto& visited = record->VisitedGlobalTutorials;
    return std::find(visited.begin(), visited.end(), milestone) == visited.end();
}

int StorageTutorialLink::CurrentStorageIndexForTutorial()
{
    return CurrentStorageIndexForTutorialHook ? CurrentStorageIndexForTutorialHook() : -1;
}

bool StorageTutorialLink::IsXrayTutorialUnit()
{
    return CanIRunGlobalTutorial(TutorialProgressGlobal::PowerUpsIntroduction) && CurrentStorageIndexForTutorial() == 1;
}

void StorageTutorialLink::Reset()
{
    CanIRunGlobalTutorialHook = nullptr;
    CurrentStorageIndexForTutorialHook = nullptr;
    XrayTutorialStorageObject = nullptr;
    Level2XrayBoxedObject.reset();
}
