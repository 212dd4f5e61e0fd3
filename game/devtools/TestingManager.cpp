/*
 * Keeps one flags object across scenes: the first to awake claims `instance` and `live`, and a
 * later one destroys its own game object.
 */
#include "game/devtools/TestingManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

TestingManager* TestingManager::instance = nullptr;

void TestingManager::Awake()
{
    if (instance && instance != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    live = this;
    engine::SceneManager::Get().DontDestroyOnLoad(gameObject());  // kept across scene changes once created
}

void TestingManager::OnDestroy()
{
    // A duplicate destroyed by Awake must not clear the pointers of the first.
    if (instance != this) return;
    instance = nullptr;
    live = nullptr;
}
