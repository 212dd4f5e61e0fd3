#pragma once
// On its first frame drops the z turn of its object. The authored scenes were
// placed with this exact rule, which takes the rotation's x and y quaternion
// components as Euler angles; it is kept as placed.

#include "engine/core/Component.h"

class rotace_z : public engine::Component {
public:
    void Start() override;
};
