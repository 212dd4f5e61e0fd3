#include "game/storage/StorageTutorialLink.h"

#include "game/tutorial/TutorialManager.h"

std::function<bool(TutorialProgressGlobal)> StorageTutorialLink::CanIRunGlobalTutorialHook;
std::function<int()> StorageTutorialLink::CurrentStorageIndexForTutorialHook;
const StorageObjectSO* StorageTutorialLink::XrayTutorialStorageObject = nullptr;
std::optional<BoxedObjects> StorageTutorialLink::Level2XrayBoxedObject;

bool StorageTutorialLink::CanIRunGlobalTutorial(TutorialProgressGlobal milestone)
{
    if (CanIRunGlobalTutorialHook) return CanIRunGlobalTutorialHook(milestone);
    return TutorialManager::CanRunGlobal(milestone);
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
