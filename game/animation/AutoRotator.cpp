#include "game/animation/AutoRotator.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void AutoRotator::Update()
{
    if (!RotateRBD) Step(engine::Time::deltaTime());
}

void AutoRotator::FixedUpdate()
{
    if (RotateRBD) Step(engine::Time::fixedDeltaTime());
}

void AutoRotator::ResetRotation() { Started = true; }

void AutoRotator::Step(float deltaTime)
{
    if (!AutoRotate) return;
    if (Started) {
        elapsedTime = 0;
        Started = false;
    }
    elapsedTime += deltaTime * speed;
    const float r = elapsedTime - 2.0f * std::floor(elapsedTime / 2.0f);
    const float swing = 1.0f - std::fabs(r - 1.0f);
    const float angle = RotateFrom + (RotateTo - RotateFrom) * myCurve.Evaluate(swing);
    // The x and z quaternion components stand in for the Euler angles, as the
    // authored swings were tuned with; an untilted object turns about y only.
    if (RotateRBD) {
        if (!RBD) return;
        const engine::Quaternion q = RBD->rotation();
        RBD->MoveRotation(engine::Quaternion::Euler({q.x, angle, q.z}));
        return;
    }
    if (!toRotate) return;
    engine::Transform* t = toRotate->transform();
    const engine::Quaternion q = t->rotation();
    t->SetEulerAngles({q.x, angle, q.z});
}
