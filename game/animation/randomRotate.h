#pragma once
// Tumbles its object by (x, y, z) degrees about its own axes every frame.

#include "engine/core/Component.h"

class randomRotate : public engine::Component {
public:
    void Update() override;

    float x = 0.1f;
    float y = 0.1f;
    float z = 0.1f;
};
