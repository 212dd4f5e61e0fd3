#pragma once
// Puts one object onto another's world position when called (UI events).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class SnapToPosition : public engine::Component {
public:
    void Snap();

    engine::Ref<engine::GameObject> From;
    engine::Ref<engine::GameObject> To;
};
