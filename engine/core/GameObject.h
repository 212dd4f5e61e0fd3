#pragma once
// A node of the scene graph: name, layer, active flag, a Transform (or a
// RectTransform for UI), ordered children and components. Objects are owned
// by their parent (or by their scene when at the root).

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class GameObject;
class Transform;
class Scene;

// A template ("prefab") is a builder that fills a fresh root object.
struct Template {
    Template() = default;
    Template(std::string n, std::function<void(GameObject&)> b,
             std::function<std::unique_ptr<Transform>()> t = nullptr)
        : name(std::move(n)), build(std::move(b)), makeTransform(std::move(t))
    {
    }
    std::string name;
    std::function<void(GameObject& root)> build;
    // The root's transform; a plain Transform when unset (UI templates give a RectTransform).
    std::function<std::unique_ptr<Transform>()> makeTransform;
    explicit operator bool() const { return static_cast<bool>(build); }
};

class GameObject : public Object {
public:
    std::string name;

    // Creates an active object under parent (or at the root of the active
    // scene); its components' handlers run as they are added.
    static GameObject* Create(const std::string& name, Transform* parent = nullptr);
    // Same with a transform of a derived type (RectTransform).
    template <typename TransformT>
    static GameObject* CreateWith(const std::string& name, Transform* parent = nullptr);

    // Builds a copy of the template under parent keeping its local placement;
    // every Awake of the copy runs, then every OnEnable, before this returns.
    static GameObject* Instantiate(const Template& tpl, Transform* parent = nullptr);
    // Deferred to the end of the frame; children go with their parent.
    static void Destroy(Object* obj);

    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    void SetLayerRecursively(int layer);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    GameObject* GetChild(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    // Depth-first, this object first.
    void Walk(const std::function<void(GameObject&)>& fn, bool includeInactive = true);
    // Finds a descendant by name ("a/b/c" follows a path).
    GameObject* Find(const std::string& path) const;

    // Engine internals.
    explicit GameObject(std::string name);
    static void PlaceNew(GameObject* go, Transform* parent);
    void AttachTransform(std::unique_ptr<Transform> t);
    void SetParentInternal(GameObject* newParent, Scene* newScene);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    bool constructing() const { return constructing_; }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    friend class SceneManager;
    void AddComponentInternal(Component* c);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool first, bool* stop) const;

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    int layer_ = 0;
    std::string tag_;
    bool activeSelf_ = true;
    bool constructing_ = false;  // handlers wait until the builder has finished
    bool awakePhaseDestroyed_ = false;
};

} // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <typename TransformT>
GameObject* GameObject::CreateWith(const std::string& name, Transform* parent)
{
    auto* go = new GameObject(name);
    go->AttachTransform(std::make_unique<TransformT>());
    PlaceNew(go, parent);
    return go;
}

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args)
{
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    components_.push_back(std::move(c));
    AddComponentInternal(raw);
    return raw;
}

template <typename T>
T* GameObject::GetComponent() const
{
    for (const auto& c : components_)
        if (!c->IsDestroyRequested())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const
{
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->IsDestroyRequested())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool first, bool* stop) const
{
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_) {
        if (c->IsDestroyRequested()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (first) {
                *stop = true;
                return;
            }
        }
    }
    for (const auto& ch : children_) {
        ch->CollectInChildren(out, includeInactive, first, stop);
        if (*stop) return;
    }
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    bool stop = false;
    CollectInChildren(out, includeInactive, true, &stop);
    return out.empty() ? nullptr : out.front();
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    bool stop = false;
    CollectInChildren(out, includeInactive, false, &stop);
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const
{
    for (const GameObject* g = this; g; g = g->parent_)
        if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
}

} // namespace engine
