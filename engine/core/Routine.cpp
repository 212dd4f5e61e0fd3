#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {

namespace {
RoutineState* StateOf(Routine::Handle h) { return h.promise().state; }
} // namespace

std::coroutine_handle<> Routine::InlineAwaiter::await_suspend(Handle parent) noexcept
{
    RoutineState* s = StateOf(parent);
    child.promise().state = s;
    s->stack.push_back(child);
    return child;  // run the nested routine now, up to its first wait
}

bool RoutineHandle::IsRunning() const { return s_ && !s_->finished; }

bool RoutineHandle::Awaiter::await_ready() const noexcept
{
    return !target || (target->finished && Time::frameCount() > target->finishedFrame);
}

void RoutineHandle::Awaiter::await_suspend(Routine::Handle h) noexcept
{
    RoutineState* s = StateOf(h);
    s->wait = WaitKind::Other;
    s->other = target;
    s->waitFrame = Time::frameCount();
}

void NextFrame::await_suspend(Routine::Handle h) noexcept
{
    RoutineState* s = StateOf(h);
    s->wait = WaitKind::NextFrame;
    s->waitFrame = Time::frameCount();
    s->readyFrame = s->waitFrame + 1;
}

void Seconds::await_suspend(Routine::Handle h) noexcept
{
    RoutineState* s = StateOf(h);
    s->waitFrame = Time::frameCount();
    if (seconds <= 0) {
        s->wait = WaitKind::NextFrame;
        s->readyFrame = s->waitFrame + 1;
        return;
    }
    s->wait = WaitKind::GameTime;
    s->until = Time::timeAsDouble() + seconds;
}

void RealSeconds::await_suspend(Routine::Handle h) noexcept
{
    RoutineState* s = StateOf(h);
    s->waitFrame = Time::frameCount();
    if (seconds <= 0) {
        s->wait = WaitKind::NextFrame;
        s->readyFrame = s->waitFrame + 1;
        return;
    }
    s->wait = WaitKind::RealTime;
    s->until = Time::unscaledTimeAsDouble() + seconds;
}

void Until::await_suspend(Routine::Handle h) noexcept
{
    RoutineState* s = StateOf(h);
    s->wait = WaitKind::Predicate;
    s->waitFrame = Time::frameCount();
    s->predicate = std::move(predicate);
}

void EndOfFrame::await_suspend(Routine::Handle h) noexcept
{
    RoutineState* s = StateOf(h);
    s->wait = WaitKind::EndOfFrame;
    s->waitFrame = Time::frameCount();
}

RoutineState::~RoutineState() { DestroyFrames(); }

void RoutineState::DestroyFrames()
{
    // Innermost first, so a parent's locals outlive the nested routine's.
    while (!stack.empty()) {
        Routine::Handle h = stack.back();
        stack.pop_back();
        h.destroy();
    }
    predicate = nullptr;
    other.reset();
}

} // namespace engine
