/*
 * Checks the writes, loops, easing and callbacks of the number, vector and colour animations
 * against sequences worked out by hand. Traced builds a float animation whose callbacks record
 * into a Trace; a test passes its Run() routine to host->StartRoutine and then steps the engine.
 * StartRoutine already makes the first advance, so the write for t = 0 exists before the next
 * engine.Step. An advance writes for the current time and then adds the frame's time, which is why
 * SetUp steps one frame first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/animation/AnimateNumbers.h"
#include "game/animation/Easing.h"

using namespace engine;

namespace {

constexpr double kDt = 0.25;  // exact in binary: elapsed times add up without drift

struct Host : Component {};

// Everything an animation did, with the frame of each write.
struct Trace {
    std::vector<float> values;
    std::vector<int64_t> frames;
    std::vector<float> progress;
    std::vector<std::string> order;
    int starts = 0;
    int ends = 0;
};

// The callbacks hold a reference to tr, so the Trace has to stay alive for as long as the
// animation can still advance.
std::shared_ptr<AnimateFlouts> Traced(Trace& tr, float from, float to, float inTime)
{
    auto a = std::make_shared<AnimateFlouts>(
        [&tr](float v) {
            tr.values.push_back(v);
            tr.frames.push_back(Time::frameCount());
            tr.order.push_back("write");
        },
        from, to, inTime);
    a->AddStartAction([&tr] {
         ++tr.starts;
         tr.order.push_back("start");
     })
        .AddEndAction([&tr] {
            ++tr.ends;
            tr.order.push_back("end");
        })
        .AddEveryFrameAction([&tr](float p) { tr.progress.push_back(p); });
    return a;
}

// Waits from a second routine and notes the frame in which it gets control back. The shared_ptr is
// taken by value so that the coroutine frame keeps the animation alive.
Routine WaitOn(std::shared_ptr<Animate> anim, int64_t* resumedAt)
{
    Routine r = anim->Run();
    co_await r;
    *resumedAt = Time::frameCount();
}

class AnimateNumbersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        go = GameObject::Create("Host");
        host = go->AddComponent<Host>();
        engine.Step(kDt);  // frame 1: a real frame time for the first advance
    }
    // maxFrames keeps an animation that doesn't end from hanging the run. Reaching it isn't
    // reported here: the handle is then still running, and the caller's own checks have to show
    // it.
    int StepUntilDone(const RoutineHandle& h, int maxFrames = 2000)
    {
        int n = 0;
        while (h.IsRunning() && n < maxFrames) {
            engine.Step(kDt);
            ++n;
        }
        return n;
    }
    Engine engine;
    GameObject* go = nullptr;
    Host* host = nullptr;
};

} // namespace

TEST_F(AnimateNumbersTest, FromEqualToWritesOnceAndRunsNoStartOrEndAction)
{
    Trace tr;
    RoutineHandle h = host->StartRoutine(Traced(tr, 3, 3, 1)->Run());
    EXPECT_EQ(tr.values, std::vector<float>{3});
    EXPECT_EQ(tr.progress, std::vector<float>{1});  // the final progress, once
    // The write happens inside StartRoutine, yet the routine takes one more frame to end, so a
    // waiter is held up even when there is nothing to animate.
    EXPECT_TRUE(h.IsRunning());
    engine.Step(kDt);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(tr.values.size(), 1u);
    EXPECT_EQ(tr.starts + tr.ends, 0);

    Trace again;  // RunIfInTo(true) plays the whole pass anyway
    auto a = Traced(again, 3, 3, 0.5f);
    a->RunIfInTo(true);
    StepUntilDone(host->StartRoutine(a->Run()));
    EXPECT_EQ(again.starts, 1);
    EXPECT_EQ(again.ends, 1);
    EXPECT_EQ(again.values.size(), 4u);  // t = 0, 0.25, 0.5, then the final write
}

TEST_F(AnimateNumbersTest, OncePassWritesFromFirstAdvanceEndsAFrameAfterFinalWriteAndWaiterResumesAfterThat)
{
    Trace tr;
    auto a = Traced(tr, 0, 1, 0.5f);
    int64_t resumedAt = -1;
    RoutineHandle h = host->StartRoutine(WaitOn(a, &resumedAt));
    StepUntilDone(h);
    // Frames 1..3 are the timed part (t = 0, 0.25, 0.5); frame 4 is the final step.
    EXPECT_EQ(tr.values, (std::vector<float>{0, 0.5f, 1, 1}));
    EXPECT_EQ(tr.frames, (std::vector<int64_t>{1, 2, 3, 4}));
    // In the final step the end action runs ahead of the final write, so it sees the target as the
    // last timed frame left it.
    EXPECT_EQ(tr.order, (std::vector<std::string>{"start", "write", "write", "write", "end", "write"}));
    EXPECT_EQ(tr.progress, (std::vector<float>{0, 0.5f, 1, 1}));
    EXPECT_EQ(resumedAt, 6);  // the animation ended in frame 5
}

TEST_F(AnimateNumbersTest, LoopTypesAndCountsGiveTheirValueSequences)
{
    struct Case {
        LoopType type;
        int count;
        std::vector<float> values;  // from 0 to 1 in 0.5 s, a write every 0.25 s, then the final write
    };
    // Worked through for count 2, t runs from 0 to 1.0 in steps of 0.25. Repeat folds t = 0.5 and
    // t = 1.0 back to 0, so the value 1 is not written at the seam: 0, 0.5, 0, 0.5, 0. PingPong
    // mirrors the second half, so t = 0.75 gives 0.5 and t = 1.0 gives 0. The final write adds one
    // more entry.
    const std::vector<Case> cases = {
        {LoopType::Once, 0, {0, 0.5f, 1, 1}},
        {LoopType::Once, 2, {0, 0.5f, 1, 0}},  // one pass, then the start value
        {LoopType::Once, 3, {0, 0.5f, 1, 1}},
        {LoopType::PingPong, 1, {0, 0.5f, 1, 1}},
        {LoopType::PingPong, 2, {0, 0.5f, 1, 0.5f, 0, 0}},
        {LoopType::Repeat, 2, {0, 0.5f, 0, 0.5f, 0, 0}},
        {LoopType::Repeat, 3, {0, 0.5f, 0, 0.5f, 0, 0.5f, 0, 0}},
    };
    for (const Case& c : cases) {
        Trace tr;
        auto a = Traced(tr, 0, 1, 0.5f);
        a->Looping(c.type, c.count);
        StepUntilDone(host->StartRoutine(a->Run()));
        EXPECT_EQ(tr.values, c.values) << "loop type " << static_cast<int>(c.type) << " count " << c.count;
        EXPECT_EQ(tr.ends, 1);
    }
}

TEST_F(AnimateNumbersTest, LongPingPongsEndOnTheLegTheirCountGivesAndCountZeroNeverEnds)
{
    struct Case {
        int count;
        float last;
    };
    // An even count ends on the way back, at 2, and an odd one at 5. The 99 passes last 49.5 s,
    // which is 198 steps plus two closing frames, well inside StepUntilDone's limit.
    for (const Case c : {Case{4, 2.0f}, Case{99, 5.0f}}) {
        Trace tr;
        auto a = Traced(tr, 2, 5, 0.5f);
        a->Looping(LoopType::PingPong, c.count);
        RoutineHandle h = host->StartRoutine(a->Run());
        StepUntilDone(h);
        EXPECT_FALSE(h.IsRunning());
        EXPECT_EQ(tr.values.back(), c.last) << "count " << c.count;
    }

    Trace endless;
    auto a = Traced(endless, 2, 5, 0.5f);
    a->Looping(LoopType::PingPong, 0);
    RoutineHandle h = host->StartRoutine(a->Run());
    engine.StepFrames(500, kDt);
    EXPECT_TRUE(h.IsRunning());
    EXPECT_EQ(endless.ends, 0);
    EXPECT_EQ(endless.values.size(), 501u);
    // This routine doesn't end by itself and its callbacks refer to the local endless, so it is
    // stopped while that still exists.
    host->StopRoutine(h);
}

TEST_F(AnimateNumbersTest, OutBackPassesTheTargetAndTheFinalStepLandsExactlyOnIt)
{
    Trace tr;
    auto a = Traced(tr, 0, 10, 2);
    a->Ease(Ease::Out, With::Back);
    engine.Step(0.1);  // uneven frame times, so no timed frame sits exactly on t = inTime
    RoutineHandle h = host->StartRoutine(a->Run());
    while (h.IsRunning()) engine.Step(0.1);
    float highest = 0;
    for (float v : tr.values) highest = std::max(highest, v);
    EXPECT_GT(highest, 10.5f);
    EXPECT_EQ(tr.values.front(), 0.0f);
    EXPECT_EQ(tr.values.back(), 10.0f);
}

TEST_F(AnimateNumbersTest, GameTimeAnimationStandsStillAtTimeScaleZeroWhileRealTimeOneRuns)
{
    Trace game, real;
    auto g = Traced(game, 0, 1, 1);
    auto r = Traced(real, 0, 1, 1);
    r->withUnscaledDeltaTime(true);
    Time::setTimeScale(0);
    engine.Step(kDt);  // a frame of no game time, so the first advance adds nothing either
    RoutineHandle hg = host->StartRoutine(g->Run());
    RoutineHandle hr = host->StartRoutine(r->Run());
    // The real-time animation needs six of these frames: four to reach t = 1, one for the final
    // write and one to end. The other keeps writing its start value, once in StartRoutine and once
    // per frame, hence nine zeros.
    engine.StepFrames(8, kDt);
    EXPECT_TRUE(hg.IsRunning());
    EXPECT_FALSE(hr.IsRunning());
    EXPECT_EQ(game.values, std::vector<float>(9, 0.0f));
    EXPECT_EQ(real.values.back(), 1.0f);
    Time::setTimeScale(1);
    StepUntilDone(hg);
    EXPECT_EQ(game.values.back(), 1.0f);
}

TEST_F(AnimateNumbersTest, ZeroOrNegativeDurationPlaysAtOnceWithoutDividingByZero)
{
    for (const float inTime : {0.0f, -1.0f}) {
        for (const LoopType type : {LoopType::Once, LoopType::PingPong}) {
            Trace tr;
            auto a = Traced(tr, 0, 10, inTime);
            // With a positive duration, PingPong with count 0 would not end. Here the duration
            // decides first, and the pass shrinks to the start action, the end action and one
            // write.
            a->Looping(type, 0);  // an endless loop of no length plays at once too
            RoutineHandle h = host->StartRoutine(a->Run());
            EXPECT_EQ(tr.order, (std::vector<std::string>{"start", "end", "write"}));
            engine.Step(kDt);
            EXPECT_FALSE(h.IsRunning());
            for (float v : tr.values) EXPECT_TRUE(std::isfinite(v));
            EXPECT_EQ(tr.values.back(), 10.0f) << "duration " << inTime;
        }
    }
}

TEST_F(AnimateNumbersTest, RunCopiesTheSettingsSoLaterBuilderCallsChangeOnlyLaterRuns)
{
    Trace tr;
    auto a = Traced(tr, 0, 1, 0.5f);
    // The settings are taken at this call, not at the first advance: To(7) below comes before
    // StartRoutine, and this run still ends on 1.
    Routine first = a->Run();
    int laterEnds = 0;
    a->To(7).AddEndAction([&laterEnds] { ++laterEnds; });
    StepUntilDone(host->StartRoutine(std::move(first)));
    EXPECT_EQ(tr.values.back(), 1.0f);
    EXPECT_EQ(laterEnds, 0);
    EXPECT_EQ(tr.ends, 1);

    StepUntilDone(host->StartRoutine(a->Run()));
    EXPECT_EQ(tr.values.back(), 7.0f);
    EXPECT_EQ(laterEnds, 1);
}

TEST_F(AnimateNumbersTest, ResetToStartWritesTheStartValueAtOnce)
{
    Vector3 written{9, 9, 9};
    AnimateVector a([&written](Vector3 v) { written = v; }, {1, 2, 3}, {4, 5, 6}, 1);
    a.From({0, 1, 0}).Looping(LoopType::Repeat, 2).Ease(Ease::In, With::Elastic);
    a.ResetToStart();
    EXPECT_EQ(written, (Vector3{0, 1, 0}));

    Color c;
    AnimateColor col([&c](Color v) { c = v; }, Color::red(), Color::blue(), 1);
    col.ResetToStart();
    EXPECT_EQ(c, Color::red());
}

TEST_F(AnimateNumbersTest, AlwaysHigherNeverWritesBelowThePathFromTheInitialStartAndOnlyInAOncePass)
{
    std::vector<Vector3> written;
    auto a = std::make_shared<AnimateVector>([&written](Vector3 v) { written.push_back(v); }, Vector3{0.25f, 0.75f, 0},
                                             Vector3{1, 1, 1}, 0.5f);
    a->ValueProcessing({0.5f, 0, 0}, SpecialValueProcessingType::AlwaysHigher);
    StepUntilDone(host->StartRoutine(a->Run()));
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written[0], (Vector3{0.5f, 0.75f, 0}));  // per component the larger start
    // Half way, x follows the path from the initial 0.5 and gives 0.75, where its own path from
    // 0.25 would give 0.625. For y its own path from 0.75 is the higher one: 0.875 against 0.5.
    EXPECT_EQ(written[1], (Vector3{0.75f, 0.875f, 0.5f}));
    EXPECT_EQ(written[3], (Vector3{1, 1, 1}));

    std::vector<float> looped;
    auto f = std::make_shared<AnimateFlouts>([&looped](float v) { looped.push_back(v); }, 0, 1, 0.5f);
    f->ValueProcessing(0.75f, SpecialValueProcessingType::AlwaysHigher).Looping(LoopType::PingPong, 2);
    StepUntilDone(host->StartRoutine(f->Run()));
    EXPECT_EQ(looped.front(), 0.0f);  // loops interpolate from `from` alone
}

TEST_F(AnimateNumbersTest, EveryFrameActionGetsTheEasedProgress)
{
    Trace tr;
    auto a = Traced(tr, 0, 1, 1);
    a->Ease(Ease::In, With::Sine);
    StepUntilDone(host->StartRoutine(a->Run()));
    EXPECT_EQ(tr.progress, (std::vector<float>{0, EasingIn::InSine(0.25f), EasingIn::InSine(0.5f),
                                               EasingIn::InSine(0.75f), 1, 1}));
    EXPECT_EQ(tr.values, tr.progress);  // from 0 to 1: the value is the progress
}

TEST_F(AnimateNumbersTest, CurveEasingReplacesTheChosenFunction)
{
    Trace tr;
    auto a = Traced(tr, 0, 10, 0.5f);
    // The later Ease call wins: half way the curve gives 0.5 * 0.5 = 0.25, hence 2.5 of 10.
    a->Ease(Ease::Out, With::Bounce).Ease([](float x) { return x * x; });
    StepUntilDone(host->StartRoutine(a->Run()));
    EXPECT_EQ(tr.values, (std::vector<float>{0, 2.5f, 10, 10}));
}

TEST_F(AnimateNumbersTest, DeactivatingTheHostStopsBeforeTheEndActionAndFinalWrite)
{
    Trace tr;
    auto a = Traced(tr, 0, 1, 1);
    RoutineHandle h = host->StartRoutine(a->Run());
    engine.Step(kDt);
    // The value stays where the last advance left it, at 0.25, so work that must also happen for a
    // stopped animation can't rely on an end action.
    go->SetActive(false);
    engine.StepFrames(10, kDt);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(tr.ends, 0);
    EXPECT_EQ(tr.values, (std::vector<float>{0, 0.25f}));
}
