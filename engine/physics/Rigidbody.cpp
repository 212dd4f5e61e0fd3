/*
 * Stores requested moves and applies them to the transform in OnPhysicsStep; until then position
 * and rotation return the pending targets, and a repeated request replaces the earlier one.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Transform.h"

namespace engine {

Vector3 Rigidbody::position() const { return movePosition_ ? targetPosition_ : transform()->position(); }

Quaternion Rigidbody::rotation() const { return moveRotation_ ? targetRotation_ : transform()->rotation(); }

void Rigidbody::MovePosition(Vector3 position)
{
    targetPosition_ = position;
    movePosition_ = true;
}

void Rigidbody::MoveRotation(Quaternion rotation)
{
    targetRotation_ = rotation;
    moveRotation_ = true;
}

void Rigidbody::OnPhysicsStep()
{
    if (movePosition_) transform()->SetPosition(targetPosition_);
    if (moveRotation_) transform()->SetRotation(targetRotation_);
    // Cleared so that later steps don't overwrite moves made directly on the transform.
    movePosition_ = moveRotation_ = false;
}

} // namespace engine
