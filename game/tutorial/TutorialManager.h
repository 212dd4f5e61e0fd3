#pragma once
// Tutorial steps and milestones. The rest of the game asks here whether a
// global milestone can still run; the milestone is recorded by whoever ran
// its lesson, and the tutorial slot saved.

#include "game/core/PernamentSceneAbstractComponent.h"
#include "game/core/services/TutorialService.h"
#include "game/core/records/TutorialProgressData.h"

class TutorialManager : public PernamentSceneAbstractComponent, public TutorialService {
public:
    TutorialProgressGlobal CurrentGlobalTutorial = TutorialProgressGlobal::NONE;

    void AwakeInitialize() override { CurrentGlobalTutorial = TutorialProgressGlobal::NONE; }
    void StartInitialize() override {}

    // False while the developer flags switch the tutorial off; otherwise true
    // while the milestone is not in the saved visited list.
    bool CanIRunGlobalTutorial(TutorialProgressGlobal tutorialProgress) const override;
    // Adds the milestone to the saved visited list (once) and saves the tutorial slot.
    void RecordGlobalTutorial(TutorialProgressGlobal tutorialProgress);

    // The hub's tutorial service's answer; false without a hub or a saved record.
    static bool CanRunGlobal(TutorialProgressGlobal tutorialProgress);
};
