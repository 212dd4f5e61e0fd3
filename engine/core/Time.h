#pragma once
// Frame time. Game time follows the time scale and stands still while any
// TimeHold is alive, so several panels can stop time without one restarting
// what another stopped.

#include <cstdint>
#include <memory>

namespace engine {

class TimeHold;

class Time {
public:
    static float deltaTime() { return static_cast<float>(s_.delta); }
    static float unscaledDeltaTime() { return static_cast<float>(s_.unscaledDelta); }
    static float time() { return static_cast<float>(s_.time); }
    static float unscaledTime() { return static_cast<float>(s_.unscaledTime); }
    static double timeAsDouble() { return s_.time; }
    static double unscaledTimeAsDouble() { return s_.unscaledTime; }
    static int64_t frameCount() { return s_.frame; }
    // The length of one physics step, in game time.
    static constexpr float fixedDeltaTime() { return 0.02f; }
    // A long frame runs at most this many physics steps; the rest of its time is dropped.
    static constexpr int MaxFixedStepsPerFrame = 8;

    // The effective scale: 0 while a hold is alive, otherwise the base scale.
    static float timeScale() { return s_.holds > 0 ? 0.0f : s_.baseScale; }
    // The scale set in code (the garage's pause button sets 0 and 1 here).
    static float baseTimeScale() { return s_.baseScale; }
    static void setTimeScale(float scale) { s_.baseScale = scale < 0 ? 0 : scale; }
    static int activeHolds() { return s_.holds; }

    // Stops game time until the returned hold is released or destroyed.
    static TimeHold Hold();

    // Engine use: advance by one frame of the given real length.
    static void Advance(double unscaledSeconds);
    static void Reset();

private:
    friend class TimeHold;
    struct State {
        double delta = 0, unscaledDelta = 0, time = 0, unscaledTime = 0;
        int64_t frame = 0;
        float baseScale = 1.0f;
        int holds = 0;
        uint64_t generation = 1;
    };
    static State s_;
};

class TimeHold {
public:
    TimeHold() = default;
    ~TimeHold() { Release(); }
    TimeHold(TimeHold&& o) noexcept : active_(o.active_), generation_(o.generation_) { o.active_ = false; }
    TimeHold& operator=(TimeHold&& o) noexcept
    {
        if (this != &o) {
            Release();
            active_ = o.active_;
            generation_ = o.generation_;
            o.active_ = false;
        }
        return *this;
    }
    TimeHold(const TimeHold&) = delete;
    TimeHold& operator=(const TimeHold&) = delete;

    bool IsHeld() const { return active_; }
    void Release();

private:
    friend class Time;
    bool active_ = false;
    uint64_t generation_ = 0;
};

} // namespace engine
