/*
 * Destroys the owning game object rather than switching it inactive.
 */
#include "game/animation/DeactivateByAnimEvent.h"

#include "engine/core/GameObject.h"

void DeactivateByAnimEvent::Deactivate() { engine::GameObject::Destroy(gameObject()); }
