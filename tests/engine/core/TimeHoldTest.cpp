/*
 * Checks that game time is stopped by counted holds: the time scale reads 0 while one is
 * outstanding and 1 when the last is given back. The count is static state in Time, so the fixture
 * resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Time.h"

using namespace engine;

namespace {

class TimeHoldTest : public ::testing::Test {
protected:
    TimeHoldTest() { Time::Reset(); }
    ~TimeHoldTest() override { Time::Reset(); }
};

// The owners that stop game time in any order and give it back in any order.
TEST_F(TimeHoldTest, TimeRunsOnlyWhenNobodyHoldsIt)
{
    struct Case { std::vector<int> releaseOrder; };
    for (const Case& c : {Case{{0, 1, 2}}, Case{{2, 1, 0}}, Case{{1, 0, 2}}}) {
        std::vector<std::optional<TimeHold>> holds(3);
        for (auto& h : holds) h = Time::Hold();
        // The scale is read before each release, so it must still be 0 when two of the three holds
        // are already gone.
        for (size_t i = 0; i < c.releaseOrder.size(); ++i) {
            EXPECT_EQ(Time::timeScale(), 0.0f);
            holds[size_t(c.releaseOrder[i])]->Release();
        }
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_EQ(Time::activeHolds(), 0);
    }
}

TEST_F(TimeHoldTest, ReleasingTwiceOrAMovedFromHoldGivesBackOnlyOnce)
{
    TimeHold keep = Time::Hold();
    TimeHold a = Time::Hold();
    a.Release();
    a.Release();
    TimeHold b = Time::Hold();
    TimeHold c = std::move(b);
    b.Release();
    // keep and c remain: a counted once despite two releases, and the move left b with nothing to
    // give back.
    EXPECT_EQ(Time::activeHolds(), 2);
    // Overwriting c gives back the hold it owned, leaving keep alone.
    c = TimeHold();
    EXPECT_EQ(Time::activeHolds(), 1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(TimeHoldTest, AHoldFromBeforeAResetDoesNotReleaseANewOne)
{
    TimeHold old = Time::Hold();
    Time::Reset();
    TimeHold fresh = Time::Hold();
    // If this stale hold still counted, it would cancel fresh and the scale would read 1.
    old.Release();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    fresh.Release();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

} // namespace
