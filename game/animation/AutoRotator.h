#pragma once
// Swings an object about its y axis between two angles and back, shaped by an
// authored curve, with a period of 2 / speed seconds of game time. In the
// physics-body mode (RotateRBD) it steps with the physics and turns the body
// RBD, leaving toRotate alone.

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"

class AutoRotator : public engine::Component {
public:
    AutoRotator() { UseFixedSteps(); }
    void Update() override;
    void FixedUpdate() override;
    // The next step starts the swing from the beginning.
    void ResetRotation();

    engine::AnimationCurve myCurve;
    engine::Ref<engine::GameObject> toRotate;
    engine::Ref<engine::Rigidbody> RBD;
    bool RotateRBD = false;
    float RotateFrom = 0;
    float RotateTo = 0;
    float speed = 1;
    bool AutoRotate = false;
    float elapsedTime = 0;
    bool Started = false;

private:
    void Step(float deltaTime);
};
