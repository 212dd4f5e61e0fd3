/*
 * Checks the helpers that run several routines together or in sequence, track running ones and
 * interpolate values without an animation object. MarkAndWait notes the game time of its first
 * advance, which lets a test see when a helper started it. The interpolation tests collect written
 * values instead. Frames last 0.25 s, so a wait of 0.5 s spans two of them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "game/animation/AnimationCoroutine.h"

using namespace engine;

namespace {

struct Host : Component {};

// Building the routine doesn't run its body: the mark is made on the first advance. With frames =
// 0 it ends in that same advance.
Routine MarkAndWait(std::vector<double>* marks, int frames)
{
    marks->push_back(Time::timeAsDouble());
    for (int i = 0; i < frames; ++i) co_await NextFrame();
}

Routine Forever()
{
    for (;;) co_await NextFrame();
}

// Not clamped, so a p above 1 goes past b; the overshoot checks depend on that.
float Lerp(float a, float b, float p) { return a + (b - a) * p; }

class AnimationCoroutineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        go = GameObject::Create("Host");
        host = go->AddComponent<Host>();
        engine.Step(0.25);
    }
    Engine engine;
    GameObject* go = nullptr;
    Host* host = nullptr;
};

} // namespace

TEST_F(AnimationCoroutineTest, AllAtOnceOverRoutinesStartsThemAWaitApartAndEndsWhenAllHaveEnded)
{
    RoutineHandle empty = host->StartRoutine(AnimationCoroutine::runCoroutinesAllAtOnceWaitToFinish(host, false, 0, {}));
    EXPECT_FALSE(empty.IsRunning());  // nothing to wait for: over in its first advance

    std::vector<double> marks;
    std::vector<Routine> routines;
    routines.push_back(MarkAndWait(&marks, 8));
    routines.push_back(MarkAndWait(&marks, 1));
    const double t0 = Time::timeAsDouble();
    RoutineHandle h = host->StartRoutine(
        AnimationCoroutine::runCoroutinesAllAtOnceWaitToFinish(host, true, 0.5f, std::move(routines)));
    Time::setTimeScale(0);  // a real-time wait is not held up by stopped game time
    // Two frames make up the 0.5 s of real time between the two starts, so the second routine
    // begins in the second of them.
    engine.StepFrames(2, 0.25);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_NEAR(marks[1] - t0, 0.0, 1e-9);  // game time stood still; both started in real time
    EXPECT_TRUE(h.IsRunning());
    engine.StepFrames(8, 0.25);
    EXPECT_FALSE(h.IsRunning());  // the first routine (8 frames) has ended too
    Time::setTimeScale(1);
}

TEST_F(AnimationCoroutineTest, OneByOneCallsItsFinishActionOnlyAfterTheWaitThatFollowsTheLastRoutine)
{
    std::vector<double> marks;
    double finishedAt = -1;
    std::vector<Routine> routines;
    routines.push_back(MarkAndWait(&marks, 1));
    routines.push_back(MarkAndWait(&marks, 1));
    const double t0 = Time::timeAsDouble();
    RoutineHandle h = host->StartRoutine(AnimationCoroutine::runCoroutinesOneByOneWaitToFinish(
        nullptr, false, 0.5f, [&finishedAt] { finishedAt = Time::timeAsDouble(); }, std::move(routines)));
    while (h.IsRunning()) engine.Step(0.25);
    ASSERT_EQ(marks.size(), 2u);
    // Each routine: one frame, its end seen a frame later, then 0.5 s of waiting.
    EXPECT_NEAR(marks[1] - t0, 1.0, 1e-9);
    // A routine takes 0.25 + 0.25 + 0.5 = 1 s including its wait, so the second starts at 1 s and
    // the action runs at 2 s.
    EXPECT_NEAR(finishedAt - t0, 2.0, 1e-9);
}

TEST_F(AnimationCoroutineTest, CheckIfRunningLeavesItsListWhenItIsStopped)
{
    auto list = std::make_shared<RunningRoutineList>();
    std::vector<double> marks;
    host->StartRoutine(AnimationCoroutine::CheckIfRunning(Forever(), list));
    host->StartRoutine(AnimationCoroutine::CheckIfRunning(MarkAndWait(&marks, 0), list));
    EXPECT_EQ(list->running, 2);
    engine.StepFrames(2, 0.25);
    EXPECT_EQ(list->running, 1);
    // Deactivating the host stops Forever in the middle of its wait. The list is empty without
    // another frame, which a count lowered after the last await could not achieve, as a stopped
    // coroutine isn't resumed.
    go->SetActive(false);
    EXPECT_TRUE(list->empty());
}

TEST_F(AnimationCoroutineTest, LerpValuesBasicRunsInRealTimeAdvancesBeforeWritingAndEndsOnTo)
{
    std::vector<float> values;
    std::vector<float> progress;
    Time::setTimeScale(0);
    RoutineHandle h = host->StartRoutine(AnimationCoroutine::LerpValuesBasic<float>(
        [&values](float v) { values.push_back(v); }, 0, 3, &Lerp, 0.3f,
        [&progress](float p) { progress.push_back(p); }));
    while (h.IsRunning()) engine.Step(0.25);
    Time::setTimeScale(1);
    // t = 0.25 then 0.5: the second frame overshoots with the unclamped interpolation.
    ASSERT_EQ(values.size(), 3u);
    // The first write is at t = 0.25 of 0.3, so p = 0.833 and the value 2.5. As 0.25 is still
    // below the duration, another frame follows at t = 0.5 with p = 1.667 and the value 5.
    EXPECT_FLOAT_EQ(values[0], 2.5f);
    EXPECT_FLOAT_EQ(values[1], 5.0f);
    EXPECT_EQ(values[2], 3.0f);
    // The closing write of the end value doesn't call the progress action, so there is one entry
    // fewer than in values.
    EXPECT_EQ(progress.size(), 2u);

    std::vector<float> once;
    RoutineHandle z = host->StartRoutine(
        AnimationCoroutine::LerpValuesBasic<float>([&once](float v) { once.push_back(v); }, 0, 3, &Lerp, 0, nullptr));
    engine.Step(0.25);
    EXPECT_FALSE(z.IsRunning());
    EXPECT_EQ(once, std::vector<float>{3});  // no duration: the end value, never 0/0
}

TEST_F(AnimationCoroutineTest, ChangeValuesWritesOneInterpolatedValue)
{
    float v = 0;
    // Progress is passed on as given: 2 + (4 - 2) * 1.5 = 5, beyond the end value.
    AnimationCoroutine::ChangeValues<float>([&v](float x) { v = x; }, 1.5f, 2, 4, &Lerp);
    EXPECT_EQ(v, 5.0f);
}
