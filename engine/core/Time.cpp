#include "engine/core/Time.h"

namespace engine {

Time::State Time::s_;

TimeHold Time::Hold()
{
    TimeHold h;
    h.active_ = true;
    h.generation_ = s_.generation;
    ++s_.holds;
    return h;
}

void TimeHold::Release()
{
    if (!active_) return;
    active_ = false;
    // A hold from before Time::Reset (an earlier test or run) no longer counts.
    if (generation_ == Time::s_.generation && Time::s_.holds > 0) --Time::s_.holds;
}

void Time::Advance(double unscaledSeconds)
{
    s_.unscaledDelta = unscaledSeconds;
    s_.delta = unscaledSeconds * timeScale();
    s_.unscaledTime += s_.unscaledDelta;
    s_.time += s_.delta;
    ++s_.frame;
}

void Time::Reset()
{
    uint64_t generation = s_.generation + 1;
    s_ = State{};
    s_.generation = generation;
}

} // namespace engine
