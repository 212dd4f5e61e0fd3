/*
 * Each request becomes a closure queued beside the engine that was current when it was made, and a
 * system hooked into that engine runs the queue at the start of a frame. The closure fills in the
 * operation object it shares with the caller, who polls or awaits it. Templates, makers, live
 * instances and requests sit in function-local statics with no locking, so calls must not overlap
 * across threads.
 */
#include "engine/platform/AssetLoader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Resources.h"

namespace engine {

// Completes the requests made before this frame, at its start, so that a
// request never completes in the frame that made it.
class AssetLoader::System : public EngineSystem {
public:
    void OnFrameStart() override { AssetLoader::CompletePending(); }
};

void AssetOperationAwaiter::await_suspend(Routine::Handle h) noexcept
{
    // The predicate holds its own share of the operation, so the operation outlives the wait even
    // if the caller has let go of its handle.
    std::shared_ptr<AssetOperation> target = op;
    h.promise().state->WaitUntil([target] { return target->isDone(); });
}

std::map<std::string, Template>& AssetLoader::Templates()
{
    static std::map<std::string, Template> templates;
    return templates;
}

std::map<std::string, std::function<Template()>>& AssetLoader::Makers()
{
    static std::map<std::string, std::function<Template()>> makers;
    return makers;
}

std::vector<AssetLoader::Instance>& AssetLoader::Instances()
{
    static std::vector<Instance> instances;
    return instances;
}

std::vector<AssetLoader::Request>& AssetLoader::Requests()
{
    static std::vector<Request> requests;
    return requests;
}

AssetLoader::System& AssetLoader::TheSystem()
{
    static System system;
    return system;
}

void AssetLoader::RegisterTemplate(const std::string& path, Template tpl)
{
    // A path sits in at most one of the two maps. A maker left behind here would run on the next
    // instantiation and overwrite the template stored below.
    Makers().erase(path);
    Templates()[path] = std::move(tpl);
}

void AssetLoader::RegisterTemplateMaker(const std::string& path, std::function<Template()> make)
{
    Templates().erase(path);
    Makers()[path] = std::move(make);
}

void AssetLoader::UnregisterTemplate(const std::string& path)
{
    Templates().erase(path);
    Makers().erase(path);
}

bool AssetLoader::IsRegistered(const std::string& path) { return Templates().count(path) > 0 || Makers().count(path) > 0; }

void AssetLoader::Enqueue(std::function<void()> complete)
{
    Engine* e = Engine::Current();
    // Done for each request, so a new engine gets the system with its first request. With no
    // current engine the request is stored with a null one, and a pass run under a real engine
    // discards it.
    if (e) e->AddSystem(&TheSystem());
    Requests().push_back({std::move(complete), e});
}

void AssetLoader::CompletePending()
{
    Engine* current = Engine::Current();
    std::vector<Request> batch;
    // Completing a request can run game code that makes new requests. Those land in the emptied
    // list and wait for the next pass, and they cannot disturb the loop over this batch.
    batch.swap(Requests());
    for (auto& r : batch) {
        // Requests of an engine that has gone since are dropped with it.
        if (r.engine != current) continue;
        r.complete();
    }
}

void AssetLoader::Fail(AssetOperation& op, std::string message)
{
    // A failed operation also counts as done, so a waiting routine wakes up. Callers must
    // therefore look at failed() or a null result before going on.
    op.done_ = true;
    op.failed_ = true;
    op.error_ = std::move(message);
    Log::Error(op.error_);
}

// Runs in order: make the template if a maker is waiting, look it up, check the parent, then
// build. The parent check needs hadParent because a null reference alone cannot tell "no parent
// was asked for" from "the parent has died since".
void AssetLoader::CompleteInstantiate(const InstantiateOp& op, const Ref<Transform>& parent, bool hadParent,
                                      std::optional<std::pair<Vector3, Quaternion>> placement)
{
    auto maker = Makers().find(op->path_);
    if (maker != Makers().end()) {
        // Made once; the maker goes before the template is stored, whatever it made.
        const std::function<Template()> make = std::move(maker->second);
        Makers().erase(maker);
        // An empty template is stored as well. The first request runs the maker and fails on the
        // check below; a second finds no maker, meets the same empty entry and fails without
        // another attempt.
        Templates()[op->path_] = make ? make() : Template{};
    }
    auto it = Templates().find(op->path_);
    if (it == Templates().end() || !it->second) {
        Fail(*op, Log::Str("Asset '", op->path_, "' could not be instantiated: no such template"));
        return;
    }
    if (hadParent && (!parent || parent->gameObject()->IsDestroyRequested())) {
        Fail(*op, Log::Str("Asset '", op->path_, "' could not be instantiated: its parent was destroyed"));
        return;
    }
    GameObject* go = GameObject::Instantiate(it->second, parent.get());
    if (placement) {
        // Set after the object has been attached to its parent, because these are world values and
        // not offsets from the parent.
        go->transform()->SetPosition(placement->first);
        go->transform()->SetRotation(placement->second);
    }
    op->result_ = Ref<GameObject>(go);
    op->done_ = true;
    Instances().push_back({Ref<GameObject>(go), op->path_});
}

InstantiateOp AssetLoader::InstantiateAsync(const AssetReference& asset, Transform* parent)
{
    auto op = std::make_shared<InstantiateOperation>();
    op->path_ = asset.path;
    Ref<Transform> p(parent);
    // Noted now, while the pointer still tells whether a parent was given; by completion the
    // reference may have gone null.
    bool had = parent != nullptr;
    Enqueue([op, p, had] { CompleteInstantiate(op, p, had, std::nullopt); });
    return op;
}

InstantiateOp AssetLoader::InstantiateAsync(const AssetReference& asset, Vector3 position, Quaternion rotation,
                                            Transform* parent)
{
    auto op = std::make_shared<InstantiateOperation>();
    op->path_ = asset.path;
    Ref<Transform> p(parent);
    bool had = parent != nullptr;
    std::pair<Vector3, Quaternion> placement{position, rotation};
    Enqueue([op, p, had, placement] { CompleteInstantiate(op, p, had, placement); });
    return op;
}

// Finds the object by address in the instance list. Taking the entry out before the destroy lowers
// the count at once, and a second release of the same object in that frame gets the warning and
// false.
bool AssetLoader::ReleaseInstance(GameObject* instance)
{
    if (!instance) return false;
    auto& list = Instances();
    auto it = std::find_if(list.begin(), list.end(), [instance](const Instance& i) { return i.object.get() == instance; });
    if (it == list.end()) {
        Log::Warning(Log::Str("ReleaseInstance: '", instance->name, "' was not instantiated by the asset loader"));
        return false;
    }
    list.erase(it);
    GameObject::Destroy(instance);
    return true;
}

TextLoadOp AssetLoader::LoadTextAsync(const AssetReference& asset)
{
    auto op = std::make_shared<LoadOperation<std::string>>();
    op->path_ = asset.path;
    Enqueue([op] {
        // The read happens here, when the request completes, and not when it is made, so its cost
        // falls on the start of that frame.
        op->value_ = Resources::LoadText(op->path_);
        if (!op->value_) return Fail(*op, Log::Str("Text asset '", op->path_, "' not found"));
        op->done_ = true;
    });
    return op;
}

ImageLoadOp AssetLoader::LoadImageAsync(const AssetReference& asset)
{
    auto op = std::make_shared<LoadOperation<Image>>();
    op->path_ = asset.path;
    Enqueue([op] {
        op->value_ = Resources::LoadImage(op->path_);
        if (!op->value_) return Fail(*op, Log::Str("Picture asset '", op->path_, "' not found"));
        op->done_ = true;
    });
    return op;
}

int AssetLoader::LiveInstanceCount()
{
    auto& list = Instances();
    // Entries whose object is gone are pruned first; those merely marked for destruction stay
    // listed but are not counted. Of three entries, one gone and one marked, two remain and the
    // result is 1.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Instance& i) { return !i.object; }), list.end());
    int n = 0;
    for (auto& i : list)
        if (!i.object->IsDestroyRequested()) ++n;
    return n;
}

int AssetLoader::LiveInstanceCount(const std::string& path)
{
    int n = 0;
    for (auto& i : Instances())
        if (i.object && !i.object->IsDestroyRequested() && i.path == path) ++n;
    return n;
}

int AssetLoader::PendingCount()
{
    Engine* current = Engine::Current();
    // Requests left over from another engine may still be in the list until the next pass, so they
    // are not counted.
    return static_cast<int>(std::count_if(Requests().begin(), Requests().end(),
                                          [current](const Request& r) { return r.engine == current; }));
}

void AssetLoader::Reset()
{
    Templates().clear();
    Makers().clear();
    // Only the bookkeeping goes: the objects themselves live on, and ReleaseInstance will no
    // longer recognise them.
    Instances().clear();
    Requests().clear();
}

} // namespace engine
