#pragma once
// Blends an object's world position, rotation and local scale onto another
// object's over inTime seconds of game time with a smoothstep, then copies
// them exactly. Follows the target if it moves meanwhile.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class AnimateToTransform : public engine::Component {
public:
    engine::Routine AnimateTransformTo(engine::GameObject* GoToTransform);

    engine::Ref<engine::GameObject> AnimatedTransform;
    engine::Ref<engine::GameObject> FromTransform;  // editor notes; not read
    engine::Ref<engine::GameObject> ToTransfrom;    // editor notes; not read
    float inTime = 1;
};
