#pragma once
// Scenes: named sets of root objects, built by registered builders, loaded
// additively and unloaded as a whole. The persistent scene is never unloaded.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    bool persistent() const { return persistent_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // A root object of this scene; while the scene is being built its
    // handlers wait until the builder has finished.
    GameObject* CreateRoot(const std::string& name);

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Engine;
    std::string name_;
    bool loaded_ = false;
    bool persistent_ = false;
    bool building_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// A scene load or unload in flight; done on a later frame.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }

    struct Awaiter {
        std::shared_ptr<AsyncOperation> op;
        bool await_ready() const noexcept { return !op || op->done_; }
        void await_suspend(Routine::Handle h) noexcept;
        void await_resume() const noexcept {}
    };

private:
    friend class SceneManager;
    bool done_ = false;
    bool failed_ = false;
};
using AsyncOp = std::shared_ptr<AsyncOperation>;
inline AsyncOperation::Awaiter operator co_await(const AsyncOp& op) { return AsyncOperation::Awaiter{op}; }

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static SceneManager& Get();

    void Register(const std::string& name, Builder builder);
    bool IsRegistered(const std::string& name) const;
    // An unknown name is refused (logged, null) before anything changes.
    AsyncOp LoadSceneAsync(const std::string& name);
    AsyncOp UnloadSceneAsync(const std::string& name);
    // Builds a registered scene at once (start-up and tests).
    Scene* LoadSceneNow(const std::string& name);
    void UnloadSceneNow(const std::string& name);

    Scene* GetSceneByName(const std::string& name) const;
    bool IsLoaded(const std::string& name) const { return GetSceneByName(name) != nullptr; }
    Scene* GetActiveScene() const;
    bool SetActiveScene(Scene* scene);
    bool SetActiveScene(const std::string& name) { return SetActiveScene(GetSceneByName(name)); }
    // The scene kept across scene changes (never unloaded).
    Scene* PersistentScene();
    std::vector<Scene*> LoadedScenes() const;
    // Moves a root object into the persistent scene.
    void DontDestroyOnLoad(GameObject* go);

    // Told after every load, once the new scene's objects are awake and enabled.
    using LoadedListener = std::function<void(Scene&)>;
    int AddSceneLoadedListener(LoadedListener listener);
    void RemoveSceneLoadedListener(int id);

    // Engine use: runs the queued loads and unloads.
    void ProcessPending();
    void Clear();

private:
    struct Pending {
        bool load;
        std::string name;
        AsyncOp op;
    };
    std::map<std::string, Builder> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<Pending> pending_;
    Scene* active_ = nullptr;
    Scene* persistent_ = nullptr;
    std::vector<std::pair<int, LoadedListener>> loadedListeners_;
    int nextListenerId_ = 1;
};

} // namespace engine
