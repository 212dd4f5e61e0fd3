#pragma once
// The long-lived tutorial service. The tutorials themselves are authored in
// the scenes (a TutorialStarter per local tutorial, its steps below it); the
// manager keeps the starters enabled right now, answers whether a global
// milestone is still to be shown, hands run-time data to a local tutorial's
// steps and runs them on request. Whoever runs the last local tutorial of a
// group records its milestone here, which saves the tutorial slot.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/PernamentSceneAbstractComponent.h"
#include "game/core/services/TutorialService.h"
#include "game/core/records/TutorialProgressData.h"
#include "game/storage/StorageLevelSO.h"

class TutorialStarter;

class TutorialManager : public PernamentSceneAbstractComponent, public TutorialService {
public:
    std::vector<engine::Ref<TutorialStarter>> ActiveTutorialsInScene;  // in the order they registered
    // Pictures a text bubble can show: the guide's face (set by the hub builder) at 0, then
    // one face per city, its first character's, appended at start-up.
    std::vector<std::string> TutorialFaces;
    engine::Template TutorialController;    // the dim overlay with the moving hole
    engine::Template TextBubbleController;  // the text bubble
    engine::Template FaceController;        // the floating face
    TutorialProgressGlobal CurrentGlobalTutorial = TutorialProgressGlobal::NONE;
    // Design data: the item of the X-ray lesson.
    const StorageObjectSO* XrayTutorialStorageObject = nullptr;

    void AwakeInitialize() override;
    void StartInitialize() override {}

    // False while the developer flags switch the tutorial off; otherwise true
    // while the milestone is not in the saved visited list.
    bool CanIRunGlobalTutorial(TutorialProgressGlobal tutorialProgress) const override;
    // Adds the milestone to the saved visited list (once) and saves the tutorial slot.
    void RecordGlobalTutorial(TutorialProgressGlobal tutorialProgress) override;
    TutorialProgressGlobal CurrentGlobal() const override { return CurrentGlobalTutorial; }
    // To the last registered starter of that tutorial: a single entry of the kind takes
    // the data whatever the index; otherwise the entry at `index` of the whole list
    // (-1: nobody) takes it under the caller's kind.
    void FillCustomData(TutorialProgressLocal tutorial, TutorialCustomDataWhatToFill dataType,
                        TutorialCustomDataValue data, int index) override;
    // Runs the last registered starter of that tutorial; ends at once without one. Records nothing.
    engine::Routine RunIfAvailable(TutorialProgressLocal tutorial) override;
    // Whether RunIfAvailable would run anything; a caller that need not wait a frame for a
    // tutorial that ends at once asks first. Says so in the log when it would not.
    bool Available(TutorialProgressLocal tutorial) const;
    std::string TutorialFace(int index) const override;
    const StorageObjectSO* XrayTutorialItem() const override { return XrayTutorialStorageObject; }

    // The city's sequence after the power-ups level: locals 16 to 18 with the boss's name,
    // the map scrolled to Level_10 and back to Level_03 between them, then milestone 2.
    // The connector and the city map's check may both ask for it after one visit: a start
    // while it runs ends at once.
    engine::Routine TutorialBackInCityFromSecondLevel();
    // Scrolls the city map gradually to a level of the current city; wired to the map by the
    // hub builder. Unset, the sequence does not scroll.
    std::function<engine::Routine(StorageLevelSO::LevelId)> ScrollMapToLevel;
    bool BackInCityFromSecondLevelRunning() const { return backInCityRunning_; }

    // The starters register themselves while enabled.
    void AddStarter(TutorialStarter* starter);
    void RemoveStarter(TutorialStarter* starter);
    // The starter that runs for this tutorial: the last registered one; null without one.
    TutorialStarter* StarterOf(TutorialProgressLocal tutorial) const;

    // The hub's tutorial service's answer; false without a hub or a saved record.
    static bool CanRunGlobal(TutorialProgressGlobal tutorialProgress);

private:
    struct RunningFlag {
        engine::Ref<TutorialManager> manager;
        ~RunningFlag();
    };
    engine::Routine ScrollMapTo(StorageLevelSO::LevelId level);
    std::vector<std::string> authoredFaces_;  // what the builder set, kept for a second start-up
    bool facesTaken_ = false;
    bool backInCityRunning_ = false;
};
