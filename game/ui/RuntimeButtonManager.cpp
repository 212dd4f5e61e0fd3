/*
 * Keeps the first manager as the instance and destroys later ones, whose OnDestroy leaves the
 * first one's registration alone.
 */
#include "game/ui/RuntimeButtonManager.h"

#include "engine/core/GameObject.h"

RuntimeButtonManager* RuntimeButtonManager::instance = nullptr;

void RuntimeButtonManager::Awake()
{
    if (instance && instance != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
}

void RuntimeButtonManager::OnDestroy()
{
    if (instance == this) instance = nullptr;
}
