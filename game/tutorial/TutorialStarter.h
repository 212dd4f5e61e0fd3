#pragma once
// One local tutorial authored in a scene: registered with the tutorial
// manager while enabled, its steps (on this object and its active
// descendants on the first frame) run one after the other.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/TutorialProgressLocal.h"
#include "game/core/records/TutorialProgressData.h"
#include "game/tutorial/TutorialAbstact.h"
#include "game/tutorial/UI_TutorialController.h"

class TutorialStarter : public engine::Component {
public:
    TutorialProgressGlobal partOfGlobalTutorial = TutorialProgressGlobal::NONE;
    TutorialProgressLocal thisTutorial = TutorialProgressLocal::CityIntroduction;
    bool Finished = false;
    std::vector<engine::Ref<TutorialAbstact>> TutorialPlaylist;
    // The overlay this lesson's last fade-in made: its fade-out takes that one away, not one a
    // lesson its last tap started has made meanwhile.
    engine::Ref<UI_TutorialController> Overlay;

    // Runs the playlist once: the steps whose object is active at their turn, in order.
    engine::Routine RunPlaylist();
    // RunPlaylist as a routine of this starter (it ends with the starter's scene).
    engine::RoutineHandle StartPlaylist();
    engine::RoutineHandle Running() const { return running_; }
    bool Registered() const { return registered_; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    static engine::Routine RegisterWhenHubExists(engine::Ref<TutorialStarter> self);
    bool Register();
    void BuildPlaylist();
    bool registered_ = false;
    bool built_ = false;
    engine::RoutineHandle waiting_;
    engine::RoutineHandle running_;
};
