#pragma once
// Ray casts against the active colliders, and the tap helper that sends a
// screen point through a camera into the world. A pointer event that the UI
// used never reaches the world: UI under the pointer wins.

#include <limits>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ray.h"
#include "engine/render/Layers.h"

namespace engine {

class Camera;
class Collider;
class Transform;

enum class QueryTriggerInteraction { Collide, Ignore };

struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Transform* transform() const;
};

class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The nearest hit on the given layers; ties go to the collider enabled first.
    // By default the "Ignore Raycast" layer is passed through.
    static bool Raycast(const Ray& ray, RaycastHit* hit, float maxDistance = Infinity,
                        int layerMask = Layers::DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              int layerMask = Layers::DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Through a screen point (pixels, origin bottom left) of the camera.
    static bool RaycastFromScreen(const Camera& camera, Vector2 screenPoint, RaycastHit* hit,
                                  float maxDistance = Infinity, int layerMask = Layers::DefaultRaycastLayers);
    // A pointer event into the world; false at once when the UI used the event.
    static bool RaycastPointer(const Camera& camera, const PointerEvent& event, RaycastHit* hit,
                               float maxDistance = Infinity, int layerMask = Layers::DefaultRaycastLayers);
    // The first press of this frame that the UI did not use, cast into the world.
    static bool RaycastTap(const Camera& camera, RaycastHit* hit, float maxDistance = Infinity,
                           int layerMask = Layers::DefaultRaycastLayers);
};

} // namespace engine
