/*
 * Plays animator states through the player component and checks when its routine ends, when the
 * start action fires and what becomes of the machine afterwards. SetUp gives the animator two
 * states that play once and one that loops, then steps a frame so that it is in a state before a
 * test asks for another. The clips move the object's local y, so the pose can be read from its
 * transform.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/animation/AnimationAnimatorPlayer.h"

using namespace engine;

namespace {

// The curve takes y from 0 to 3 over one second. With the length set to 1, the end of the play is
// the pose y = 3 that a later test looks for.
AnimationClipPtr Clip(const char* name, bool loop)
{
    auto clip = std::make_shared<AnimationClip>(name);
    clip->SetCurve("", "localPosition.y", AnimationCurve::Linear(0, 0, 1, 3));
    clip->SetLength(1);
    clip->loop = loop;
    return clip;
}

class AnimationAnimatorPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.Step(0.25);
        go = GameObject::Create("GarageDoor");
        animator = go->AddComponent<Animator>();
        animator->AddState("Closed", Clip("Closed", false));
        animator->AddState("Open", Clip("Open", false));
        animator->AddState("Idle", Clip("Idle", true));
        player = go->AddComponent<AnimationAnimatorPlayer>();
        player->animator = animator;
        engine.Step(0.25);  // enters the default state
    }
    Engine engine;
    GameObject* go = nullptr;
    Animator* animator = nullptr;
    AnimationAnimatorPlayer* player = nullptr;
};

} // namespace

TEST_F(AnimationAnimatorPlayerTest, StateAlreadyShownEndsAtOnceWithoutItsStartAction)
{
    animator->Play("Open");
    int started = 0;
    // With true as the third argument, a state the machine is already in is not replayed. The
    // routine is over within StartRoutine, and the action is not called later either.
    RoutineHandle h = player->StartRoutine(player->PlayAnimatorWaitToFinish("Open", 1, true, [&] { ++started; }));
    EXPECT_FALSE(h.IsRunning());
    engine.StepFrames(3, 0.25);
    EXPECT_EQ(started, 0);

    // Without the skip the same state plays again from its start.
    h = player->StartRoutine(player->PlayAnimatorWaitToFinish("Open", 1, false, nullptr));
    EXPECT_TRUE(h.IsRunning());
    EXPECT_EQ(animator->normalizedTime(), 0.0f);
}

TEST_F(AnimationAnimatorPlayerTest, StartActionRunsTwoFramesAfterTheStateStartsAndANonLoopingMachineIsDisabledAtTheEnd)
{
    int64_t startedAt = -1;
    const int64_t begun = Time::frameCount();
    RoutineHandle h = player->StartRoutine(
        player->PlayAnimatorWaitToFinish("Open", 2, true, [&] { startedAt = Time::frameCount(); }));
    EXPECT_TRUE(animator->IsInState("Open"));
    EXPECT_EQ(animator->speed(), 2.0f);
    engine.StepFrames(2, 0.25);
    EXPECT_EQ(startedAt, begun + 2);
    int frames = 0;
    while (h.IsRunning() && frames++ < 50) engine.Step(0.25);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_GT(animator->normalizedTime(), 1.0f);
    EXPECT_FALSE(animator->enabled());
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 3.0f);  // keeps its last pose
}

TEST_F(AnimationAnimatorPlayerTest, LoopingStateKeepsTheMachineEnabledAfterItsFirstPlay)
{
    // Disabled beforehand to show that the routine enables the machine itself; a play that ended
    // on a non-looping state leaves it disabled.
    animator->SetEnabled(false);
    RoutineHandle h = player->StartRoutine(player->PlayAnimatorWaitToFinish("Idle", 1, false, nullptr));
    EXPECT_TRUE(animator->enabled());
    int frames = 0;
    while (h.IsRunning() && frames++ < 50) engine.Step(0.25);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(animator->enabled());
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimationAnimatorPlayerTest, NamesListFollowsTheMachineAndTestPlaysTheChosenOne)
{
    player->UpdateNamesList();
    EXPECT_EQ(player->AnimNames, (std::vector<std::string>{"Closed", "Open", "Idle"}));
    player->AnimIndexToPlay = 1;
    player->Test();
    EXPECT_TRUE(animator->IsInState("Open"));
    // Without an animator the list is emptied, so names of the former machine don't linger.
    player->animator = nullptr;
    player->UpdateNamesList();
    EXPECT_TRUE(player->AnimNames.empty());
}
