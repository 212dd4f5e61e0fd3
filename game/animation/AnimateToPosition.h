#pragma once
// Moves an object toward a point at a steady speed (game time) and snaps onto
// it once it is within 0.01 in x and y.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class AnimateToPosition : public engine::Component {
public:
    engine::Routine AnimatePositionTo(engine::Vector3 GoToPosition);

    engine::Ref<engine::GameObject> ToAnimate;
    engine::Vector3 FromPosition;  // editor notes; not read
    engine::Vector3 ToPosition;    // editor notes; not read
    float speed = 1;
};
