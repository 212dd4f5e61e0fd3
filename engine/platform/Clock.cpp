/*
 * Answers wall-clock reads through one process-wide source that can be swapped, falling back to
 * the system clock when none is set. Clock::Now and UtcNow take a shared reference to the source
 * under a mutex and then read it with that mutex released. The fixed and stepped sources guard
 * their own time with their own mutex, so they can be read and moved from several threads.
 * ScopedClock saves the current source, installs its own and puts the saved one back when
 * destroyed, so nested scopes must end in reverse order.
 */
#include "engine/platform/Clock.h"

#include <cassert>
#include <ctime>

namespace engine {

namespace {

std::mutex g_sourceMutex;
std::shared_ptr<ClockSource> g_source; // null: the system clock

ClockSource& System()
{
    static SystemClock clock;
    return clock;
}

timespec RealTime()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return ts;
}

// Nanoseconds to 100 ns ticks, dropping the remainder: 123456789 ns gives 1234567 ticks.
int64_t SubSecondTicks(const timespec& ts) { return ts.tv_nsec / 100; }

} // namespace

// ---- SystemClock ---------------------------------------------------------------

DateTime SystemClock::Now()
{
    const timespec ts = RealTime();
    tm local{};
    if (localtime_r(&ts.tv_sec, &local) == nullptr) return UtcNow().WithKind(DateTimeKind::Local);
    // A leap second reads as the last second of the minute.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    // tm counts years from 1900 and months from 0, hence the two offsets. If the fields do not
    // form a valid date, the UTC time is returned labelled Local.
    const auto t = DateTime::TryCreate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                       local.tm_min, second, 0, DateTimeKind::Local);
    if (!t) return UtcNow().WithKind(DateTimeKind::Local);
    // The calendar fields hold whole seconds only, so the fraction from the same reading is added
    // back.
    return t->AddTicks(SubSecondTicks(ts));
}

DateTime SystemClock::UtcNow()
{
    const timespec ts = RealTime();
    return DateTime(DateTime::UnixEpochTicks, DateTimeKind::Utc)
        .AddTicks(static_cast<int64_t>(ts.tv_sec) * TimeSpan::TicksPerSecond + SubSecondTicks(ts));
}

// ---- FixedClock ----------------------------------------------------------------

FixedClock::FixedClock(DateTime localNow, TimeSpan utcOffset)
    : now_(localNow.WithKind(DateTimeKind::Local)), utcOffset_(utcOffset)
{
}

void FixedClock::Set(DateTime localNow)
{
    std::lock_guard lock(mutex_);
    now_ = localNow.WithKind(DateTimeKind::Local);
}

DateTime FixedClock::Now()
{
    std::lock_guard lock(mutex_);
    return now_;
}

DateTime FixedClock::UtcNow()
{
    std::lock_guard lock(mutex_);
    // Local time minus the offset: 12:00 with an offset of +2 h reads as 10:00 UTC.
    return (now_ - utcOffset_).WithKind(DateTimeKind::Utc);
}

// ---- SteppedClock --------------------------------------------------------------

SteppedClock::SteppedClock(DateTime localStart, TimeSpan step, TimeSpan utcOffset)
    : next_(localStart.WithKind(DateTimeKind::Local)), step_(step), utcOffset_(utcOffset)
{
}

void SteppedClock::Advance(TimeSpan by)
{
    std::lock_guard lock(mutex_);
    // Shifts the next reading without using one up; a negative span moves it back.
    next_ = next_ + by;
}

DateTime SteppedClock::Peek() const
{
    std::lock_guard lock(mutex_);
    return next_;
}

// Reading and stepping happen under one lock, so two threads cannot get the same reading. From
// 10:00:00 with a step of 1 s, the calls give 10:00:00 and then 10:00:01.
DateTime SteppedClock::Read()
{
    std::lock_guard lock(mutex_);
    const DateTime now = next_;
    next_ = next_ + step_;
    return now;
}

DateTime SteppedClock::Now() { return Read(); }
// Uses up a step just as Now does, so a Now followed by a UtcNow are one step apart.
DateTime SteppedClock::UtcNow() { return (Read() - utcOffset_).WithKind(DateTimeKind::Utc); }

// ---- Clock ---------------------------------------------------------------------

std::shared_ptr<ClockSource> Clock::Source()
{
    std::lock_guard lock(g_sourceMutex);
    return g_source;
}

void Clock::SetSource(std::shared_ptr<ClockSource> source)
{
    std::lock_guard lock(g_sourceMutex);
    g_source = std::move(source);
}

void Clock::ResetSource() { SetSource(nullptr); }

DateTime Clock::Now()
{
    // Hold a reference while reading so a concurrent SetSource cannot destroy the source.
    const auto source = Source();
    return source ? source->Now() : System().Now();
}

DateTime Clock::UtcNow()
{
    const auto source = Source();
    return source ? source->UtcNow() : System().UtcNow();
}

// ---- ScopedClock ---------------------------------------------------------------

ScopedClock::ScopedClock(std::shared_ptr<ClockSource> source) : source_(std::move(source)), previous_(Clock::Source())
{
    Clock::SetSource(source_);
}

ScopedClock::ScopedClock(DateTime fixedLocalNow) : fixed_(std::make_shared<FixedClock>(fixedLocalNow))
{
    source_ = fixed_;
    // The old source must be saved before SetSource replaces it, or the destructor would have
    // nothing to restore.
    previous_ = Clock::Source();
    Clock::SetSource(source_);
}

ScopedClock::~ScopedClock() { Clock::SetSource(previous_); }

// Valid only on a scope built from a DateTime; the other constructor leaves fixed_ null.
FixedClock& ScopedClock::Fixed() const
{
    assert(fixed_ && "ScopedClock::Fixed: not made from a DateTime");
    return *fixed_;
}

} // namespace engine
