#pragma once
// Runs the routines: starts them up to their first wait, resumes each ready one
// once a frame in the order they were started, and stops them. It reads time only
// through the clock it is given, so a test can drive it with a clock of its own;
// the engine gives it the frame time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;

// What the scheduler reads of time: the frame number, game time and real time.
class RoutineClock {
public:
    virtual ~RoutineClock() = default;
    virtual int64_t frame() const = 0;
    virtual double gameTime() const = 0;
    virtual double realTime() const = 0;
};

// The frame time of Time.
class FrameTimeClock final : public RoutineClock {
public:
    int64_t frame() const override;
    double gameTime() const override;
    double realTime() const override;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const RoutineClock& clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait; host may be null.
    RoutineHandle Start(Component* host, Routine routine);
    // From inside the running routine the stop takes effect at its next wait.
    void Stop(const std::shared_ptr<RoutineState>& state);
    void StopAllOf(Component* host);
    // Resumes every routine whose wait is over, in start order.
    void RunReady();
    // Resumes the routines waiting for the end of this frame.
    void RunEndOfFrame();
    // Destroys every routine without resuming it.
    void Clear();

    size_t RunningCount() const;
    // One line a live routine, in start order: its name, its host and what it waits on.
    std::vector<std::string> Describe() const;
    const RoutineClock& clock() const { return clock_; }

private:
    void Resume(const std::shared_ptr<RoutineState>& state);
    bool Ready(const RoutineState& s) const;
    void Finish(RoutineState& s);

    const RoutineClock& clock_;
    std::vector<std::shared_ptr<RoutineState>> routines_;  // in start order
};

} // namespace engine
