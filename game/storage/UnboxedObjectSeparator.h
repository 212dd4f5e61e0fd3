#pragma once
// The translucent plane at the near face of a unit's pile. At rest it is fully
// transparent and lets taps through to the items behind it; shown, it dims
// what lies in front of the pile and stops taps.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/MeshRenderer.h"

class UnboxedObjectSeparator : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> myRenderer;
    std::string RaycastPassTruLayer = "Ignore Raycast";
    std::string RaycastBlockingLayer = "Default";

    void ResetMaterialAndRaycast();
    engine::Routine ShowSeparator();
    engine::Routine HideSeparator();
    engine::Routine ChangeAlpha(float alphaValue, float inTime);
    void TestStarAlpha();
    void TestHideAlpha();

    float Alpha() const;

    // The plane and its collider under parent, width x height, on the pass-through layer.
    static UnboxedObjectSeparator* Create(engine::Transform* parent, float width, float height, engine::Color colour);

private:
    void SetLayer(const std::string& name);
    void SetAlpha(float alpha);
};
