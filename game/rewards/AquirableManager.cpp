#include "game/rewards/AquirableManager.h"

#include "engine/core/GameObject.h"

AquirableManager* AquirableManager::instance = nullptr;

void AquirableManager::AwakeInitialize()
{
    if (!instance) {
        instance = this;
        return;
    }
    if (instance != this) engine::GameObject::Destroy(gameObject());
}

void AquirableManager::OnDestroy()
{
    if (instance == this) instance = nullptr;
}
