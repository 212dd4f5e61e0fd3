/*
 * Checks the replaceable time source behind `Clock`: the system clock first, then fixed and
 * stepped clocks put in place for the length of a scope. The source is shared static state, so
 * tests that need the system clock call `ResetSource` first, and the others hold a `ScopedClock`
 * that undoes itself. Reads go through `Clock::Now` and `Clock::UtcNow`, while the test keeps a
 * handle on the clock to move it between reads.
 */
#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using namespace engine;

namespace {

// Sets TZ for one test and puts the old value back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz)
    {
        // The old value is copied into a string because `setenv` may invalidate the pointer
        // `getenv` returned.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (old_) setenv("TZ", old_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> old_;
};

const DateTime Noon(2024, 3, 15, 12, 0, 0, DateTimeKind::Local);

} // namespace

TEST(Clock, SystemClockReadsTheLocalTimeZone)
{
    Clock::ResetSource();
    const ScopedTimeZone zone("XYZ-5:30"); // POSIX sign: 5h30 east of UTC, no daylight saving
    const DateTime utc = Clock::UtcNow();
    const DateTime local = Clock::Now();
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // Two reads apart; only the zone offset matters, so allow generous slack.
    const TimeSpan offset = local - utc;
    EXPECT_GE(offset, TimeSpan::FromMinutes(330));
    EXPECT_LT(offset, TimeSpan::FromMinutes(331));
    EXPECT_GE(utc.Year(), 2024);
}

TEST(Clock, FixedClockHoldsItsInstant)
{
    // Local noon at two hours east of UTC gives 12:00 - 2:00 = 10:00 UTC, the text expected below.
    auto fixed = std::make_shared<FixedClock>(Noon.WithKind(DateTimeKind::Unspecified), TimeSpan::FromHours(2));
    const ScopedClock scope(fixed);
    EXPECT_EQ(Clock::Now().ToRaw(), Noon.ToRaw()); // always reported as Local
    EXPECT_EQ(Clock::Now(), Noon);
    EXPECT_EQ(Clock::UtcNow().ToIsoString(), "2024-03-15T10:00:00.0000000");
    EXPECT_EQ(Clock::UtcNow().Kind(), DateTimeKind::Utc);
    fixed->Set(Noon.AddDays(1));
    EXPECT_EQ(Clock::Now(), Noon.AddDays(1));
}

TEST(Clock, SteppedClockAdvancesOnEveryRead)
{
    auto stepped = std::make_shared<SteppedClock>(Noon, TimeSpan::FromSeconds(1));
    const ScopedClock scope(stepped);
    EXPECT_EQ(Clock::Now(), Noon);
    EXPECT_EQ(Clock::Now(), Noon.AddSeconds(1));
    EXPECT_EQ(Clock::UtcNow(), Noon.AddSeconds(2)); // one shared timeline
    stepped->Advance(TimeSpan::FromHours(1));
    // Three reads have moved the clock three seconds and `Advance` adds an hour. `Peek` takes no
    // step, so the next `Now` still returns this same instant.
    EXPECT_EQ(stepped->Peek(), Noon.AddSeconds(3).AddHours(1));
    EXPECT_EQ(Clock::Now(), Noon.AddSeconds(3).AddHours(1));
    EXPECT_EQ(Clock::Now().Kind(), DateTimeKind::Local);
}

TEST(Clock, ScopedClocksNestAndRestore)
{
    Clock::ResetSource();
    {
        const ScopedClock outer(Noon);
        {
            const ScopedClock inner(Noon.AddDays(7));
            EXPECT_EQ(Clock::Now(), Noon.AddDays(7));
        }
        EXPECT_EQ(Clock::Now(), Noon);
        outer.Fixed().Set(Noon.AddHours(1));
        EXPECT_EQ(Clock::Now(), Noon.AddHours(1));
    }
    // With the outer scope gone the source is empty again, as `ResetSource` left it.
    EXPECT_FALSE(Clock::Source());
    EXPECT_GE(Clock::Now().Year(), 2024); // the system clock again
}
