#pragma once
// Directional lights and the ambient term. Lit materials are shaded per
// vertex: albedo * (ambient + sum of lights). Ambient stays above zero, and a
// lit channel whose albedo is not zero never comes out as 0, so no lit
// coloured surface renders pure black (the visibility measure counts every
// non-black pixel of an item). With no enabled light in the scene a default
// light from above-left is used.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Light : public Component {
public:
    Color color = Color::white();
    float intensity = 1.0f;

    // The direction the light travels (the object's forward axis).
    Vector3 direction() const;

    // Enabled lights on active objects, in the order they were enabled.
    static const std::vector<Light*>& Active();

    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;
};

class RenderSettings {
public:
    static Color ambientLight;  // kept above zero when used
    static Vector3 defaultLightDirection;
    static Color defaultLightColor;
    static void Reset();
};

} // namespace engine
