/*
 * Plays a named state on layer 0 of an animator and waits until it has run through once.
 * PlayAnimatorWaitToFinish makes the routine, which starts the state through TurnOnAnimation and,
 * if the state does not loop, switches the animator off at the end through StopAnimator.
 */
#include "game/animation/AnimationAnimatorPlayer.h"

#include "engine/core/Log.h"

namespace {

engine::Routine PlayToEnd(engine::Ref<engine::Animator> animator, std::string name, float speed, bool SkipIsDone,
                          std::function<void()> StartAction)
{
    if (!animator) co_return;
    if (SkipIsDone) {
        const engine::AnimatorStateInfo now = animator->GetCurrentAnimatorStateInfo(0);
        if (now.IsName(name) && now.normalizedTime >= 0.0f) co_return;  // already there: no replay, no action
    }
    AnimationAnimatorPlayer::TurnOnAnimation(animator.get(), name, speed);
    // Two frames pass before the start action and the first progress reading, as a reading taken
    // straight after Play could still describe the previous state.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (StartAction) StartAction();
    for (;;) {
        if (!animator) co_return;
        if (animator->GetCurrentAnimatorStateInfo(0).normalizedTime > 1.0f) break;
        co_await engine::NextFrame();
    }
    // A looping state keeps its animator enabled and goes on playing after the routine ends.
    if (!animator->GetCurrentAnimatorStateInfo(0).loop) AnimationAnimatorPlayer::StopAnimator(animator.get());
}

} // namespace

engine::Routine AnimationAnimatorPlayer::PlayAnimatorWaitToFinish(std::string myAnimName, float speed_,
                                                                  bool SkipIsDone, std::function<void()> StartAction)
{
    return PlayToEnd(animator, std::move(myAnimName), speed_, SkipIsDone, std::move(StartAction));
}

// Enabling comes first because StopAnimator may have left the animator off; the start time of 0
// replays the state from its beginning.
void AnimationAnimatorPlayer::TurnOnAnimation(engine::Animator* a, const std::string& name, float speed_)
{
    if (!a) return;
    a->SetEnabled(true);
    a->Play(name, 0, 0.0f);
    a->SetSpeed(speed_);
}

void AnimationAnimatorPlayer::StopAnimator(engine::Animator* a)
{
    if (a) a->SetEnabled(false);
}

bool AnimationAnimatorPlayer::isFirstFinished(const engine::Animator* a)
{
    return a && a->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1.0f;
}

void AnimationAnimatorPlayer::UpdateNamesList()
{
    AnimNames = animator ? animator->ClipNames() : std::vector<std::string>{};
}

void AnimationAnimatorPlayer::Test()
{
    // An empty AnimNames ends here for any index, so the list has to be filled first, as
    // UpdateNamesList does.
    if (AnimIndexToPlay < 0 || static_cast<size_t>(AnimIndexToPlay) >= AnimNames.size()) {
        engine::Log::Warning("AnimationAnimatorPlayer: no state at the chosen index");
        return;
    }
    StartRoutine(PlayAnimatorWaitToFinish(AnimNames[static_cast<size_t>(AnimIndexToPlay)], speed, SkipIfDone, nullptr));
}
