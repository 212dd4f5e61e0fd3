#pragma once
// What the item choice and the boxing ask of the tutorial and of the garage
// visit: whether a global milestone can still run, which unit of the visit is
// being made, and the X-ray tutorial's item and planned box. The tutorial and
// the visit flow plug their own answers into the hooks; without them the
// milestones are read from the saved record and no unit index is known.

#include <functional>
#include <optional>

#include "game/core/records/TutorialProgressData.h"
#include "game/storage/BoxedObjects.h"

class StorageTutorialLink {
public:
    static std::function<bool(TutorialProgressGlobal)> CanIRunGlobalTutorialHook;
    static std::function<int()> CurrentStorageIndexForTutorialHook;

    // The item the power-up visit boxes in its second unit: the hub tutorial's design data,
    // unless a test sets its own here.
    static const StorageObjectSO* XrayTutorialStorageObject;
    static const StorageObjectSO* XrayTutorialItem();
    // The planned box that holds that item, for the X-ray step to find.
    static std::optional<BoxedObjects> Level2XrayBoxedObject;

    // The hub tutorial service's answer unless a hook says otherwise; false without one.
    static bool CanIRunGlobalTutorial(TutorialProgressGlobal milestone);
    // The unit of the current visit; -1 when no visit says.
    static int CurrentStorageIndexForTutorial();
    // The power-up visit's second unit, which gets the X-ray item boxed.
    static bool IsXrayTutorialUnit();

    // Back to the defaults (tests, a new run).
    static void Reset();
};
