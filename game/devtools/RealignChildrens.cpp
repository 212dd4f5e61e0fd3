/*
 * Collects the item models below this object, sets them out on a grid and strips components from
 * everything below it. RealignChildren fills AllChildrens, which RemoveNotUsedComponents later
 * relies on, so it has to run first. The stored list is not refreshed in between, which is why
 * each reference is tested before use.
 */
#include "game/devtools/RealignChildrens.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/AudioSource.h"
#include "engine/render/Light.h"
#include "game/storage/StorageObject.h"

using namespace engine;

void RealignChildrens::RealignChildren()
{
    AllChildrens.clear();
    TraverseHierarchy(gameObject());
    Realign(AllChildrens);
}

void RealignChildrens::TraverseHierarchy(GameObject* myTransform)
{
    for (const auto& child : myTransform->children()) {
        if (auto* item = child->GetComponent<StorageObject>()) AllChildrens.emplace_back(item);
        TraverseHierarchy(child.get());
    }
}

void RealignChildrens::Realign(const std::vector<Ref<StorageObject>>& list)
{
    // The side of the square that holds all items: 5 items give c = 3, and item 4 stands at (1, 0,
    // 1). An empty list gives c = 0, but then the loop with the division does not run.
    const int c = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(list.size()))));
    for (size_t i = 0; i < list.size(); ++i) {
        // An item that has gone leaves its cell empty; the later ones do not move up.
        if (!list[i]) continue;
        const int n = static_cast<int>(i);
        list[i]->transform()->SetPosition({static_cast<float>(n / c), 0, static_cast<float>(n % c)});
    }
}

void RealignChildrens::RemoveNotUsedComponents()
{
    // This also stops the work when the earlier realign found no items.
    if (AllChildrens.empty()) {
        Log::Warning("RealignChildrens: realign the children first");
        return;
    }
    Allobjects.clear();
    TraverseHierarchyAllGO(gameObject());
    RemoveComponets(Allobjects);
    // The two calls are a pair: the first stores the positions and moves the items to the origin,
    // the second puts them back.
    ResetPosition(false);
    ResetPosition(true);
}

void RealignChildrens::TraverseHierarchyAllGO(GameObject* myTransform)
{
    for (const auto& child : myTransform->children()) {
        // The starting object itself is not added, so its own components are left alone.
        Allobjects.emplace_back(child.get());
        TraverseHierarchyAllGO(child.get());
    }
}

namespace {
template <typename T>
int DestroyAll(GameObject* go)
{
    int n = 0;
    for (T* c : go->GetComponents<T>()) {
        GameObject::Destroy(c);
        ++n;
    }
    return n;
}
} // namespace

int RealignChildrens::RemoveComponets(const std::vector<Ref<GameObject>>& objects)
{
    int removed = 0;
    for (const Ref<GameObject>& go : objects)
        if (go) removed += DestroyAll<Collider>(go.get()) + DestroyAll<AudioSource>(go.get()) + DestroyAll<Light>(go.get());
    return removed;
}

void RealignChildrens::ResetPosition(bool Resetback)
{
    if (!Resetback) {
        OldPositions.clear();
        for (const Ref<StorageObject>& item : AllChildrens) {
            // A missing item still stores a zero vector, so that both lists keep the same indices
            // for the way back.
            OldPositions.push_back(item ? item->transform()->position() : Vector3());
            if (item) item->transform()->SetPosition({0, 0, 0});
        }
        return;
    }
    for (size_t i = 0; i < AllChildrens.size() && i < OldPositions.size(); ++i)
        if (AllChildrens[i]) AllChildrens[i]->transform()->SetPosition(OldPositions[i]);
}

void ChildCounter::TraverseHierarchy(GameObject* myTransform)
{
    for (const auto& child : myTransform->children()) {
        // Items nested inside other items count too, but the starting object does not.
        if (child->GetComponent<StorageObject>()) ++Counter;
        TraverseHierarchy(child.get());
    }
}
