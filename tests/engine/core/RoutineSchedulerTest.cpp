/*
 * Runs the routine scheduler without an engine, on a clock that only the test moves. Starting a
 * routine runs it to its first wait; after that each call to Frame advances the clock and resumes
 * the routines whose wait is over. Routines append to a shared log, which shows the order in which
 * they resumed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

// The scheduler on its own, driven by a clock of the test's: no engine, no frame time.

using namespace engine;

namespace {

// The scheduler reads the time through the RoutineClock interface, so changing these fields is all
// it takes to pass time.
struct HandClock : RoutineClock {
    int64_t frameNo = 0;
    double game = 0, real = 0;
    int64_t frame() const override { return frameNo; }
    double gameTime() const override { return game; }
    double realTime() const override { return real; }
};

std::vector<std::string> g_log;

// The first entry is written inside Start. The wait after the last entry costs one more frame, so
// two steps end in the second frame after the start.
Routine Logs(std::string name, int steps)
{
    for (int i = 0; i < steps; ++i) {
        g_log.push_back(name + std::to_string(i));
        co_await NextFrame();
    }
}

Routine WaitsGameSeconds(float s)
{
    co_await Seconds(s);
    g_log.push_back("game");
}

Routine WaitsRealSeconds(float s)
{
    co_await RealSeconds(s);
    g_log.push_back("real");
}

Routine WaitsOn(RoutineHandle other)
{
    co_await other;
    g_log.push_back("released");
}

// Starts a second routine while the scheduler is in the middle of a frame, then waits for it.
Routine StartsAnother(RoutineScheduler* scheduler)
{
    g_log.push_back("outer");
    co_await NextFrame();
    RoutineHandle late = scheduler->Start(nullptr, Logs("late", 2));
    co_await late;
    g_log.push_back("outer-after");
}

class RoutineSchedulerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_log.clear();
        // One test advances the global Time, so it is put back for the next.
        Time::Reset();
    }
    // One frame: the clock moves by the given game and real seconds, then ready routines resume.
    void Frame(double game, double real)
    {
        // The clock has to move before RunReady, which compares the waits with it.
        clock.frameNo++;
        clock.game += game;
        clock.real += real;
        scheduler.RunReady();
    }
    // Declared before the scheduler, which is built from it and follows its later changes.
    HandClock clock;
    RoutineScheduler scheduler{clock};
};

TEST_F(RoutineSchedulerTest, ResumesInStartOrderAndARoutineStartedMidFrameJoinsAtTheEnd)
{
    RoutineHandle a = scheduler.Start(nullptr, StartsAnother(&scheduler));
    scheduler.Start(nullptr, Logs("b", 3));
    Frame(0, 0);
    Frame(0, 0);
    Frame(0, 0);
    Frame(0, 0);
    // The start gives outer and b0, frame one late0 and b1, frame two b2 and late1. Frame three
    // ends both loops without an entry, and frame four releases the outer routine.
    const std::vector<std::string> expected = {"outer", "b0", "late0", "b1", "b2", "late1", "outer-after"};
    EXPECT_EQ(g_log, expected);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

TEST_F(RoutineSchedulerTest, WaitsFollowTheGivenClockNotTheFrameTime)
{
    // Game time stands still (a pause), real time runs: only the real-time wait ends.
    scheduler.Start(nullptr, WaitsGameSeconds(1.0f));
    scheduler.Start(nullptr, WaitsRealSeconds(1.0f));
    // Five frames of 0.25 s make 1.25 s of real time, past the wait of one second, while game time
    // stays at 0.
    for (int i = 0; i < 5; ++i) Frame(0.0, 0.25);
    EXPECT_EQ(g_log, std::vector<std::string>{"real"});
    Time::Advance(10.0);  // the engine's frame time is not the scheduler's clock
    Frame(0.0, 0.0);
    EXPECT_EQ(g_log, std::vector<std::string>{"real"});
    Frame(1.0, 0.0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(RoutineSchedulerTest, StoppedRoutineEndsAtTheClocksFrameAndItsWaiterResumesTheFrameAfter)
{
    RoutineHandle long_ = scheduler.Start(nullptr, Logs("long", 100));
    scheduler.Start(nullptr, WaitsOn(long_));
    Frame(0, 0);
    // Stopped after frame 1, so 1 is its finishing frame. Its waiter is not resumed inside Stop
    // but in frame 2.
    scheduler.Stop(long_.state());
    EXPECT_FALSE(long_.IsRunning());
    EXPECT_EQ(long_.state()->finishedFrame, 1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"long0", "long1"}));
    Frame(0, 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"long0", "long1", "released"}));
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

} // namespace
