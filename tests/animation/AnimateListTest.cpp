/*
 * Tests how a list of animations starts, repeats, ends and stops its members in both playback
 * types. Members made by Member note the time at each start, so the tests count passes and measure
 * gaps from the vector they fill. StepUntilDone drives the engine until the runner is over.
 * Behaviour expected of both types is checked in a loop over kBothTypes, with a new list in each
 * round.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/animation/AnimateList.h"
#include "game/animation/AnimateNumbers.h"
#include "game/animation/CustomCoroutine.h"

using namespace engine;

namespace {

struct Host : Component {};

// A member that records when each of its passes starts.
std::shared_ptr<AnimateFlouts> Member(std::vector<double>* starts, float inTime, float* value = nullptr)
{
    // The actions keep the bare pointers, so starts and value must outlive the play. A null value
    // means that only the starts are recorded.
    auto a = std::make_shared<AnimateFlouts>(
        [value](float v) {
            if (value) *value = v;
        },
        0, 1, inTime);
    a->AddStartAction([starts] { starts->push_back(Time::timeAsDouble()); });
    return a;
}

Routine CountFrames(int* runs, int frames)
{
    // Counted when the body begins to run, not when the routine is made. A test can therefore make
    // one and still expect zero runs.
    ++*runs;
    for (int i = 0; i < frames; ++i) co_await NextFrame();
}

class AnimateListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        go = GameObject::Create("ListPlayer");
        host = go->AddComponent<Host>();
        engine.Step(0.05);
    }
    int StepUntilDone(const RoutineHandle& h, double dt, int maxFrames = 2000)
    {
        int n = 0;
        // The frame limit makes a runner that does not end show up as a failed check instead of a
        // hang. With steps of 0.05 s the default of 2000 frames is 100 seconds of play.
        while (h.IsRunning() && n < maxFrames) {
            engine.Step(dt);
            ++n;
        }
        return n;
    }
    Engine engine;
    GameObject* go = nullptr;
    Host* host = nullptr;
};

const ListPlaybackType kBothTypes[] = {ListPlaybackType::RunAtOnce, ListPlaybackType::RunOneAfterOne};

} // namespace

TEST_F(AnimateListTest, RunAtOnceStartsMembersAWaitApartAndChecksForTheirEndOneWaitAfterTheLastStart)
{
    std::vector<double> starts;
    // Members of zero length leave the wait as the only source of the gaps between starts.
    AnimateList list(host, ListPlaybackType::RunAtOnce, {Member(&starts, 0), Member(&starts, 0), Member(&starts, 0)});
    list.WaitInBetween(0.25f);
    const double t0 = Time::timeAsDouble();
    RoutineHandle h = host->StartRoutine(list.Run());
    StepUntilDone(h, 0.05);
    ASSERT_EQ(starts.size(), 3u);
    // The wait of 0.25 s is five frames of 0.05 s, so the starts fall at 0, 0.25 and 0.5. The
    // comparison needs a tolerance because 0.05 has no exact binary form and the sums drift a
    // little.
    EXPECT_NEAR(starts[0] - t0, 0.0, 1e-9);
    EXPECT_NEAR(starts[1] - t0, 0.25, 1e-9);
    EXPECT_NEAR(starts[2] - t0, 0.5, 1e-9);
    // Every member was over by 0.6; the runner only looks at 0.75 and ends there.
    EXPECT_NEAR(Time::timeAsDouble() - t0, 0.75, 1e-9);
}

TEST_F(AnimateListTest, PassCountsFollowTheLoopTypeAndCount)
{
    struct Case {
        LoopType type;
        int count;
        size_t passes;
    };
    // Once plays a single pass whatever the count. For the looping types the count is the number
    // of repeats after the first pass: PingPong 2 gives 3 passes and Repeat 3 gives 4. A single
    // clip counts differently, as its Repeat 2 makes two passes in all.
    const Case cases[] = {
        {LoopType::Once, 0, 1}, {LoopType::Once, 1, 1},   {LoopType::Once, 4, 1},
        {LoopType::PingPong, 2, 3}, {LoopType::Repeat, 1, 2}, {LoopType::Repeat, 3, 4},
    };
    for (ListPlaybackType playback : kBothTypes)
        for (const Case& c : cases) {
            std::vector<double> starts;
            // With one member in the list, the number of recorded starts is the number of passes.
            AnimateList list(host, playback, {Member(&starts, 0.1f)});
            list.Looping(c.type, c.count);
            RoutineHandle h = host->StartRoutine(list.Run());
            StepUntilDone(h, 0.05);
            EXPECT_FALSE(h.IsRunning());
            EXPECT_EQ(starts.size(), c.passes) << "playback " << static_cast<int>(playback) << " type "
                                               << static_cast<int>(c.type) << " count " << c.count;
        }
}

TEST_F(AnimateListTest, CountZeroWithALoopingTypeRepeatsUntilStopped)
{
    for (ListPlaybackType playback : kBothTypes) {
        std::vector<double> starts;
        AnimateList list(host, playback, {Member(&starts, 0.1f)});
        list.Looping(LoopType::PingPong, 0);
        RoutineHandle h = host->StartRoutine(list.Run());
        // That is 15 seconds for a member of 0.1 s. Each pass also needs some frames to finish, so
        // the check below asks for more than 20 starts and not for an exact number.
        engine.StepFrames(300, 0.05);
        EXPECT_TRUE(h.IsRunning());
        EXPECT_GT(starts.size(), 20u);
        // An endless list has to be stopped by hand, and before starts, which its member writes
        // to, goes out of scope.
        host->StopRoutine(h);
    }
}

TEST_F(AnimateListTest, EndlessListWithNoMembersEndsInItsFirstAdvance)
{
    for (ListPlaybackType playback : kBothTypes) {
        AnimateList list(host, playback, {});
        // Nothing in an empty list takes up a frame, so repeating it without end could spin inside
        // a single advance. The wait is set to show that it does not keep the runner alive either.
        list.Looping(LoopType::Repeat, 0).WaitInBetween(0.25f);
        RoutineHandle h = host->StartRoutine(list.Run());
        // No frame is stepped before this check, so the runner must have ended within
        // StartRoutine.
        EXPECT_FALSE(h.IsRunning()) << static_cast<int>(playback);
    }
}

TEST_F(AnimateListTest, CustomCoroutinePlaysItsRoutineOnlyInTheFirstPass)
{
    for (ListPlaybackType playback : kBothTypes) {
        int customRuns = 0;
        std::vector<double> starts;
        auto custom = std::make_shared<CustomCoroutine>(CountFrames(&customRuns, 3));
        AnimateList list(host, playback, {custom, Member(&starts, 0.1f)});
        list.Looping(LoopType::Repeat, 2);
        RoutineHandle h = host->StartRoutine(list.Run());
        StepUntilDone(h, 0.05);
        EXPECT_FALSE(h.IsRunning());
        // Repeat 2 makes three passes. The wrapped routine can be run through only once, so it
        // counts 1, while the ordinary member beside it starts 3 times.
        EXPECT_EQ(customRuns, 1);
        EXPECT_EQ(starts.size(), 3u);
    }
}

TEST_F(AnimateListTest, RunOneAfterOneStartsEachMemberRightAfterThePreviousEndsWhateverTheWait)
{
    std::vector<double> starts;
    AnimateList list(host, ListPlaybackType::RunOneAfterOne, {Member(&starts, 0.25f), Member(&starts, 0.25f)});
    // The long wait is there to be ignored: if it applied, the second start could not come one
    // second after the first.
    list.WaitInBetween(3).withUnscaledDeltaTime(true);
    RoutineHandle h = host->StartRoutine(list.Run());
    StepUntilDone(h, 0.25);
    ASSERT_EQ(starts.size(), 2u);
    // First member: writes at 0 and 0.25, final write at 0.5, ends at 0.75;
    // the list resumes and starts the second one a frame later.
    EXPECT_NEAR(starts[1] - starts[0], 1.0, 1e-9);
}

TEST_F(AnimateListTest, DeactivatingTheListPlayerEndsTheRunnerAndItsMembers)
{
    // The runner is started on a second object. Deactivating go then tests how the list follows
    // its own player, not how an object stops the routines it hosts.
    GameObject* other = GameObject::Create("Caller");
    Host* caller = other->AddComponent<Host>();
    for (ListPlaybackType playback : kBothTypes) {
        // The round before left the object inactive.
        go->SetActive(true);
        float value = -1;
        std::vector<double> starts;
        int ends = 0;
        // Five seconds is far more than the 11 frames of 0.05 s a round can step, so the member
        // cannot finish by itself and starts must stay at one.
        AnimateList list(host, playback, {Member(&starts, 5, &value)});
        list.Looping(LoopType::PingPong, 0).AddEndAction([&ends] { ++ends; });
        RoutineHandle h = caller->StartRoutine(list.Run());
        engine.StepFrames(3, 0.05);
        go->SetActive(false);
        engine.StepFrames(3, 0.05);
        if (playback == ListPlaybackType::RunAtOnce) {
            // Its members ran on the list player; the runner elsewhere must not wait for ever.
            EXPECT_FALSE(h.IsRunning());
            // An unchanged value over further frames shows that the member has stopped too, not
            // just the runner that waited for it.
            const float frozen = value;
            engine.StepFrames(5, 0.05);
            EXPECT_EQ(value, frozen);
        } else {
            // Members run inside the runner itself, on the caller: unaffected.
            EXPECT_TRUE(h.IsRunning());
            caller->StopRoutine(h);
        }
        // A play that is cut short or stopped does not count as reaching its end.
        EXPECT_EQ(ends, 0);
        EXPECT_EQ(starts.size(), 1u);
    }
}

TEST_F(AnimateListTest, EndActionRunsOnceAfterTheLastPass)
{
    for (ListPlaybackType playback : kBothTypes) {
        std::vector<double> starts;
        std::vector<size_t> passesAtEnd;
        AnimateList list(host, playback, {Member(&starts, 0.1f)});
        // Each call stores the number of passes started so far. The single entry 2 thus checks two
        // things at once: the action ran once, and only after the second pass of Repeat 1 had
        // started.
        list.Looping(LoopType::Repeat, 1).AddEndAction([&] { passesAtEnd.push_back(starts.size()); });
        StepUntilDone(host->StartRoutine(list.Run()), 0.05);
        EXPECT_EQ(passesAtEnd, std::vector<size_t>{2});
    }
}

TEST_F(AnimateListTest, ResetToStartResetsEveryMemberAndSkipsWrappedRoutines)
{
    // Both begin at -1, outside the ranges 0.5 to 1 and 2 to 3, so a member that the reset missed
    // would show.
    float a = -1, b = -1;
    auto first = std::make_shared<AnimateFlouts>([&a](float v) { a = v; }, 0.5f, 1, 1);
    auto second = std::make_shared<AnimateFlouts>([&b](float v) { b = v; }, 2, 3, 1);
    int runs = 0;
    // The wrapped routine sits between the two number members, so the reset has to get past it to
    // reach the second.
    AnimateList list(host, ListPlaybackType::RunAtOnce,
                     {first, std::make_shared<CustomCoroutine>(CountFrames(&runs, 1)), second});
    list.ResetToStart();
    EXPECT_EQ(a, 0.5f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_EQ(runs, 0);
}

TEST_F(AnimateListTest, ListsNestAsMembersOfLists)
{
    std::vector<double> starts;
    auto inner = std::make_shared<AnimateList>(host, ListPlaybackType::RunOneAfterOne,
                                               std::vector<std::shared_ptr<Animate>>{Member(&starts, 0.1f),
                                                                                     Member(&starts, 0.1f)});
    AnimateList outer(host, ListPlaybackType::RunAtOnce, {inner, Member(&starts, 0.1f)});
    outer.Looping(LoopType::PingPong, 1);
    RoutineHandle h = host->StartRoutine(outer.Run());
    StepUntilDone(h, 0.05);
    EXPECT_FALSE(h.IsRunning());
    // The inner list starts two members and the outer adds one, which makes 3 starts in a pass.
    // PingPong 1 plays two passes, so the inner list must be able to run again to reach 6.
    EXPECT_EQ(starts.size(), 6u);
}
