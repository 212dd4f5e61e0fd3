#include "game/animation/AnimationListPlayer.h"

void AnimationListPlayer::Awake() { Init(); }

void AnimationListPlayer::OnEnable()
{
    // Members may have rebuilt their animations since (their own reset on
    // enable, or an Awake that ran after ours): play what they hold now.
    Init();
    if (ResetOnEnable && Anim) Anim->ResetToStart();
    if (AutoPlayOnEnable && Anim) StartRoutine(Anim->Run());
}

void AnimationListPlayer::Update()
{
    if (!test) return;
    test = false;
    if (Anim) StartRoutine(Anim->Run());
}

void AnimationListPlayer::Init()
{
    AnimateList.clear();
    for (const auto& member : AnimationsList)
        if (member && member->Anim) AnimateList.push_back(member->Anim);
    auto list = std::make_shared<::AnimateList>(this, ListPlaybackType::RunOneAfterOne, AnimateList);
    list->Looping(myLoopType, LoopCount);
    Anim = list;
}
