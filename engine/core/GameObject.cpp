/*
 * Builds and rearranges the tree of objects. An object is owned by its parent's children_ or, as a
 * root, by its scene's roots_, while parent_ and scene_ are plain back pointers, so a move has to
 * update both sides. Changes of activity are passed to the current engine, which runs the
 * handlers. While constructing_ is set they are held back, and the outermost Instantiate activates
 * the finished subtree in one go.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject::GameObject(std::string n) : name(std::move(n))
{
    if (Engine* e = Engine::Current()) e->ObjectCreated();
}

GameObject::~GameObject()
{
    // Marked dead before anything is freed, so the alive flag is already off while the members are
    // destroyed. Children go before this object's own components.
    MarkDead();
    for (auto& c : components_) c->MarkDead();
    children_.clear();
    components_.clear();
    if (Engine* e = Engine::Current()) e->ObjectDeleted();
}

void GameObject::AttachTransform(std::unique_ptr<Transform> t)
{
    transform_ = t.get();
    t->gameObject_ = this;
    // Goes to the front of the list without AddComponentInternal, so no handler runs for it here.
    components_.insert(components_.begin(), std::move(t));
}

GameObject* GameObject::Create(const std::string& name, Transform* parent)
{
    auto* go = new GameObject(name);
    go->AttachTransform(std::make_unique<Transform>());
    PlaceNew(go, parent);
    return go;
}

void GameObject::PlaceNew(GameObject* go, Transform* parent)
{
    std::unique_ptr<GameObject> owned(go);
    if (parent && parent->gameObject()) {
        GameObject* p = parent->gameObject();
        go->parent_ = p;
        go->scene_ = p->scene_;
        go->constructing_ = p->constructing_;
        p->children_.push_back(std::move(owned));
    } else {
        SceneManager& sm = SceneManager::Get();
        Scene* scene = nullptr;
        // A new root goes to a scene being built, else the active one, else the persistent one. If
        // several are being built, the last listed wins.
        for (Scene* s : sm.LoadedScenes())
            if (s->building_) scene = s;
        if (!scene) scene = sm.GetActiveScene();
        if (!scene) scene = sm.PersistentScene();
        go->scene_ = scene;
        go->constructing_ = scene->building_;
        scene->roots_.push_back(std::move(owned));
    }
    // Components added later run their handlers as they arrive.
}

GameObject* GameObject::Instantiate(const Template& tpl, Transform* parent)
{
    auto* go = new GameObject(tpl.name);
    go->AttachTransform(tpl.makeTransform ? tpl.makeTransform() : std::make_unique<Transform>());
    PlaceNew(go, parent);
    // Read before the flag is forced on below, to tell a build nested in another from an outermost
    // one.
    bool outerConstructing = go->constructing_;
    go->constructing_ = true;
    if (tpl.build) {
        // A build that throws is logged and the object is kept with what it had so far; it is
        // still activated.
        try {
            tpl.build(*go);
        } catch (const std::exception& ex) {
            Log::Error(Log::Str("Template '", tpl.name, "' failed to build: ", ex.what()));
        }
    }
    if (outerConstructing) return go;  // the enclosing build activates it
    go->Walk([](GameObject& g) { g.constructing_ = false; });
    if (go->activeInHierarchy())
        if (Engine* e = Engine::Current()) e->Activate(go);
    return go;
}

void GameObject::Destroy(Object* obj)
{
    if (!obj || !obj->life()->alive) return;
    if (Engine* e = Engine::Current()) e->RequestDestroy(obj);
}

void GameObject::SetLayerRecursively(int layer)
{
    Walk([layer](GameObject& g) { g.layer_ = layer; });
}

bool GameObject::activeInHierarchy() const
{
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool value)
{
    if (activeSelf_ == value) return;
    // Compared with the state after the change: switching an object on under an inactive parent
    // gives false both times, so no handlers run.
    bool was = activeInHierarchy();
    activeSelf_ = value;
    if (constructing_) return;
    bool now = activeInHierarchy();
    Engine* e = Engine::Current();
    if (!e || was == now) return;
    if (now)
        e->Activate(this);
    else
        e->Deactivate(this, false);
}

void GameObject::AddComponentInternal(Component* c)
{
    c->gameObject_ = this;
    if (Engine* e = Engine::Current()) e->ComponentAdded(c);
}

void GameObject::Walk(const std::function<void(GameObject&)>& fn, bool includeInactive)
{
    if (!includeInactive && !activeSelf_) return;
    fn(*this);
    // Index loop: the callback may add children.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->Walk(fn, includeInactive);
}

GameObject* GameObject::Find(const std::string& path) const
{
    // For "a/b" the head is "a" and the rest "b". If two children are named "a", the second is
    // tried when the first has no "b".
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (const auto& c : children_) {
        if (c->name != head) continue;
        if (slash == std::string::npos) return c.get();
        if (GameObject* found = c->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

int GameObject::SiblingIndex() const
{
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index)
{
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int cur = SiblingIndex();
    if (cur < 0) return;
    // The last slot stays a valid insert position after the removal. In A B C D, moving A to 2
    // first leaves B C D, then gives B C A D.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    std::unique_ptr<GameObject> self = std::move(list[cur]);
    list.erase(list.begin() + cur);
    list.insert(list.begin() + index, std::move(self));
}

void GameObject::SetParentInternal(GameObject* newParent, Scene* newScene)
{
    // Chosen through the old parent_, so this has to come before parent_ is changed.
    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    if (it == from.end()) return;
    // Holds the object between the two lists; erasing its entry while it still owned the object
    // would delete it.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    parent_ = newParent;
    Scene* scene = newParent ? newParent->scene_ : newScene;
    // The whole subtree changes scene with it. No handlers run here.
    Walk([scene](GameObject& g) { g.scene_ = scene; });
    if (newParent)
        newParent->children_.push_back(std::move(self));
    else
        scene->roots_.push_back(std::move(self));
}

} // namespace engine
