#pragma once
// Small scene components of the screens: a per-platform visibility switch,
// an object kept upright, a camera switched off at start and a marker on
// text entries.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

class IOSvsAndroid_Visible : public engine::Component {
public:
    bool Android = true;  // the game ships for Android only
    void Awake() override;
};

class RemoveChildRotation : public engine::Component {
public:
    void LateUpdate() override;
};

class DisableCamara : public engine::Component {
public:
    engine::Ref<engine::Camera> myCamera;
    void Awake() override;
};

class InputStringLimit : public engine::Component {};
