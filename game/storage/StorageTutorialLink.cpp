/*
 * Answers the tutorial questions of item choice and boxing from static state. A hook or a test's
 * own item wins, then the hub's tutorial service is asked, and without either the answer is false
 * or null. The unit index has no service behind it, so without its hook it is -1. What is plugged
 * in stays in force until it is replaced or Reset is called.
 */
#include "game/storage/StorageTutorialLink.h"

#include "game/core/PernamentScene.h"
#include "game/core/services/TutorialService.h"

std::function<bool(TutorialProgressGlobal)> StorageTutorialLink::CanIRunGlobalTutorialHook;
std::function<int()> StorageTutorialLink::CurrentStorageIndexForTutorialHook;
const StorageObjectSO* StorageTutorialLink::XrayTutorialStorageObject = nullptr;
std::optional<BoxedObjects> StorageTutorialLink::Level2XrayBoxedObject;

bool StorageTutorialLink::CanIRunGlobalTutorial(TutorialProgressGlobal milestone)
{
    if (CanIRunGlobalTutorialHook) return CanIRunGlobalTutorialHook(milestone);
    PernamentScene* hub = PernamentScene::instance;
    TutorialService* tutorials = hub ? hub->Tutorials() : nullptr;
    return tutorials && tutorials->CanIRunGlobalTutorial(milestone);
}

const StorageObjectSO* StorageTutorialLink::XrayTutorialItem()
{
    if (XrayTutorialStorageObject) return XrayTutorialStorageObject;
    PernamentScene* hub = PernamentScene::instance;
    TutorialService* tutorials = hub ? hub->Tutorials() : nullptr;
    return tutorials ? tutorials->XrayTutorialItem() : nullptr;
}

int StorageTutorialLink::CurrentStorageIndexForTutorial()
{
    return CurrentStorageIndexForTutorialHook ? CurrentStorageIndexForTutorialHook() : -1;
}

bool StorageTutorialLink::IsXrayTutorialUnit()
{
    // Units count from 0, so 1 is the second. Without an index hook the -1 makes this false even
    // while the milestone can run.
    return CanIRunGlobalTutorial(TutorialProgressGlobal::PowerUpsIntroduction) && CurrentStorageIndexForTutorial() == 1;
}

// A hook left in place would go on answering for the next run with whatever it captured.
void StorageTutorialLink::Reset()
{
    CanIRunGlobalTutorialHook = nullptr;
    CurrentStorageIndexForTutorialHook = nullptr;
    XrayTutorialStorageObject = nullptr;
    Level2XrayBoxedObject.reset();
}
