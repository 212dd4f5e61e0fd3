#pragma once
// Routines: resumable multi-frame sequences as C++20 coroutines.
//
//   Routine Door::Open()
//   {
//       co_await Seconds(0.5f);         // game time
//       co_await PlayClip(clip);         // a nested routine, run inline
//       co_await NextFrame();
//   }
//   RoutineHandle h = component->StartRoutine(door.Open());
//
// Rules that keep g++ 12 out of its coroutine traps: pass arguments by value,
// keep co_await out of larger expressions, write no coroutine lambdas with
// captures. A predicate for Until() should be a named local.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class RoutineClock;
struct RoutineState;

// [[nodiscard]]: a routine called and dropped never runs, so dropping one is an error.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::exception_ptr error;
        const char* name;  // the function that made the routine

        // The default argument is taken where the coroutine makes its promise: in its own body.
        // The tag keeps a coroutine's own arguments from ever choosing this constructor.
        struct Named {};
        promise_type(Named = {}, const char* function = __builtin_FUNCTION()) : name(function) {}
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept
    {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine()
    {
        if (h_) h_.destroy();
    }

    bool valid() const { return static_cast<bool>(h_); }
    Handle release()
    {
        Handle h = h_;
        h_ = {};
        return h;
    }

    // co_await routine: runs it inline; the awaiting routine resumes on the
    // frame after it ends.
    struct InlineAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    InlineAwaiter operator co_await() && { return InlineAwaiter{release()}; }
    InlineAwaiter operator co_await() & { return InlineAwaiter{release()}; }

private:
    Handle h_;
};

// A routine started on a host; kept by the engine while it runs.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : s_(std::move(s)) {}
    bool IsRunning() const;
    bool IsDone() const { return !IsRunning(); }
    bool valid() const { return static_cast<bool>(s_); }
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const RoutineHandle& o) const { return s_ == o.s_; }
    const std::shared_ptr<RoutineState>& state() const { return s_; }
    void reset() { s_.reset(); }

    // co_await handle: waits until that routine has ended (or was stopped),
    // resuming on the frame after.
    struct Awaiter {
        std::shared_ptr<RoutineState> target;
        bool await_ready() const noexcept;
        void await_suspend(Routine::Handle h) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{s_}; }

private:
    std::shared_ptr<RoutineState> s_;
};

enum class WaitKind { None, NextFrame, GameTime, RealTime, Predicate, EndOfFrame, Other };

struct RoutineState {
    Ref<Component> host;
    const RoutineClock* clock = nullptr;  // the scheduler's

    std::vector<Routine::Handle> stack;  // root first, the running leaf last
    WaitKind wait = WaitKind::None;
    int64_t waitFrame = 0;   // frame in which the wait began
    int64_t readyFrame = 0;  // NextFrame: first frame it may resume
    double until = 0;
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> other;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
    int64_t finishedFrame = -1;

    ~RoutineState();
    void DestroyFrames();
    int64_t Frame() const;
    // Waits from the next frame on until pred holds.
    void WaitUntil(std::function<bool()> pred);
    // "Outer > Inner": the functions of the routine and of those it runs inline, outermost first.
    std::string Name() const;
};

// ---- waits ----------------------------------------------------------------

struct WaitAwaiterBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

struct NextFrame : WaitAwaiterBase {
    void await_suspend(Routine::Handle h) noexcept;
};

// Game-time seconds; frozen while the time scale is 0. A wait of 0 is one frame.
struct Seconds : WaitAwaiterBase {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) noexcept;
};

struct RealSeconds : WaitAwaiterBase {
    float seconds;
    explicit RealSeconds(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) noexcept;
};

// Checked once a frame from the next frame on.
struct Until : WaitAwaiterBase {
    std::function<bool()> predicate;
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    void await_suspend(Routine::Handle h) noexcept;
};

// Resumes after this frame's render, before the deferred destroys.
struct EndOfFrame : WaitAwaiterBase {
    void await_suspend(Routine::Handle h) noexcept;
};

} // namespace engine
