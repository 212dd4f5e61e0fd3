/*
 * Drives an Animator through real engine frames and checks the state, the normalized time, the
 * door's position and the events that come out. The fixture builds one door with three clips, and
 * the tests call Play and then step the engine in frames of 0.1 s. Play switches the state at
 * once, while poses and events follow when frames are stepped. Expected numbers come from frames
 * times step times speed, divided by the clip length.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

constexpr double kDt = 0.1;

// Door goes up 0 -> 2 over 1 s; Idle stays at 0; Spin loops over 0.5 s and marks each pass.
struct Counter : Component, AnimationEventReceiver {
    int passes = 0;
    // The comparison adds 1 for a matching name and 0 otherwise, so events with other names leave
    // the count alone.
    void OnAnimationEvent(const AnimationEvent& e) override { passes += e.functionName == "Pass"; }
};

// The raw pointers are borrowed from the scene and are not deleted here. The engine is a member,
// so it exists before SetUp creates objects and outlasts the test body.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SceneManager::Get().Register("Anim", [](Scene&) {});
        // The scene is loaded and made active first, so the door is created with an active scene.
        SceneManager::Get().SetActiveScene(SceneManager::Get().LoadSceneNow("Anim"));
        door = GameObject::Create("Door");
        counter = door->AddComponent<Counter>();
        animator = door->AddComponent<Animator>();

        auto idle = std::make_shared<AnimationClip>("DoorIdle");
        idle->SetCurve("", "localPosition.y", AnimationCurve::Constant(0, 1, 0));
        auto open = std::make_shared<AnimationClip>("DoorOpen");
        open->SetCurve("", "localPosition.y", AnimationCurve::Linear(0, 0, 1, 2));
        auto spin = std::make_shared<AnimationClip>("Spin");
        // Looping belongs to the clip, not to the state. Open leaves it unset, which is why its
        // time can run past 1 while the pose stays at the end.
        spin->loop = true;
        spin->SetCurve("", "localPosition.x", AnimationCurve::Linear(0, 0, 0.5f, 1));
        AnimationEvent pass;
        pass.time = 0;
        pass.functionName = "Pass";
        spin->AddEvent(pass);
        // Idle is added first, and it is the state the first update enters when nothing has been
        // played.
        animator->AddState("Idle", idle);
        animator->AddState("Open", open);
        animator->AddState("Spin", spin);
    }
    float Y() const { return door->transform()->localPosition().y; }

    Engine engine;
    GameObject* door = nullptr;
    Counter* counter = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, EntersTheDefaultStateOnItsFirstUpdate)
{
    EXPECT_EQ(animator->GetCurrentStateName(), "");
    engine.Step(kDt);
    EXPECT_TRUE(animator->IsInState("Idle"));
    // These are the names of the clips, not of the states: state Idle reports DoorIdle.
    EXPECT_EQ(animator->ClipNames(), (std::vector<std::string>{"DoorIdle", "DoorOpen", "Spin"}));
}

TEST_F(AnimatorTest, StatePlaysToNormalizedTimeOneAndHoldsItsLastPose)
{
    engine.Step(kDt);
    animator->Play("Open");
    EXPECT_TRUE(animator->IsInState("Open"));  // at once, before the next update
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);
    // Five frames of 0.1 s are half of the 1 s clip, and the line from 0 to 2 is then at 1.
    engine.StepFrames(5, kDt);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-5);
    EXPECT_NEAR(Y(), 1.0f, 1e-5);
    engine.StepFrames(5, kDt);
    EXPECT_NEAR(animator->normalizedTime(), 1.0f, 1e-5);
    EXPECT_NEAR(Y(), 2.0f, 1e-5);
    engine.StepFrames(5, kDt);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Open"));
    EXPECT_FALSE(info.loop);
    EXPECT_NEAR(info.normalizedTime, 1.5f, 1e-5);  // keeps counting past the end
    EXPECT_NEAR(Y(), 2.0f, 1e-5);
}

TEST_F(AnimatorTest, DisabledAnimatorKeepsItsPoseAndGoesOnWhenEnabled)
{
    animator->Play("Open");
    engine.StepFrames(3, kDt);
    animator->SetEnabled(false);
    // 0.6 is also the pose at 0.3 of the clip (2 * 0.3), so the checks below show that neither the
    // pose nor the time moves while disabled.
    door->transform()->SetLocalPosition({0, 0.6f, 0});
    engine.StepFrames(10, kDt);
    EXPECT_NEAR(Y(), 0.6f, 1e-5);
    EXPECT_NEAR(animator->normalizedTime(), 0.3f, 1e-5);
    animator->SetEnabled(true);
    engine.Step(kDt);
    // Time goes on from 0.3 to 0.4, giving 2 * 0.4 = 0.8. Had the ten disabled frames counted, the
    // door would already be at its end value of 2.
    EXPECT_NEAR(Y(), 0.8f, 1e-5);
}

TEST_F(AnimatorTest, SpeedModeAndTimeHoldsDecideHowFastTimePasses)
{
    struct Case {
        const char* name;
        AnimatorUpdateMode mode;
        float speed;
        bool hold;
        float expected;  // normalised time after 4 frames of 0.1 s
    };
    const Case cases[] = {
        {"game time", AnimatorUpdateMode::Normal, 1, false, 0.4f},
        {"double speed", AnimatorUpdateMode::Normal, 2, false, 0.8f},
        {"game time held", AnimatorUpdateMode::Normal, 1, true, 0.0f},
        {"real time held", AnimatorUpdateMode::UnscaledTime, 1, true, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        animator->updateMode = c.mode;
        animator->SetSpeed(c.speed);
        // The explicit start time puts every case back at 0, although the case before it left the
        // same state playing.
        animator->Play("Open", 0, 0);
        // Declared inside the loop so that a hold ends with its case and cannot slow the next one.
        // While it lasts, Normal mode gains nothing, but UnscaledTime still gains 4 * 0.1 = 0.4.
        TimeHold hold;
        if (c.hold) hold = Time::Hold();
        engine.StepFrames(4, kDt);
        EXPECT_NEAR(animator->normalizedTime(), c.expected, 1e-5);
    }
}

TEST_F(AnimatorTest, LoopingStateWrapsAndSendsItsEventsOncePerPass)
{
    // The last argument is normalized: 0.5 of a 0.5 s clip starts it at 0.25 s. That is past the
    // event at time 0, so no pass is counted until the clip wraps.
    animator->Play("Spin", 0, 0.5f);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-6);
    engine.StepFrames(2, kDt);  // 0.25 s + 0.2 s into a 0.5 s loop
    EXPECT_NEAR(door->transform()->localPosition().x, 0.9f, 1e-5);
    EXPECT_EQ(counter->passes, 0);
    engine.Step(kDt);  // 0.55 s: wrapped
    EXPECT_NEAR(door->transform()->localPosition().x, 0.1f, 1e-5);
    EXPECT_EQ(counter->passes, 1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().loop);
    engine.StepFrames(10, kDt);  // 1.55 s: two more passes
    EXPECT_EQ(counter->passes, 3);
    // Normalized time keeps the finished passes in its whole part instead of wrapping: 1.55 s /
    // 0.5 s = 3.1.
    EXPECT_NEAR(animator->normalizedTime(), 3.1f, 1e-4);

    counter->passes = 0;
    animator->Play("Spin");  // an event at time 0 is sent when the state starts there
    engine.Step(kDt);
    EXPECT_EQ(counter->passes, 1);
}

TEST_F(AnimatorTest, UnknownStateIsRefusedAndChangesNothing)
{
    animator->Play("Open");
    LogCapture log;
    animator->Play("Close");
    EXPECT_TRUE(log.Contains("state 'Close' could not be found"));
    EXPECT_TRUE(animator->IsInState("Open"));
}

// The garage door's wait: play, then wait while the state has not played once.
Routine PlayToEnd(Animator* animator, std::string state, int64_t* endFrame)
{
    // The routine takes the state name by value because its frame must own the string across the
    // waits; a reference to a temporary argument would dangle after the first one. The frame
    // counter behind endFrame has to outlive the routine.
    animator->Play(state);
    co_await NextFrame();
    while (animator->normalizedTime() <= 1.0f) co_await NextFrame();
    *endFrame = Time::frameCount();
}

TEST_F(AnimatorTest, RoutineWaitingForTheFirstPassEndsAfterTheClipLength)
{
    // -1 stays in place if the routine never finishes, so the check below fails clearly. The 20
    // frames leave room beyond the 11 it needs.
    int64_t end = -1;
    const int64_t start = Time::frameCount();
    counter->StartRoutine(PlayToEnd(animator, "Open", &end));
    engine.StepFrames(20, kDt);
    EXPECT_EQ(end, start + 11);  // 1 s of frames brings it to exactly 1; the next one past it
}

} // namespace
