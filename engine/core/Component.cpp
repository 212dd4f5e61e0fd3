/*
 * Checks a behaviour's requests and passes them to the current engine, which runs the handlers and
 * the routines. Without an engine, SetEnabled changes just the flag and the stop calls do nothing.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

bool Component::isActiveAndEnabled() const
{
    // False also while the object is under construction, when its handlers are held back.
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !gameObject_->constructing();
}

void Component::SetEnabled(bool value)
{
    if (enabled_ == value) return;
    // Set before the call, because the engine reads the flag to choose between enabling and
    // disabling.
    enabled_ = value;
    if (Engine* e = Engine::Current()) e->ComponentEnabledChanged(this);
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    Engine* e = Engine::Current();
    if (!e) {
        Log::Error("StartRoutine: no engine is running");
        return {};
    }
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Warning(Log::Str("Routine couldn't be started because the game object '",
                              gameObject_ ? gameObject_->name : std::string("?"), "' is inactive"));
        return {};
    }
    return e->StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle)
{
    if (Engine* e = Engine::Current(); e && handle.state()) e->StopRoutine(handle.state());
}

void Component::StopAllRoutines()
{
    if (Engine* e = Engine::Current()) e->StopRoutinesOf(this);
}

} // namespace engine
