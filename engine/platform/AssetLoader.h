#pragma once
// Asynchronous assets. An asset reference is a path in the data folder; the
// game registers its object templates (item models, panels) under such paths
// and file assets (texts, pictures) are read from the folder itself. Every
// request completes on a later frame, at the start of that frame; a routine
// polls the operation or co_awaits it:
//
//   InstantiateOp op = AssetLoader::InstantiateAsync(AssetReference("Items/Chair"), parent);
//   co_await op;
//   if (GameObject* model = op->result()) ...
//   AssetLoader::ReleaseInstance(model);   // destroys it and lowers the live count

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/Image.h"

namespace engine {

struct AssetReference {
    std::string path;
    AssetReference() = default;
    explicit AssetReference(std::string p) : path(std::move(p)) {}
    bool valid() const { return !path.empty(); }
    bool operator==(const AssetReference&) const = default;
};

// Shared by every kind of request: done on a later frame, failed when the
// asset could not be found or built.
class AssetOperation {
public:
    virtual ~AssetOperation() = default;
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }

protected:
    friend class AssetLoader;
    std::string path_;
    std::string error_;
    bool done_ = false;
    bool failed_ = false;
};

class InstantiateOperation : public AssetOperation {
public:
    // The created object; null until done, on failure, and once it is destroyed.
    GameObject* result() const { return result_.get(); }

private:
    friend class AssetLoader;
    Ref<GameObject> result_;
};

template <typename T>
class LoadOperation : public AssetOperation {
public:
    const T* result() const { return value_ ? &*value_ : nullptr; }

private:
    friend class AssetLoader;
    std::optional<T> value_;
};

using InstantiateOp = std::shared_ptr<InstantiateOperation>;
using TextLoadOp = std::shared_ptr<LoadOperation<std::string>>;
using ImageLoadOp = std::shared_ptr<LoadOperation<Image>>;

struct AssetOperationAwaiter {
    std::shared_ptr<AssetOperation> op;
    bool await_ready() const noexcept { return !op || op->isDone(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
template <typename T>
    requires std::is_base_of_v<AssetOperation, T>
AssetOperationAwaiter operator co_await(const std::shared_ptr<T>& op)
{
    return AssetOperationAwaiter{op};
}

class AssetLoader {
public:
    // Templates by asset path; a second registration replaces the first.
    static void RegisterTemplate(const std::string& path, Template tpl);
    // A template made by `make` when it is first instantiated, so start-up does not read what
    // no one has asked for yet; an empty one (make failed, and said why) fails that request
    // and every later one without asking again.
    static void RegisterTemplateMaker(const std::string& path, std::function<Template()> make);
    static void UnregisterTemplate(const std::string& path);
    static bool IsRegistered(const std::string& path);

    // Builds a copy of the template under parent keeping its local placement.
    static InstantiateOp InstantiateAsync(const AssetReference& asset, Transform* parent = nullptr);
    // Same, placed at a world position and rotation.
    static InstantiateOp InstantiateAsync(const AssetReference& asset, Vector3 position, Quaternion rotation,
                                          Transform* parent = nullptr);
    // Destroys an instance made here (at the end of the frame) and stops counting
    // it at once. False, and nothing destroyed, for an object made elsewhere.
    static bool ReleaseInstance(GameObject* instance);

    static TextLoadOp LoadTextAsync(const AssetReference& asset);
    static ImageLoadOp LoadImageAsync(const AssetReference& asset);

    // Instances made here that are still alive and not released (per path or all).
    static int LiveInstanceCount();
    static int LiveInstanceCount(const std::string& path);
    // Requests not yet completed.
    static int PendingCount();

    // Forgets templates, requests and instances (tests, between runs).
    static void Reset();

private:
    class System;
    struct Instance {
        Ref<GameObject> object;
        std::string path;
    };
    struct Request {
        std::function<void()> complete;
        Engine* engine;
    };
    static System& TheSystem();
    static void Enqueue(std::function<void()> complete);
    static void CompleteInstantiate(const InstantiateOp& op, const Ref<Transform>& parent, bool hadParent,
                                    std::optional<std::pair<Vector3, Quaternion>> placement);
    static void CompletePending();
    static void Fail(AssetOperation& op, std::string message);

    static std::map<std::string, Template>& Templates();
    static std::map<std::string, std::function<Template()>>& Makers();
    static std::vector<Instance>& Instances();
    static std::vector<Request>& Requests();
};

} // namespace engine
