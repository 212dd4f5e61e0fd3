#pragma once
// Wall-clock time for the game (daily rewards, timers across sessions). All reads go
// through a replaceable source so tests can fix or step the time.

#include "engine/platform/DateTime.h"

#include <memory>
#include <mutex>

namespace engine {

class ClockSource {
public:
    virtual ~ClockSource() = default;
    virtual DateTime Now() = 0;    // local time, kind Local
    virtual DateTime UtcNow() = 0; // kind Utc
};

// The operating system's clock and time zone.
class SystemClock : public ClockSource {
public:
    DateTime Now() override;
    DateTime UtcNow() override;
};

// Always the same instant until Set. UtcNow is Now minus the given UTC offset.
class FixedClock : public ClockSource {
public:
    explicit FixedClock(DateTime localNow, TimeSpan utcOffset = TimeSpan::Zero());
    void Set(DateTime localNow);
    DateTime Now() override;
    DateTime UtcNow() override;

private:
    std::mutex mutex_;
    DateTime now_;
    TimeSpan utcOffset_;
};

// Each read returns the current instant and then moves it on by the step; Advance moves
// it without a read. Now and UtcNow share the one timeline.
class SteppedClock : public ClockSource {
public:
    SteppedClock(DateTime localStart, TimeSpan step, TimeSpan utcOffset = TimeSpan::Zero());
    void Advance(TimeSpan by);
    DateTime Peek() const; // the next local reading, without stepping
    DateTime Now() override;
    DateTime UtcNow() override;

private:
    DateTime Read();

    mutable std::mutex mutex_;
    DateTime next_;
    TimeSpan step_;
    TimeSpan utcOffset_;
};

class Clock {
public:
    static DateTime Now();
    static DateTime UtcNow();
    // A null source restores the system clock.
    static void SetSource(std::shared_ptr<ClockSource> source);
    static void ResetSource();
    static std::shared_ptr<ClockSource> Source();
};

// Installs a source for the lifetime of a test scope and restores the previous one.
class ScopedClock {
public:
    explicit ScopedClock(std::shared_ptr<ClockSource> source);
    explicit ScopedClock(DateTime fixedLocalNow); // installs a FixedClock, reachable by Fixed()
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

    FixedClock& Fixed() const; // only for the DateTime constructor
    ClockSource& Source() const { return *source_; }

private:
    std::shared_ptr<ClockSource> source_;
    std::shared_ptr<ClockSource> previous_;
    std::shared_ptr<FixedClock> fixed_;
};

} // namespace engine
