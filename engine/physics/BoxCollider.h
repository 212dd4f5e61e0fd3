#pragma once
// Colliders answer ray casts. A box collider is a box in its object's space
// (centre and size, scaled and turned with the object). Disabled colliders and
// colliders on inactive objects are not hit. A trigger receives taps and ray
// casts like a solid box unless the query leaves triggers out.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"

namespace engine {

class Collider : public Component {
public:
    bool isTrigger = false;

    // World-space box around the collider.
    virtual Bounds bounds() const = 0;
    // Distance along the ray to the entry point, with the surface normal; false
    // when the ray misses or starts inside.
    virtual bool IntersectRay(const Ray& ray, float maxDistance, float* distance, Vector3* normal) const = 0;

    // Enabled colliders on active objects, in the order they were enabled.
    static const std::vector<Collider*>& Active();

    void OnEnable() override;
    void OnDisable() override;
    ~Collider() override;
};

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(Vector3 c, Vector3 s, bool trigger = false) : center(c), size(s) { isTrigger = trigger; }

    Vector3 center;
    Vector3 size = Vector3::one();

    Bounds bounds() const override;
    bool IntersectRay(const Ray& ray, float maxDistance, float* distance, Vector3* normal) const override;
};

} // namespace engine
