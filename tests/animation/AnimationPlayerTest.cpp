/*
 * Plays single animations on a game object in quarter-second engine frames and reads the transform
 * back between them. Each test takes a player from MakePlayer while its object is still inactive,
 * sets the remaining switches and then activates the object, which is when the player builds its
 * animation. With InTime at half a second a value pass spans two frames, so a test can look at its
 * start, middle and end.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/animation/AnimationPlayer.h"

using namespace engine;

namespace {

class AnimationPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { engine.Step(0.25); }
    // A player whose settings are in place before its Awake, as a scene builder leaves it.
    AnimationPlayer* MakePlayer(Vector3 from, Vector3 to)
    {
        go = GameObject::Create("Moved");
        // Deactivating first holds back Awake, which would otherwise run inside AddComponent,
        // before any of the settings below.
        go->SetActive(false);
        AnimationPlayer* p = go->AddComponent<AnimationPlayer>();
        p->ThisGo = go;
        p->FromValue = from;
        p->ToValue = to;
        p->InTime = 0.5f;
        return p;
    }
    Engine engine;
    GameObject* go = nullptr;
};

} // namespace

TEST_F(AnimationPlayerTest, ResetOnEnableJumpsToFromValueAndAnimatesFromThereEveryTimeItIsEnabled)
{
    AnimationPlayer* p = MakePlayer({1, 0, 0}, {2, 0, 0});
    p->ResetOnEnable = true;
    p->AutoPlayOnEnable = true;
    p->OverrideFrom = false;  // the reset wins anyway
    // Neither end of the animation, so a start read from the transform would show up as 5.
    go->transform()->SetLocalPosition({5, 5, 5});
    for (int round = 0; round < 2; ++round) {
        go->SetActive(true);
        EXPECT_EQ(go->transform()->localPosition(), (Vector3{1, 0, 0})) << round;
        // One frame is half of InTime, so x must now lie strictly between the two ends.
        engine.Step(0.25);
        const float x = go->transform()->localPosition().x;
        EXPECT_GT(x, 1.0f);
        EXPECT_LT(x, 2.0f);
        engine.StepFrames(5, 0.25);
        EXPECT_EQ(go->transform()->localPosition(), (Vector3{2, 0, 0}));
        go->SetActive(false);
        // Moved away while disabled, so the second round passes only if enabling writes FromValue
        // again.
        go->transform()->SetLocalPosition({9, 9, 9});
    }
}

TEST_F(AnimationPlayerTest, StartIsTheValueAtBuildTimeUnlessOverrideFromGivesOne)
{
    struct Case {
        bool overrideFrom;
        Vector3 firstWrite;
    };
    for (const Case c : {Case{false, {3, 3, 3}}, Case{true, {0.5f, 0.5f, 0.5f}}}) {
        AnimationPlayer* p = MakePlayer({0.5f, 0.5f, 0.5f}, {1, 1, 1});
        p->WhatAnim = WhatToAnimate::Scale;
        p->OverrideFrom = c.overrideFrom;
        go->transform()->SetLocalScale({3, 3, 3});
        go->SetActive(true);  // Awake builds: the start is read now
        // Changed after the build: a start read at play time would give 7 instead of 3.
        go->transform()->SetLocalScale({7, 7, 7});
        p->TestAnim();
        EXPECT_EQ(go->transform()->localScale(), c.firstWrite) << c.overrideFrom;
        engine.StepFrames(5, 0.25);
        EXPECT_EQ(go->transform()->localScale(), (Vector3{1, 1, 1}));
        GameObject::Destroy(go);
        engine.Step(0.25);
    }
}

TEST_F(AnimationPlayerTest, UnscaledTimeSetBeforeInitializeKeepsPlayingWhileGameTimeIsStopped)
{
    AnimationPlayer* p = MakePlayer({0, 0, 0}, {4, 0, 0});
    p->myLoopType = LoopType::PingPong;
    p->LoopCount = 2;
    go->SetActive(true);
    p->SetUnscaledTime(true).Initialize();
    TimeHold hold = Time::Hold();
    engine.Step(0.25);
    RoutineHandle h = p->StartRoutine(p->Anim->Run());
    engine.StepFrames(2, 0.25);
    EXPECT_EQ(go->transform()->localPosition().x, 4.0f);  // top of the first leg, in real time
    // LoopCount counts legs, not round trips: x goes from 0 to 4 in two frames and back to 0 in
    // two more, and the spare frames let the routine end.
    engine.StepFrames(4, 0.25);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(go->transform()->localPosition().x, 0.0f);  // two legs: back at the start
}

TEST_F(AnimationPlayerTest, ClipModeWithResetAndAutoPlayPlaysTheClipFromItsStartOnEveryEnable)
{
    auto clip = std::make_shared<AnimationClip>("Bounce");
    clip->SetCurve("", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 2));
    clip->SetLength(1);
    // From and to stay at zero, so the 2 expected below can only come from the clip's curve.
    AnimationPlayer* p = MakePlayer({}, {});
    p->UseAnimationClip = true;
    p->AnimClip = clip;
    p->ResetOnEnable = true;
    p->AutoPlayOnEnable = true;
    for (int round = 0; round < 2; ++round) {
        go->transform()->SetLocalPosition({9, 0, 0});
        go->SetActive(true);
        EXPECT_EQ(go->transform()->localPosition().x, 0.0f) << round;
        engine.StepFrames(4, 0.25);
        EXPECT_EQ(go->transform()->localPosition().x, 2.0f) << round;
        go->SetActive(false);
    }
    EXPECT_EQ(p->Anim, p->AnimateObject);
}
