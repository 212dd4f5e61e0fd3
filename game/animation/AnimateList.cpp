/*
 * Holds shared animations and turns them into one routine, choosing the player by playback type
 * when Run is called. As a list is itself an Animate, lists can be nested, and ResetToStart then
 * reaches the inner members too.
 */
#include "game/animation/AnimateList.h"

#include "game/animation/AnimationCoroutine.h"

AnimateList::AnimateList(engine::Component* ListPlayer_, ListPlaybackType playType,
                         std::vector<std::shared_ptr<Animate>> clips)
    : listplaybacType(playType), ListPlayer(ListPlayer_), AnimationList(std::move(clips))
{
}

AnimateList& AnimateList::WaitInBetween(float seconds)
{
    waitInBetween = seconds;
    return *this;
}

AnimateList& AnimateList::withUnscaledDeltaTime(bool value)
{
    useUnscaledDeltaTime = value;
    return *this;
}

AnimateList& AnimateList::Looping(LoopType type, int count)
{
    loopType = type;
    loopCount = count;
    return *this;
}

AnimateList& AnimateList::AddEndAction(std::function<void()> action)
{
    EndAction = std::move(action);
    return *this;
}

engine::Routine AnimateList::Run()
{
    switch (listplaybacType) {
    case ListPlaybackType::RunAtOnce:
        return AnimationCoroutine::runCoroutinesAllAtOnceWaitToFinish(ListPlayer, AnimationList, loopType, loopCount,
                                                                      useUnscaledDeltaTime, waitInBetween, EndAction);
    case ListPlaybackType::RunOneAfterOne:
        // ListPlayer is not passed here, so this mode does not depend on a component to start its
        // members on.
        return AnimationCoroutine::runCoroutinesOneAfterOther(AnimationList, loopType, loopCount, EndAction);
    }
    return {};
}

void AnimateList::ResetToStart()
{
    // Null members are skipped. When two members write the same value, the later one's start value
    // remains.
    for (const auto& member : AnimationList)
        if (member) member->ResetToStart();
}
