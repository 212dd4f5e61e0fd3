/*
 * Plays the wrapped routine between two optional callbacks. Run moves the routine out of its
 * member and copies both callbacks at that moment, so AddStartAction and AddEndAction must come
 * before the Run that is to use them.
 */
#include "game/animation/CustomCoroutine.h"

namespace {

engine::Routine PlayWrapped(engine::Routine wrapped, std::function<void()> start, std::function<void()> end)
{
    if (!wrapped.valid()) co_return;  // already played in an earlier run
    if (start) start();
    co_await wrapped;
    if (end) end();
}

} // namespace

CustomCoroutine::CustomCoroutine(engine::Routine routine) : Coroutine(std::move(routine)) {}

CustomCoroutine& CustomCoroutine::AddStartAction(std::function<void()> action)
{
    StartAction = std::move(action);
    return *this;
}

CustomCoroutine& CustomCoroutine::AddEndAction(std::function<void()> action)
{
    EndAction = std::move(action);
    return *this;
}

engine::Routine CustomCoroutine::Run() { return PlayWrapped(std::move(Coroutine), StartAction, EndAction); }
