#pragma once
// Registers the overlay scene's camera with the scene switch.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

class AddOverlay : public engine::Component {
public:
    engine::Ref<engine::Camera> SceneCamera;

    void Start() override;
};
