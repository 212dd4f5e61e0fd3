#pragma once
// Spins its object about its own z axis by `speed` degrees every frame (per
// frame, not per second: the authored speeds assume it).

#include "engine/core/Component.h"

class Rotatefan : public engine::Component {
public:
    void Update() override;

    float speed = 5;
};
