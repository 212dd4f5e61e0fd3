#pragma once
// The persistent hub object with every long-lived manager, as the first scene
// holds it.

namespace engine {
class GameObject;
class Scene;
}

// Builds the hub under a new root of the scene; the hub keeps itself across
// scene changes when it wakes up.
engine::GameObject* BuildPersistentHub(engine::Scene& scene);
