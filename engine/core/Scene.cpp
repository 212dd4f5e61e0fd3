/*
 * Builds scenes from builders registered by name and tears them down root by root. The async calls
 * check the name and queue a request; ProcessPending later carries it out through LoadSceneNow or
 * UnloadSceneNow and marks the operation done, which waiting routines poll for. Scenes are owned
 * through unique_ptr in one list, so the raw pointers to the active and the persistent scene stay
 * valid while that list grows. Roots made by a builder are marked as under construction until it
 * returns, and are activated after that.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

Scene::~Scene() = default;

GameObject* Scene::CreateRoot(const std::string& name)
{
    auto* go = new GameObject(name);
    go->AttachTransform(std::make_unique<Transform>());
    go->scene_ = this;
    go->constructing_ = building_;
    roots_.push_back(std::unique_ptr<GameObject>(go));
    return go;
}

void AsyncOperation::Awaiter::await_suspend(Routine::Handle h) noexcept
{
    std::shared_ptr<AsyncOperation> target = op;
    h.promise().state->WaitUntil([target] { return target->isDone(); });
}

SceneManager& SceneManager::Get()
{
    static SceneManager manager;
    return manager;
}

void SceneManager::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) const { return builders_.count(name) > 0; }

AsyncOp SceneManager::LoadSceneAsync(const std::string& name)
{
    if (!IsRegistered(name)) {
        Log::Error(Log::Str("Scene '", name, "' couldn't be loaded because it has not been registered"));
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    pending_.push_back({true, name, op});
    return op;
}

AsyncOp SceneManager::UnloadSceneAsync(const std::string& name)
{
    // Looks at loaded scenes only, so a scene that is merely queued to load is refused.
    Scene* s = GetSceneByName(name);
    if (!s || s->persistent_) {
        Log::Error(Log::Str("Scene '", name, "' couldn't be unloaded because it is not loaded"));
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    pending_.push_back({false, name, op});
    return op;
}

Scene* SceneManager::LoadSceneNow(const std::string& name)
{
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log::Error(Log::Str("Scene '", name, "' couldn't be loaded because it has not been registered"));
        return nullptr;
    }
    auto scene = std::make_unique<Scene>(name);
    Scene* s = scene.get();
    scenes_.push_back(std::move(scene));
    s->building_ = true;
    s->loaded_ = true;
    // Without the copy, registering this same name again would replace the function while it runs.
    Builder builder = it->second;  // a builder may register further scenes
    try {
        builder(*s);
    } catch (const std::exception& ex) {
        Log::Error(Log::Str("Scene '", name, "' failed to build: ", ex.what()));
    }
    s->building_ = false;
    // The first ordinary scene becomes active; one loaded beside it doesn't take over.
    if (!active_ || active_ == persistent_) active_ = s;
    // Plain pointers, as handlers run by Activate may add roots and move the vector's storage.
    // Marks are cleared on all these roots before the first is activated, so none meets a sibling
    // still under construction.
    std::vector<GameObject*> roots;
    for (auto& r : s->roots_) {
        r->Walk([](GameObject& g) { g.constructing_ = false; });
        roots.push_back(r.get());
    }
    if (Engine* e = Engine::Current())
        for (GameObject* r : roots)
            if (r->life()->alive && r->activeInHierarchy()) e->Activate(r);
    // A copy: a listener may add or remove listeners.
    std::vector<std::pair<int, LoadedListener>> listeners = loadedListeners_;
    for (auto& [id, listener] : listeners) listener(*s);
    return s;
}

int SceneManager::AddSceneLoadedListener(LoadedListener listener)
{
    loadedListeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void SceneManager::RemoveSceneLoadedListener(int id)
{
    // A listener removed during a notification is still told of that load, since LoadSceneNow
    // walks a copy.
    std::erase_if(loadedListeners_, [id](const auto& l) { return l.first == id; });
}

void SceneManager::UnloadSceneNow(const std::string& name)
{
    auto it = std::find_if(scenes_.begin(), scenes_.end(),
                           [&](const auto& s) { return s->name_ == name && !s->persistent_; });
    if (it == scenes_.end()) return;
    Scene* s = it->get();
    // Cleared first, so lookups by name and SetActiveScene refuse the scene while its objects are
    // destroyed.
    s->loaded_ = false;
    Engine* e = Engine::Current();
    while (!s->roots_.empty()) {
        // Read afresh each time, since destroying one root may change the list; the loop relies on
        // DestroyNow taking the root out of roots_.
        GameObject* r = s->roots_.back().get();
        if (e)
            e->DestroyNow(r);
        else
            s->roots_.pop_back();
    }
    if (active_ == s) {
        active_ = nullptr;
        for (auto& other : scenes_)
            if (other.get() != s && !other->persistent_) {
                active_ = other.get();
                break;
            }
        if (!active_) active_ = persistent_;
    }
    // Searched again, because handlers run by the destroys may have changed scenes_ and made the
    // first iterator stale.
    scenes_.erase(std::find_if(scenes_.begin(), scenes_.end(), [s](const auto& p) { return p.get() == s; }));
}

Scene* SceneManager::GetSceneByName(const std::string& name) const
{
    for (const auto& s : scenes_)
        if (s->name_ == name && s->loaded_) return s.get();
    return nullptr;
}

Scene* SceneManager::GetActiveScene() const { return active_; }

bool SceneManager::SetActiveScene(Scene* scene)
{
    if (!scene || !scene->loaded_) return false;
    active_ = scene;
    return true;
}

Scene* SceneManager::PersistentScene()
{
    if (!persistent_) {
        auto scene = std::make_unique<Scene>("DontDestroyOnLoad");
        scene->persistent_ = true;
        scene->loaded_ = true;
        persistent_ = scene.get();
        scenes_.insert(scenes_.begin(), std::move(scene));
    }
    return persistent_;
}

std::vector<Scene*> SceneManager::LoadedScenes() const
{
    std::vector<Scene*> out;
    for (const auto& s : scenes_)
        if (s->loaded_) out.push_back(s.get());
    return out;
}

void SceneManager::DontDestroyOnLoad(GameObject* go)
{
    if (!go) return;
    // Only roots belong to a scene's list, so a child is detached before it is moved.
    if (go->parent()) go->transform()->SetParent(nullptr, true);
    Scene* p = PersistentScene();
    if (go->scene() != p) go->SetParentInternal(nullptr, p);
}

void SceneManager::ProcessPending()
{
    std::vector<Pending> work;
    // Requests queued by a builder or listener during this pass wait for the next call.
    work.swap(pending_);
    for (auto& p : work) {
        if (p.load) {
            Scene* s = LoadSceneNow(p.name);
            // Only an unknown name counts as failed: a builder that throws a std::exception still
            // yields its partly built scene.
            p.op->failed_ = s == nullptr;
        } else {
            UnloadSceneNow(p.name);
        }
        p.op->done_ = true;
    }
}

void SceneManager::Clear()
{
    pending_.clear();
    Engine* e = Engine::Current();
    // Destroy every scene's objects, the persistent one last.
    for (int pass = 0; pass < 2; ++pass)
        for (auto& s : scenes_) {
            if (s->persistent_ != (pass == 1)) continue;
            while (!s->roots_.empty()) {
                GameObject* r = s->roots_.back().get();
                if (e)
                    e->DestroyNow(r);
                else
                    s->roots_.pop_back();
            }
        }
    scenes_.clear();
    active_ = nullptr;
    persistent_ = nullptr;
    // Builders and the id counter stay: names can be loaded again, and an old id doesn't match a
    // new listener.
    loadedListeners_.clear();
}

} // namespace engine
