#pragma once
// A behaviour attached to a GameObject. Handlers mirror the object's life:
// Awake once when first active, OnEnable/OnDisable as it becomes active or
// inactive in the hierarchy, Start before its first Update, OnDestroy.

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    // Disabling a component stops its handlers but not its routines.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;

    // Runs the routine at once up to its first wait. Refused (logged, a handle
    // that reads as ended) when this component's object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    // Every fixed physics step of game time (Time::fixedDeltaTime), before Update; none while game time stands.
    virtual void FixedUpdate() {}
    // After every component's FixedUpdate of a step: where physics bodies carry out their moves.
    virtual void OnPhysicsStep() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    // A component that works in physics steps says so once (its constructor): only those are stepped.
    void UseFixedSteps() { fixedSteps_ = true; }

private:
    friend class GameObject;
    friend class Engine;
    friend class RoutineScheduler;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awakeCalled_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool startCalled_ = false;
    bool startQueued_ = false;
    bool fixedSteps_ = false;
    std::vector<std::weak_ptr<RoutineState>> routines_;
};

} // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <typename T>
T* Component::GetComponent() const
{
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
} // namespace engine
