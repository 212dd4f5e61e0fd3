/*
 * Joins a clip, a scene object and a shared playback record into one animation. The setters only
 * store settings and return the object for chaining; Run hands these to AnimationCoroutine, which
 * makes the routine. The record is shared by the routines of one object, so they are not
 * independent in how far the clip has played.
 */
#include "game/animation/AnimateGameObject.h"

#include "game/animation/AnimationCoroutine.h"

AnimateGameObject::AnimateGameObject(engine::GameObject* myGo, float inTime, engine::AnimationClipPtr clip)
    : InTime(inTime),
      PlaybackProgress(std::make_shared<AnimClipPlaybackProgress>()),
      myClip(std::move(clip)),
      myGameObject(myGo),
      thisClass(this)
{
    // Our clips are always sampled directly, so nothing to switch here.
    if (myClip) {
        // Reads the member because the parameter has already been moved from. Without a clip the
        // name stays empty and the length 0.
        PlaybackProgress->name = myClip->name;
        PlaybackProgress->ClipLength = myClip->length();
    }
}

AnimateGameObject& AnimateGameObject::AddEndAction(std::function<void()> action)
{
    EndAction = std::move(action);
    // thisClass always points at this object, since the base class forbids copying.
    return *thisClass;
}

AnimateGameObject& AnimateGameObject::withUnscaledDeltaTime(bool value)
{
    useUnscaledDeltaTime = value;
    return *thisClass;
}

AnimateGameObject& AnimateGameObject::Looping(LoopType type, int numberOfLoops)
{
    loopType = type;
    loopCount = numberOfLoops;
    return *thisClass;
}

engine::Routine AnimateGameObject::Run()
{
    return AnimationCoroutine::PlayAnimationClip(loopType, loopCount, myClip, myGameObject, InTime, PlaybackProgress,
                                                 useUnscaledDeltaTime, EndAction);
}

void AnimateGameObject::ResetToStart()
{
    // Progress 0 goes through the loop type first, as the start pose is defined by it. The record
    // is passed even when the clip or object is missing; only the sampling below is skipped then.
    const float time = AnimationCoroutine::AnimateClip(AnimationCoroutine::ProcessLooping(loopType, 0.0f),
                                                       PlaybackProgress);
    if (myClip && myGameObject) myClip->SampleAnimation(myGameObject.get(), time);
}

std::shared_ptr<AnimateGameObject> AnimateGameobjectExtensions::AnimateWithAnimCLip(engine::GameObject* go,
                                                                                   float InTime,
                                                                                   engine::AnimationClipPtr clip)
{
    return std::make_shared<AnimateGameObject>(go, InTime, std::move(clip));
}
