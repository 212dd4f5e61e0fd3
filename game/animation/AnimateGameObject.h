#pragma once
// Plays an authored clip by sampling it on a scene object over InTime seconds
// (the clip is stretched to that time), with loops; no easing.

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/animation/Animate.h"

// Shared between an animation and its routines: where the clip was last sampled.
struct AnimClipPlaybackProgress {
    std::string name;
    float ClipLength = 0;
    float animTimeNormalized = 0;  // seconds of the clip last sampled (ClipLength x progress)
};

class AnimateGameObject : public Animate {
public:
    AnimateGameObject(engine::GameObject* myGo, float inTime, engine::AnimationClipPtr myClip);

    AnimateGameObject& AddEndAction(std::function<void()> action);
    AnimateGameObject& withUnscaledDeltaTime(bool value);
    AnimateGameObject& Looping(LoopType type, int numberOfLoops);

    // A once-only play that already reached the clip's end ends at once, until
    // ResetToStart (or a new animation object) rewinds the record.
    engine::Routine Run() override;
    void ResetToStart() override;

    float InTime = 0;
    std::shared_ptr<AnimClipPlaybackProgress> PlaybackProgress;
    engine::AnimationClipPtr myClip;
    engine::Ref<engine::GameObject> myGameObject;
    AnimateGameObject* thisClass = nullptr;
};

class AnimateGameobjectExtensions {
public:
    static std::shared_ptr<AnimateGameObject> AnimateWithAnimCLip(engine::GameObject* go, float InTime,
                                                                  engine::AnimationClipPtr clip);
};
