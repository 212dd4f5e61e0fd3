#pragma once
// Plays a named state of an authored-animation state machine and waits until
// it has played through once (the garage door opens and closes with it).

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class AnimationAnimatorPlayer : public engine::Component {
public:
    // Ends at once when SkipIsDone and the state already shows; otherwise plays
    // it, runs StartAction two frames later, waits until it has played once and
    // disables a non-looping state machine.
    engine::Routine PlayAnimatorWaitToFinish(std::string myAnimName, float speed, bool SkipIsDone,
                                             std::function<void()> StartAction);

    static void TurnOnAnimation(engine::Animator* animator, const std::string& name, float speed);
    static void StopAnimator(engine::Animator* animator);
    static bool isFirstFinished(const engine::Animator* animator);
    // Refills AnimNames with the clip names of the state machine, in its order.
    void UpdateNamesList();
    void Test();

    engine::Ref<engine::Animator> animator;
    std::vector<std::string> AnimNames;
    int AnimIndexToPlay = 0;
    float speed = 1;
    bool SkipIfDone = false;
};

// Design-data record of state names; nothing reads it at run time.
struct AnimationNamesData {
    std::vector<std::string> AnimationNames;
};

struct AnimationAnimatorDataSO {
    AnimationNamesData AnimNames;
};
