#pragma once
// A physics body on its object. A kinematic body is moved only by code:
// MovePosition and MoveRotation take effect at the end of the physics step
// they are asked in, after every FixedUpdate of it, so such an object moves in
// step with the physics rather than with the frames. Bodies that fall or
// collide are not simulated: the game only moves kinematic ones.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Rigidbody : public Component {
public:
    Rigidbody() { UseFixedSteps(); }

    bool isKinematic = true;

    Vector3 position() const;
    Quaternion rotation() const;
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void OnPhysicsStep() override;

private:
    bool movePosition_ = false, moveRotation_ = false;
    Vector3 targetPosition_;
    Quaternion targetRotation_ = Quaternion::identity();
};

} // namespace engine
