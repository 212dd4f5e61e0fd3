#pragma once
// Registers a game scene's main camera with the scene switch, so the overlay
// can be stacked on it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

class AddCamera : public engine::Component {
public:
    engine::Ref<engine::Camera> SceneCam;

    void Start() override;
};
