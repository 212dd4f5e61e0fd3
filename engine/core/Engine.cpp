/*
 * Drives objects through each frame and through their lives. Step runs the phases in a fixed
 * order, and the passes over components walk snapshots of handles, because a handler may enable,
 * disable or destroy components meanwhile. A component enters enabled_ through Enable and leaves
 * it when disabled or destroyed; its Start has to run before its first Update. RequestDestroy just
 * marks and queues, and ProcessDestroys frees late in the frame, so an object destroyed in Update
 * still exists for LateUpdate and rendering.
 */
#include "engine/core/Engine.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
Engine* g_current = nullptr;

// Parents come before their children, so Awake goes from the root down. With activeOnly an
// inactive object hides its whole branch; the objects above go are not looked at.
void CollectComponents(GameObject* go, std::vector<Component*>& out, bool activeOnly)
{
    if (activeOnly && !go->activeSelf()) return;
    for (const auto& c : go->components()) out.push_back(c.get());
    for (const auto& ch : go->children()) CollectComponents(ch.get(), out, activeOnly);
}

// A handler that throws a std::exception is logged with its object's name, and the pass goes on
// with the next component.
template <typename Fn>
void Guarded(Component* c, const char* handler, Fn&& fn)
{
    try {
        fn();
    } catch (const std::exception& ex) {
        Log::Error(Log::Str(handler, " of '", c->gameObject() ? c->gameObject()->name : "?", "' failed: ", ex.what()));
    }
}
} // namespace

Engine::Engine()
{
    g_current = this;
    Time::Reset();
}

Engine::~Engine()
{
    // Queued destroys run first, while the scenes still stand. g_current stays set through the
    // clean-up, so destructors that run here can still reach ObjectDeleted.
    ProcessDestroys();
    SceneManager::Get().Clear();
    destroyQueue_.clear();
    routines_.Clear();
    // If a newer engine has taken over the pointer, it is left alone.
    if (g_current == this) g_current = nullptr;
    Time::Reset();
}

Engine* Engine::Current() { return g_current; }

void Engine::AddSystem(EngineSystem* system)
{
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system)
{
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

namespace {
std::vector<void (*)()>& FrameStartHooks()
{
    // A function-local static, so a hook registered during static initialization finds the list
    // already built.
    static std::vector<void (*)()> hooks;
    return hooks;
}
} // namespace

void Engine::AddFrameStartHook(void (*hook)())
{
    auto& hooks = FrameStartHooks();
    if (std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

void Engine::Step(double unscaledDelta)
{
    Time::Advance(unscaledDelta);
    // This frame's pointer events and back key, for every kind of run (window, script, test).
    Input::NewFrame();
    for (void (*hook)() : FrameStartHooks()) hook();
    // Index loops read the size anew each time, so a system may add another while it runs; a range
    // loop would not survive the vector growing.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameStart();
    SceneManager::Get().ProcessPending();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnInput();
    RunStarts();
    RunFixedSteps();
    RunUpdates(false);
    routines_.RunReady();
    RunUpdates(true);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnLateUpdate();
    if (rendering_)
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnRender();
    routines_.RunEndOfFrame();
    ProcessDestroys();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameEnd();
}

void Engine::StepFrames(int n, double unscaledDelta)
{
    for (int i = 0; i < n; ++i) Step(unscaledDelta);
}

bool Engine::StepUntil(const std::function<bool()>& pred, int maxFrames, double unscaledDelta)
{
    // pred is checked before each step and once after the last: maxFrames 3 means up to 3 steps
    // and 4 checks.
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        Step(unscaledDelta);
    }
    return pred();
}

// ---- lifecycle ---------------------------------------------------------------

void Engine::Activate(GameObject* root)
{
    std::vector<Component*> comps;
    CollectComponents(root, comps, true);
    // The Awake pass over the subtree ends before the OnEnable pass begins, so OnEnable can use
    // what its neighbours set up in Awake.
    std::vector<Ref<Component>> refs(comps.begin(), comps.end());
    for (auto& r : refs) {
        Component* c = r.get();
        if (!c || c->awakeCalled_ || c->IsDestroyRequested()) continue;
        GameObject* go = c->gameObject();
        // Checked again for each component, because an earlier Awake may have destroyed or
        // deactivated the object. One skipped for inactivity can still get its Awake at a later
        // activation.
        if (go->IsDestroyRequested() || !go->activeInHierarchy()) continue;
        c->awakeCalled_ = true;
        Guarded(c, "Awake", [c] { c->Awake(); });
        // Remembered so that the destroy code skips OnDestroy for an object already given up
        // during Awake.
        if (go->IsDestroyRequested()) go->awakePhaseDestroyed_ = true;
    }
    for (auto& r : refs) {
        Component* c = r.get();
        if (!c || !c->enabled_ || c->enableCalled_ || !c->awakeCalled_ || c->IsDestroyRequested()) continue;
        GameObject* go = c->gameObject();
        if (go->IsDestroyRequested() || !go->activeInHierarchy() || go->constructing_) continue;
        Enable(c);
    }
}

void Engine::Enable(Component* c)
{
    // Set before the handler runs, so a component that disables itself in OnEnable still gets its
    // OnDisable and leaves enabled_.
    c->enableCalled_ = true;
    enabled_.push_back(c);
    // Start runs once in a component's life; startQueued_ keeps switching off and on before that
    // from queueing it twice.
    if (!c->startCalled_ && !c->startQueued_) {
        c->startQueued_ = true;
        startQueue_.push_back(c);
    }
    Guarded(c, "OnEnable", [c] { c->OnEnable(); });
}

void Engine::CallDisable(Component* c)
{
    // OnDisable answers an earlier OnEnable, so calling this again, as destruction after
    // deactivation does, has no effect.
    if (!c->enableCalled_) return;
    c->enableCalled_ = false;
    auto it = std::find(enabled_.begin(), enabled_.end(), c);
    if (it != enabled_.end()) enabled_.erase(it);
    Guarded(c, "OnDisable", [c] { c->OnDisable(); });
}

void Engine::Deactivate(GameObject* root, bool /*destroying*/)
{
    std::vector<Component*> comps;
    // Takes in inactive branches too: a component there can still host routines to stop.
    CollectComponents(root, comps, false);
    for (Component* c : comps) {
        StopRoutinesOf(c);
        CallDisable(c);
    }
}

void Engine::ComponentAdded(Component* c)
{
    GameObject* go = c->gameObject();
    // Nothing runs while the object is inactive or being built; a later Activate catches up on
    // Awake and OnEnable.
    if (!go || go->constructing_ || !go->activeInHierarchy()) return;
    c->awakeCalled_ = true;
    Guarded(c, "Awake", [c] { c->Awake(); });
    // Awake may have disabled or destroyed the component or switched its object off, so everything
    // is checked again before OnEnable.
    if (!c->enabled_ || c->IsDestroyRequested() || go->IsDestroyRequested() || !go->activeInHierarchy()) return;
    Enable(c);
}

void Engine::ComponentEnabledChanged(Component* c)
{
    GameObject* go = c->gameObject();
    if (!go || go->constructing_ || !go->activeInHierarchy() || c->IsDestroyRequested()) return;
    if (c->enabled_) {
        if (!c->awakeCalled_) {
            c->awakeCalled_ = true;
            Guarded(c, "Awake", [c] { c->Awake(); });
        }
        // The Awake above may itself have changed the enabled state, and OnEnable must not run
        // twice in a row.
        if (c->enableCalled_ || !c->enabled_) return;
        Enable(c);
    } else {
        CallDisable(c);
    }
}

void Engine::RunStarts()
{
    std::vector<Component*> queue;
    // The queue is taken whole, so a component first enabled during a Start waits for the next
    // frame's RunStarts.
    queue.swap(startQueue_);
    std::vector<Ref<Component>> refs(queue.begin(), queue.end());
    for (auto& r : refs) {
        Component* c = r.get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->startCalled_ || c->IsDestroyRequested()) continue;
        if (!c->enableCalled_) continue;  // queued again when enabled
        c->startCalled_ = true;
        Guarded(c, "Start", [c] { c->Start(); });
    }
}

void Engine::RunUpdates(bool late)
{
    std::vector<Ref<Component>> snapshot(enabled_.begin(), enabled_.end());
    for (auto& r : snapshot) {
        Component* c = r.get();
        // Checked at its turn, since an earlier handler may have disabled or destroyed it. One
        // that has not had its Start yet is passed over.
        if (!c || !c->enableCalled_ || !c->startCalled_ || c->IsDestroyRequested()) continue;
        if (late)
            Guarded(c, "LateUpdate", [c] { c->LateUpdate(); });
        else
            Guarded(c, "Update", [c] { c->Update(); });
    }
}

void Engine::RunFixedSteps()
{
    // Unused time carries over. With a step of 0.02, a frame of 0.05 runs two steps and leaves
    // 0.01 owed; a following frame of 0.03 makes that 0.04 and runs two more.
    fixedTimeOwed_ += Time::deltaTime();
    const double step = Time::fixedDeltaTime();
    int steps = 0;
    // The 1e-9 keeps rounding error from putting off a step when the sum falls a hair short of it.
    while (fixedTimeOwed_ + 1e-9 >= step && steps < Time::MaxFixedStepsPerFrame) {
        fixedTimeOwed_ -= step;
        ++steps;
        // Taken anew for each step, so a component disabled in one step is not visited in the
        // next.
        std::vector<Ref<Component>> snapshot;
        for (Component* c : enabled_)
            if (c->fixedSteps_) snapshot.emplace_back(c);
        for (auto& r : snapshot) {
            Component* c = r.get();
            if (c && c->enableCalled_ && c->startCalled_ && !c->IsDestroyRequested())
                Guarded(c, "FixedUpdate", [c] { c->FixedUpdate(); });
        }
        for (auto& r : snapshot) {
            Component* c = r.get();
            if (c && c->enableCalled_ && c->startCalled_ && !c->IsDestroyRequested()) c->OnPhysicsStep();
        }
    }
    if (steps == Time::MaxFixedStepsPerFrame) fixedTimeOwed_ = 0;  // a long frame drops what it could not run
}

void Engine::SendApplicationPause(bool paused)
{
    // The copy keeps the loop valid when a handler changes enabled_, and a component freed by an
    // earlier handler reads as null.
    std::vector<Ref<Component>> snapshot(enabled_.begin(), enabled_.end());
    for (auto& r : snapshot)
        if (Component* c = r.get()) Guarded(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused)
{
    std::vector<Ref<Component>> snapshot(enabled_.begin(), enabled_.end());
    for (auto& r : snapshot)
        if (Component* c = r.get()) Guarded(c, "OnApplicationFocus", [c, focused] { c->OnApplicationFocus(focused); });
}

void Engine::SendApplicationQuit()
{
    std::vector<Ref<Component>> snapshot(enabled_.begin(), enabled_.end());
    for (auto& r : snapshot)
        if (Component* c = r.get()) Guarded(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
}

// ---- destruction -------------------------------------------------------------

void Engine::RequestDestroy(Object* obj)
{
    if (obj->destroyRequested_) return;
    obj->destroyRequested_ = true;
    // Descendants are marked along with the object, so a later Destroy of one of them returns at
    // the check above instead of queueing it again.
    if (auto* go = dynamic_cast<GameObject*>(obj))
        go->Walk([](GameObject& g) { g.destroyRequested_ = true; });
    destroyQueue_.push_back(Ref<Object>(obj));
}

void Engine::DestroyComponentNow(Component* c)
{
    StopRoutinesOf(c);
    CallDisable(c);
    GameObject* go = c->gameObject();
    if (c->awakeCalled_ && !(go && go->awakePhaseDestroyed_)) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
    // Comes after OnDisable and OnDestroy, which need the component alive. The erase from
    // components_ below deletes it, so c must not be used after that.
    c->MarkDead();
    startQueue_.erase(std::remove(startQueue_.begin(), startQueue_.end(), c), startQueue_.end());
    if (go) {
        auto& list = go->components_;
        auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
        if (it != list.end()) list.erase(it);
    }
}

void Engine::DestroyNow(GameObject* go)
{
    std::vector<Component*> comps;
    CollectComponents(go, comps, false);
    // OnDisable goes through the subtree before the first OnDestroy, and the components are marked
    // dead after both, so handlers can still use their neighbours.
    for (Component* c : comps) {
        StopRoutinesOf(c);
        CallDisable(c);
    }
    for (Component* c : comps) {
        GameObject* owner = c->gameObject();
        if (c->awakeCalled_ && !owner->awakePhaseDestroyed_) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    // OnDestroy may have started routines on these components; stop them too.
    for (Component* c : comps) {
        StopRoutinesOf(c);
        c->MarkDead();
    }
    // These lists hold raw pointers and the test reads through them, so the cleaning has to come
    // after MarkDead and before the objects are freed.
    startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(),
                                     [](Component* c) { return !c->life()->alive; }),
                      startQueue_.end());
    enabled_.erase(std::remove_if(enabled_.begin(), enabled_.end(), [](Component* c) { return !c->life()->alive; }),
                   enabled_.end());
    go->Walk([](GameObject& g) { g.MarkDead(); });
    auto& list = go->parent() ? go->parent()->children_ : go->scene()->roots_;
    auto it = std::find_if(list.begin(), list.end(), [go](const auto& p) { return p.get() == go; });
    if (it != list.end()) {
        // Moved out first, so the list is already whole again when the subtree is deleted at the
        // end of this block.
        std::unique_ptr<GameObject> owned = std::move(*it);
        list.erase(it);
    }
}

void Engine::ProcessDestroys()
{
    // Handlers may ask for more destroys; keep going until none are left.
    while (!destroyQueue_.empty()) {
        // Taken as a batch, so requests made by handlers go into a fresh queue for the next round.
        std::vector<Ref<Object>> queue;
        queue.swap(destroyQueue_);
        for (auto& r : queue) {
            Object* obj = r.get();
            // Gone if an earlier entry freed it: with an object queued and then one of its
            // components, freeing the object frees the component too.
            if (!obj) continue;
            if (auto* go = dynamic_cast<GameObject*>(obj))
                DestroyNow(go);
            else if (auto* c = dynamic_cast<Component*>(obj))
                DestroyComponentNow(c);
        }
    }
}

// ---- routines ----------------------------------------------------------------

RoutineHandle Engine::StartRoutine(Component* host, Routine routine) { return routines_.Start(host, std::move(routine)); }

void Engine::StopRoutine(const std::shared_ptr<RoutineState>& state) { routines_.Stop(state); }

void Engine::StopRoutinesOf(Component* host) { routines_.StopAllOf(host); }

size_t Engine::RunningRoutineCount() const { return routines_.RunningCount(); }

} // namespace engine
