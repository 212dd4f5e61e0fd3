/*
 * Checks when routines resume inside a running engine, by marking labelled steps with the frame
 * number and comparing those numbers. Each test starts routines on a host component, steps the
 * engine and looks up the labels. The frame count is 0 before the first step, so anything a
 * routine does before its first wait is marked 0. A routine's life also depends on its host
 * object, so several tests switch the host off or destroy it while a routine waits.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

constexpr double kDt = 0.1;

// An empty component, there only to own routines.
struct Host : Component {};

// Records the frame at which each labelled step ran.
std::vector<std::pair<std::string, int64_t>> g_steps;
void Mark(const std::string& label) { g_steps.emplace_back(label, Time::frameCount()); }
// Gives the first match, so a label should be used once per test. -1 means that the step was never
// reached.
int64_t FrameOf(const std::string& label)
{
    for (auto& s : g_steps)
        if (s.first == label) return s.second;
    return -1;
}

Routine WaitFrames(int n, std::string label)
{
    Mark(label + ".begin");
    for (int i = 0; i < n; ++i) co_await NextFrame();
    Mark(label + ".end");
}

Routine WaitSeconds(float s, std::string label)
{
    Mark(label + ".begin");
    co_await Seconds(s);
    Mark(label + ".end");
}

Routine WaitRealSeconds(float s, std::string label)
{
    co_await RealSeconds(s);
    Mark(label + ".end");
}

// Awaits the inner routine directly, without a handle, so stopping this one stops the inner one
// too.
Routine Outer(std::string label)
{
    Mark(label + ".begin");
    co_await WaitFrames(2, label + ".inner");
    Mark(label + ".after");
}

Routine WaitOnHandle(RoutineHandle h, std::string label)
{
    co_await h;
    Mark(label + ".resumed");
}

// Its destructor shows when a routine's local variables are destroyed.
struct Counter {
    int* destroyed;
    ~Counter() { ++*destroyed; }
};

Routine HoldsLocal(int* destroyed)
{
    Counter c{destroyed};
    // Never ends by itself, so the local goes only when the routine is stopped.
    for (;;) co_await NextFrame();
}

// The handle is shared because it does not exist until StartRoutine returns, and by then the first
// part of this routine has already run.
Routine StopsItself(Component* host, std::shared_ptr<RoutineHandle> self)
{
    Mark("self.begin");
    co_await NextFrame();
    host->StopRoutine(*self);
    Mark("self.after-stop");  // still runs: the stop takes effect at the next wait
    co_await NextFrame();
    Mark("self.never");
}

Routine EndOfFrameRoutine()
{
    co_await EndOfFrame();
    Mark("eof");
}

Routine UntilFlag(std::shared_ptr<bool> flag)
{
    // A named local lives in the routine's own frame, so it stays valid for as long as the wait
    // checks it.
    std::function<bool()> pred = [flag] { return *flag; };
    co_await Until(pred);
    Mark("until");
}

Routine Immediate() { co_return; }

Routine AwaitImmediate()
{
    co_await Immediate();
    Mark("after-immediate");
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_steps.clear();
        go = GameObject::Create("Host");
        host = go->AddComponent<Host>();
    }
    Engine engine;
    GameObject* go = nullptr;
    Host* host = nullptr;
};

} // namespace

TEST_F(RoutineTest, StartRunsAtOnceUpToTheFirstWait)
{
    host->StartRoutine(WaitFrames(1, "r"));
    EXPECT_EQ(FrameOf("r.begin"), 0);
    EXPECT_EQ(FrameOf("r.end"), -1);
    engine.Step(kDt);
    EXPECT_EQ(FrameOf("r.end"), 1);
}

TEST_F(RoutineTest, WaitOfZeroSecondsIsOneFrameAndGameTimeFreezesUnderAHold)
{
    host->StartRoutine(WaitSeconds(0, "zero"));
    engine.Step(kDt);
    EXPECT_EQ(FrameOf("zero.end"), 1);

    host->StartRoutine(WaitSeconds(0.25f, "game"));
    host->StartRoutine(WaitRealSeconds(0.25f, "real"));
    {
        TimeHold hold = Time::Hold();
        // Real time goes on under the hold while game time stands still, so only the real-time
        // wait can end in these five frames.
        engine.StepFrames(5, kDt);
        EXPECT_EQ(FrameOf("game.end"), -1);
        EXPECT_EQ(FrameOf("real.end"), 4);  // 0.3 s of real time after frame 1
    }
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The held frames end at 6. Frames 7, 8 and 9 bring game time to 0.1, 0.2 and 0.3 s, so the
    // wait of 0.25 s ends in frame 9.
    engine.StepFrames(3, kDt);
    EXPECT_EQ(FrameOf("game.end"), 9);
}

TEST_F(RoutineTest, OverlappingHoldsKeepTimeStoppedUntilTheLastIsReleased)
{
    TimeHold a = Time::Hold();
    TimeHold b = Time::Hold();
    a.Release();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Assigning an empty hold releases the one b had, and with it the last hold.
    b = TimeHold();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Time::setTimeScale(0);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Time::setTimeScale(1);
}

TEST_F(RoutineTest, NestedRoutineRunsInlineAndItsCallerResumesTheFrameAfterItEnds)
{
    host->StartRoutine(Outer("o"));
    EXPECT_EQ(FrameOf("o.inner.begin"), 0);
    engine.StepFrames(4, kDt);
    // The inner routine waits two frames and ends in frame 2; the outer one goes on in frame 3,
    // not in the same frame.
    EXPECT_EQ(FrameOf("o.inner.end"), 2);
    EXPECT_EQ(FrameOf("o.after"), 3);
}

TEST_F(RoutineTest, AwaitingARoutineThatEndsAtOnceStillResumesNextFrame)
{
    host->StartRoutine(AwaitImmediate());
    // The inner routine is already over, yet its caller has not moved on in frame 0.
    EXPECT_EQ(FrameOf("after-immediate"), -1);
    engine.Step(kDt);
    EXPECT_EQ(FrameOf("after-immediate"), 1);
}

TEST_F(RoutineTest, WaiterOnAHandleResumesTheFrameAfterTheRoutineEnds)
{
    RoutineHandle h = host->StartRoutine(WaitFrames(2, "target"));
    host->StartRoutine(WaitOnHandle(h, "waiter"));
    engine.StepFrames(4, kDt);
    EXPECT_EQ(FrameOf("target.end"), 2);
    EXPECT_EQ(FrameOf("waiter.resumed"), 3);
    EXPECT_TRUE(h.IsDone());
}

TEST_F(RoutineTest, StoppedRoutineDestroysItsLocalsAndReleasesItsWaiter)
{
    int destroyed = 0;
    RoutineHandle h = host->StartRoutine(HoldsLocal(&destroyed));
    host->StartRoutine(WaitOnHandle(h, "waiter"));
    engine.Step(kDt);
    host->StopRoutine(h);
    // The local is destroyed inside StopRoutine, without waiting for a step; the waiter follows in
    // the next frame, 2.
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(h.IsRunning());
    engine.StepFrames(2, kDt);
    EXPECT_EQ(FrameOf("waiter.resumed"), 2);
}

TEST_F(RoutineTest, StopFromInsideTakesEffectAtTheNextWait)
{
    // Filled once StartRoutine returns; the routine first reads it in frame 1, so it is set by
    // then.
    auto self = std::make_shared<RoutineHandle>();
    *self = host->StartRoutine(StopsItself(host, self));
    engine.StepFrames(3, kDt);
    EXPECT_EQ(FrameOf("self.after-stop"), 1);
    EXPECT_EQ(FrameOf("self.never"), -1);
    EXPECT_TRUE(self->IsDone());
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheHostStopsItsRoutinesButDisablingDoesNot)
{
    RoutineHandle a = host->StartRoutine(WaitFrames(100, "a"));
    host->SetEnabled(false);
    engine.Step(kDt);
    EXPECT_TRUE(a.IsRunning());
    // Takes effect at once, as the check comes before any further step.
    go->SetActive(false);
    EXPECT_FALSE(a.IsRunning());

    // An inactive host refuses new routines, so it is switched on again first.
    go->SetActive(true);
    RoutineHandle b = host->StartRoutine(WaitFrames(100, "b"));
    // Destruction waits for the end of the frame, so the routine stops during the step below.
    GameObject::Destroy(go);
    engine.Step(kDt);
    EXPECT_FALSE(b.IsRunning());
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, InactiveHostRefusesToStartARoutine)
{
    go->SetActive(false);
    LogCapture log;
    RoutineHandle h = host->StartRoutine(WaitFrames(1, "x"));
    EXPECT_FALSE(h.IsRunning());
    // The body is not entered at all, not even up to its first wait.
    EXPECT_EQ(FrameOf("x.begin"), -1);
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(RoutineTest, StoppingTheOuterStopsInlineRoutinesNotAwaitedOnes)
{
    RoutineHandle other = host->StartRoutine(WaitFrames(3, "other"));
    RoutineHandle outer = host->StartRoutine(Outer("o"));
    host->StartRoutine(WaitOnHandle(outer, "w"));
    engine.Step(kDt);
    // Stopped in frame 1, one frame before the inner routine would have ended. The separately
    // started routine still ends in frame 3, and the waiter is released in frame 2.
    host->StopRoutine(outer);
    engine.StepFrames(4, kDt);
    EXPECT_EQ(FrameOf("o.inner.end"), -1);
    EXPECT_EQ(FrameOf("other.end"), 3);
    EXPECT_EQ(FrameOf("w.resumed"), 2);
}

TEST_F(RoutineTest, RoutinesRunInTheOrderTheyWereStarted)
{
    host->StartRoutine(WaitFrames(1, "first"));
    host->StartRoutine(WaitFrames(1, "second"));
    engine.Step(kDt);
    ASSERT_EQ(g_steps.size(), 4u);
    // Entries 0 and 1 are the two begins, written while starting.
    EXPECT_EQ(g_steps[2].first, "first.end");
    EXPECT_EQ(g_steps[3].first, "second.end");
}

TEST_F(RoutineTest, UntilIsCheckedFromTheNextFrameAndEndOfFrameRunsInTheSameFrame)
{
    // True from the start, which shows that the condition is not tested in the frame of the wait
    // itself.
    auto flag = std::make_shared<bool>(true);
    host->StartRoutine(UntilFlag(flag));
    EXPECT_EQ(FrameOf("until"), -1);
    engine.Step(kDt);
    EXPECT_EQ(FrameOf("until"), 1);

    struct Starter : Component {
        void Update() override
        {
            // Starts the routine once, during frame 2. The run goes on to frame 3, so a late
            // resume would be marked 3.
            if (Time::frameCount() == 2) StartRoutine(EndOfFrameRoutine());
        }
    };
    go->AddComponent<Starter>();
    engine.StepFrames(2, kDt);
    EXPECT_EQ(FrameOf("eof"), 2);
}

TEST_F(RoutineTest, RoutineThatDestroysItsHostInItsLastStepCountsAsFinished)
{
    struct Self {
        static Routine Run(GameObject* g)
        {
            co_await NextFrame();
            // The host stays alive until the frame ends, so the routine can run its last line.
            GameObject::Destroy(g);
            Mark("destroyed-host");
        }
    };
    RoutineHandle h = host->StartRoutine(Self::Run(go));
    // Started with no host, so that destroying the object does not stop the waiter as well.
    RoutineHandle w = engine.StartRoutine(nullptr, WaitOnHandle(h, "w"));
    engine.StepFrames(3, kDt);
    EXPECT_EQ(FrameOf("destroyed-host"), 1);
    EXPECT_EQ(FrameOf("w.resumed"), 2);
}

TEST_F(RoutineTest, ExceptionInARoutineIsLoggedAndEndsIt)
{
    struct Fails {
        static Routine Run()
        {
            co_await NextFrame();
            // Thrown while Step resumes the routine. The engine catches it there, so Step returns
            // normally and the handle counts as done.
            throw std::runtime_error("broken step");
        }
    };
    LogCapture log;
    RoutineHandle h = host->StartRoutine(Fails::Run());
    engine.Step(kDt);
    EXPECT_TRUE(h.IsDone());
    EXPECT_TRUE(log.Contains("broken step"));
}
