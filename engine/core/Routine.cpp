/*
 * The wait awaiters record in the shared RoutineState what a suspended routine waits for, and the
 * scheduler later reads that record to decide when to resume it. The state is reached through the
 * promise, so it must be set before the coroutine first runs. Nested routines share the state of
 * their root and sit above it on one stack, whose last entry is the frame to resume.
 */
#include "engine/core/Routine.h"

#include "engine/core/RoutineScheduler.h"

namespace engine {

namespace {
RoutineState* StateOf(Routine::Handle h) { return h.promise().state; }
} // namespace

std::coroutine_handle<> Routine::InlineAwaiter::await_suspend(Handle parent) noexcept
{
    RoutineState* s = StateOf(parent);
    child.promise().state = s;
    // The scheduler resumes the last stack entry, so while the child is there its parent stays
    // suspended.
    s->stack.push_back(child);
    return child;  // run the nested routine now, up to its first wait
}

bool RoutineHandle::IsRunning() const { return s_ && !s_->finished; }

bool RoutineHandle::Awaiter::await_ready() const noexcept
{
    // A target that ended in this very frame still makes the caller wait: ended in frame 5, it
    // lets the caller go on at 6.
    return !target || (target->finished && target->Frame() > target->finishedFrame);
}

void RoutineHandle::Awaiter::await_suspend(Routine::Handle h) noexcept
{
    RoutineState* s = StateOf(h);
    s->wait = WaitKind::Other;
    s->other = target;
    s->waitFrame = s->Frame();
}

void NextFrame::await_suspend(Routine::Handle h) noexcept
{
    RoutineState* s = StateOf(h);
    s->wait = WaitKind::NextFrame;
    s->waitFrame = s->Frame();
    s->readyFrame = s->waitFrame + 1;
}

void Seconds::await_suspend(Routine::Handle h) noexcept
{
    RoutineState* s = StateOf(h);
    s->waitFrame = s->Frame();
    if (seconds <= 0) {
        // Negative waits land here too; begun in frame 7, the wait is over at 8.
        s->wait = WaitKind::NextFrame;
        s->readyFrame = s->waitFrame + 1;
        return;
    }
    s->wait = WaitKind::GameTime;
    s->until = s->clock->gameTime() + seconds;
}

void RealSeconds::await_suspend(Routine::Handle h) noexcept
{
    RoutineState* s = StateOf(h);
    s->waitFrame = s->Frame();
    if (seconds <= 0) {
        s->wait = WaitKind::NextFrame;
        s->readyFrame = s->waitFrame + 1;
        return;
    }
    s->wait = WaitKind::RealTime;
    s->until = s->clock->realTime() + seconds;
}

void Until::await_suspend(Routine::Handle h) noexcept
{
    StateOf(h)->WaitUntil(std::move(predicate));
}

void EndOfFrame::await_suspend(Routine::Handle h) noexcept
{
    RoutineState* s = StateOf(h);
    s->wait = WaitKind::EndOfFrame;
    s->waitFrame = s->Frame();
}

RoutineState::~RoutineState() { DestroyFrames(); }

int64_t RoutineState::Frame() const { return clock->frame(); }

std::string RoutineState::Name() const
{
    std::string name;
    for (Routine::Handle h : stack) {
        if (!h) continue;
        if (!name.empty()) name += " > ";
        name += h.promise().name;
    }
    return name.empty() ? std::string("a routine") : name;
}

void RoutineState::WaitUntil(std::function<bool()> pred)
{
    wait = WaitKind::Predicate;
    waitFrame = Frame();
    predicate = std::move(pred);
}

void RoutineState::DestroyFrames()
{
    // Innermost first, so a parent's locals outlive the nested routine's.
    while (!stack.empty()) {
        Routine::Handle h = stack.back();
        // Off the stack before it is destroyed, so a local's destructor that gets back here can't
        // destroy the same frame twice.
        stack.pop_back();
        h.destroy();
    }
    predicate = nullptr;
    other.reset();
}

} // namespace engine
