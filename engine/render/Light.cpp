/*
 * Tracks enabled lights in a list of raw pointers and holds the scene-wide ambient and default
 * light values. Enabling adds a light; disabling or destroying removes it, so the list keeps no
 * pointer to a destroyed one.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

namespace {
std::vector<Light*>& Registry()
{
    static std::vector<Light*> lights;
    return lights;
}
void Unregister(Light* l)
{
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), l), r.end());
}
} // namespace

Color RenderSettings::ambientLight{0.35f, 0.35f, 0.35f, 1.0f};
Vector3 RenderSettings::defaultLightDirection = Quaternion::Euler(50.0f, -30.0f, 0.0f) * Vector3::forward();
Color RenderSettings::defaultLightColor{0.9f, 0.9f, 0.85f, 1.0f};

void RenderSettings::Reset()
{
    // Repeats the initial values above; change both together.
    ambientLight = {0.35f, 0.35f, 0.35f, 1.0f};
    defaultLightDirection = Quaternion::Euler(50.0f, -30.0f, 0.0f) * Vector3::forward();
    defaultLightColor = {0.9f, 0.9f, 0.85f, 1.0f};
}

Vector3 Light::direction() const { return transform() ? transform()->forward() : Vector3::forward(); }

const std::vector<Light*>& Light::Active() { return Registry(); }

void Light::OnEnable()
{
    // Guards against a second entry, which would make the light count twice.
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}

void Light::OnDisable() { Unregister(this); }

Light::~Light() { Unregister(this); }

} // namespace engine
