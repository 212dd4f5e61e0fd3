#pragma once
// Tidying a collection of item models: lining them up on a square grid of
// 1-unit cells, stripping the components a model template does not need, and
// counting the models under an object.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/GameObject.h"

class StorageObject;

class RealignChildrens : public engine::Component {
public:
    std::vector<engine::Ref<StorageObject>> AllChildrens;
    std::vector<engine::Ref<engine::GameObject>> Allobjects;
    std::vector<engine::Vector3> OldPositions;

    void RealignChildren();
    // Every descendant carrying a StorageObject, depth first.
    void TraverseHierarchy(engine::GameObject* myTransform);
    // Item i stands at (i div c, 0, i mod c), c the rounded-up square root of the count.
    static void Realign(const std::vector<engine::Ref<StorageObject>>& list);
    // Needs an earlier RealignChildren(); without one it does nothing.
    void RemoveNotUsedComponents();
    void TraverseHierarchyAllGO(engine::GameObject* myTransform);
    // Colliders, rigid bodies, audio sources and lights; returns how many went.
    static int RemoveComponets(const std::vector<engine::Ref<engine::GameObject>>& objects);
    void ResetPosition(bool Resetback);
};

class ChildCounter : public engine::Component {
public:
    bool Update = false;
    int AllChildrenCount = 0;
    int Counter = 0;

    // Adds one for every descendant carrying a StorageObject (not reset first).
    void TraverseHierarchy(engine::GameObject* myTransform);
};
