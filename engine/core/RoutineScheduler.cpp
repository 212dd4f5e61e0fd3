/*
 * Drives each routine by resuming the innermost coroutine on its stack and then looking at how it
 * came back: suspended at a wait, ended, or failed. Start gives a routine its state and its first
 * run; after that RunReady and RunEndOfFrame pick those whose recorded wait is over. A finished
 * routine stays in the list until the next RunReady sweeps it out, so the count and the
 * description skip finished entries. The list shares ownership of the states with the handles,
 * while a host keeps only weak references for StopAllOf.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

int64_t FrameTimeClock::frame() const { return Time::frameCount(); }
double FrameTimeClock::gameTime() const { return Time::timeAsDouble(); }
double FrameTimeClock::realTime() const { return Time::unscaledTimeAsDouble(); }

// The clock is kept by reference and must outlive the scheduler.
RoutineScheduler::RoutineScheduler(const RoutineClock& clock) : clock_(clock) {}

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear()
{
    for (auto& r : routines_) {
        r->DestroyFrames();
        r->finished = true;
    }
    routines_.clear();
}

RoutineHandle RoutineScheduler::Start(Component* host, Routine routine)
{
    if (!routine.valid()) return {};
    auto state = std::make_shared<RoutineState>();
    state->host = Ref<Component>(host);
    state->clock = &clock_;
    Routine::Handle h = routine.release();
    // A plain pointer: the state owns the coroutine, so a shared one would form a cycle.
    h.promise().state = state.get();
    state->stack.push_back(h);
    routines_.push_back(state);
    if (host) {
        auto& list = host->routines_;
        // Drops entries whose state is gone, or the list of a long-lived host would grow with
        // every start.
        list.erase(std::remove_if(list.begin(), list.end(), [](const auto& w) { return w.expired(); }), list.end());
        list.push_back(state);
    }
    Resume(state);
    return RoutineHandle(state);
}

void RoutineScheduler::Finish(RoutineState& s)
{
    s.finished = true;
    s.finishedFrame = clock_.frame();
    s.host.reset();
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state)
{
    if (!state || state->finished) return;
    // A coroutine can't be destroyed while it executes, so Resume carries out the stop once
    // control is back.
    if (state->running) {
        state->stopRequested = true;  // takes effect at its next suspension
        return;
    }
    state->DestroyFrames();
    Finish(*state);
}

void RoutineScheduler::StopAllOf(Component* host)
{
    if (!host) return;
    std::vector<std::weak_ptr<RoutineState>> list;
    // Taken out first, since destructors run by Stop may start routines on this host and change
    // its list.
    list.swap(host->routines_);
    for (auto& w : list)
        if (auto s = w.lock()) Stop(s);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& keep)
{
    RoutineState* s = keep.get();
    if (s->finished || s->running || s->stack.empty()) return;
    s->running = true;
    s->wait = WaitKind::None;
    s->predicate = nullptr;
    s->other.reset();
    Routine::Handle leaf = s->stack.back();
    leaf.resume();
    s->running = false;

    if (s->stopRequested) {
        s->stopRequested = false;
        Stop(keep);
        return;
    }
    // Not always the leaf resumed above: that one may have awaited a nested routine, which is now
    // on top.
    Routine::Handle top = s->stack.back();
    if (!top.done()) return;
    // An error in a nested routine doesn't reach its caller's code; the whole stack is dropped.
    if (top.promise().error) {
        try {
            std::rethrow_exception(top.promise().error);
        } catch (const std::exception& ex) {
            Log::Error(Log::Str("Routine failed: ", ex.what()));
        } catch (...) {
            Log::Error("Routine failed with an unknown error");
        }
        Stop(keep);
        return;
    }
    s->stack.pop_back();
    top.destroy();
    if (s->stack.empty()) {
        Finish(*s);
        return;
    }
    // The nested routine ended: its caller goes on next frame.
    s->wait = WaitKind::NextFrame;
    // With Outer and Inner on the stack, Inner ending in frame 10 leaves Outer alone, ready at 11.
    s->waitFrame = clock_.frame();
    s->readyFrame = s->waitFrame + 1;
}

bool RoutineScheduler::Ready(const RoutineState& s) const
{
    const int64_t frame = clock_.frame();
    // Absorbs rounding in the clock's times: 0.99999995 counts as having reached 1.0.
    constexpr double kEps = 1e-7;
    switch (s.wait) {
    case WaitKind::None: return true;
    case WaitKind::NextFrame: return frame >= s.readyFrame;
    case WaitKind::GameTime: return frame > s.waitFrame && clock_.gameTime() + kEps >= s.until;
    case WaitKind::RealTime: return frame > s.waitFrame && clock_.realTime() + kEps >= s.until;
    case WaitKind::Predicate:
        if (frame <= s.waitFrame) return false;
        try {
            return !s.predicate || s.predicate();
        } catch (const std::exception& ex) {
            Log::Error(Log::Str("Routine wait condition failed: ", ex.what()));
            // Ends the wait, or the condition would be tried and logged again every frame.
            return true;
        }
    case WaitKind::EndOfFrame: return false;
    case WaitKind::Other: return !s.other || (s.other->finished && frame > s.other->finishedFrame);
    }
    return false;
}

void RoutineScheduler::RunReady()
{
    // A resumed routine may start others, which would upset a loop over routines_ itself; those
    // are first checked in the next call. It may also stop a later one, hence the finished test on
    // each.
    std::vector<std::shared_ptr<RoutineState>> snapshot = routines_;
    for (auto& s : snapshot)
        if (!s->finished && !s->running && Ready(*s)) Resume(s);
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& s) { return s->finished; }),
                    routines_.end());
}

void RoutineScheduler::RunEndOfFrame()
{
    const int64_t frame = clock_.frame();
    // Gathered first, so a routine that starts during this pass and waits for the end of the frame
    // is left for the next call.
    std::vector<std::shared_ptr<RoutineState>> snapshot;
    for (auto& s : routines_)
        if (!s->finished && s->wait == WaitKind::EndOfFrame && s->waitFrame <= frame) snapshot.push_back(s);
    for (auto& s : snapshot)
        if (!s->finished && s->wait == WaitKind::EndOfFrame) Resume(s);
}

size_t RoutineScheduler::RunningCount() const
{
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& s) { return !s->finished; }));
}

std::vector<std::string> RoutineScheduler::Describe() const
{
    std::vector<std::string> out;
    for (const auto& s : routines_) {
        if (!s || s->finished) continue;
        std::string line = s->Name();
        if (Component* host = s->host.get()) {
            GameObject* go = host->gameObject();
            line += " on " + (go ? "'" + go->name + "'" : std::string("a component"));
        }
        // The remaining time needs the clock the wait was set by: until 12.5 at game time 12.0
        // leaves 0.5.
        const double now = s->wait == WaitKind::RealTime ? clock_.realTime() : clock_.gameTime();
        switch (s->wait) {
        case WaitKind::None: line += ": running"; break;
        case WaitKind::NextFrame: line += ": waits for the next frame"; break;
        case WaitKind::GameTime: line += Log::Str(": waits ", s->until - now, " s of game time more"); break;
        case WaitKind::RealTime: line += Log::Str(": waits ", s->until - now, " s of real time more"); break;
        case WaitKind::Predicate:
            line += Log::Str(": waits until its condition holds, since frame ", s->waitFrame);
            break;
        case WaitKind::EndOfFrame: line += ": waits for the end of the frame"; break;
        case WaitKind::Other:
            line += ": waits for " + (s->other ? s->other->Name() : std::string("another routine")) + " to end";
            break;
        }
        out.push_back(line);
    }
    return out;
}

} // namespace engine
