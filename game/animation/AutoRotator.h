#pragma once
// Swings an object about its y axis between two angles and back, shaped by an
// authored curve, with a period of 2 / speed seconds of game time.
//
// The physics-body mode (RotateRBD) steps only with a physics body; the
// engine has none yet, so in that mode the component leaves the object alone.

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class AutoRotator : public engine::Component {
public:
    void Update() override;
    // The next step starts the swing from the beginning.
    void ResetRotation();

    engine::AnimationCurve myCurve;
    engine::Ref<engine::GameObject> toRotate;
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
