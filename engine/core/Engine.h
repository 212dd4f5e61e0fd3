#pragma once
// The frame loop. One frame: time, scene loads, input, Update, routines in the
// order they were started, LateUpdate, render, end-of-frame waits, deferred
// destroys.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

// A service that takes part in the frame (input delivery, rendering, audio).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnFrameStart() {}  // before scene loads and input
    virtual void OnInput() {}        // deliver this frame's input events
    virtual void OnLateUpdate() {}   // after every LateUpdate (camera rigs settle)
    virtual void OnRender() {}       // draw this frame
    virtual void OnFrameEnd() {}     // after deferred destroys
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this run; null when none exists.
    static Engine* Current();

    // One frame of the given real length.
    void Step(double unscaledDelta);
    // Steps n frames of a fixed length.
    void StepFrames(int n, double unscaledDelta = 1.0 / 60.0);
    // Steps fixed frames until pred holds or maxFrames passed; true if it held.
    bool StepUntil(const std::function<bool()>& pred, int maxFrames, double unscaledDelta = 1.0 / 60.0);
    bool rendering() const { return rendering_; }
    void SetRendering(bool on) { rendering_ = on; }

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);
    // A step every engine takes at the start of each frame, for the folders above this one
    // (the device's back key), registered once per program.
    static void AddFrameStartHook(void (*hook)());

    // Application events, sent to every active enabled component.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // Find across loaded scenes.
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    size_t RunningRoutineCount() const;
    // What every live routine waits on, one line each (see RoutineScheduler::Describe).
    std::vector<std::string> DescribeRoutines() const { return routines_.Describe(); }
    size_t LiveObjectCount() const { return liveObjects_; }

    // ---- internals used by the core classes -------------------------------
    RoutineHandle StartRoutine(Component* host, Routine routine);
    void StopRoutine(const std::shared_ptr<RoutineState>& state);
    void StopRoutinesOf(Component* host);
    void RequestDestroy(Object* obj);
    void Activate(GameObject* root);           // after creation, activation or reparenting
    void Deactivate(GameObject* root, bool destroying);  // before deactivation
    void ComponentAdded(Component* c);
    void ComponentEnabledChanged(Component* c);
    void DestroyNow(GameObject* go);  // scene unload: no deferral
    void ObjectCreated() { ++liveObjects_; }
    void ObjectDeleted() { --liveObjects_; }

private:
    void RunStarts();
    // The physics steps this frame's game time owes: FixedUpdate, then the bodies' moves.
    void RunFixedSteps();
    void RunUpdates(bool late);
    void ProcessDestroys();
    void Enable(Component* c);  // OnEnable, after queueing its Start if it has not had one
    void CallDisable(Component* c);
    void DestroyComponentNow(Component* c);

    FrameTimeClock clock_;
    double fixedTimeOwed_ = 0;  // game time not yet run as physics steps
    RoutineScheduler routines_{clock_};
    std::vector<Component*> enabled_;     // components whose OnEnable ran, in order
    std::vector<Component*> startQueue_;
    std::vector<Ref<Object>> destroyQueue_;  // handles: an entry freed meanwhile reads as gone
    std::vector<EngineSystem*> systems_;
    size_t liveObjects_ = 0;
    bool rendering_ = true;
};

template <typename T>
T* Engine::FindObjectOfType(bool includeInactive) const
{
    for (Scene* s : SceneManager::Get().LoadedScenes())
        for (const auto& r : s->roots())
            if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const
{
    std::vector<T*> out;
    for (Scene* s : SceneManager::Get().LoadedScenes())
        for (const auto& r : s->roots()) {
            auto v = r->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), v.begin(), v.end());
        }
    return out;
}

template <typename T>
T* FindObjectOfType(bool includeInactive = false)
{
    Engine* e = Engine::Current();
    return e ? e->FindObjectOfType<T>(includeInactive) : nullptr;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false)
{
    Engine* e = Engine::Current();
    return e ? e->FindObjectsOfType<T>(includeInactive) : std::vector<T*>{};
}

} // namespace engine
