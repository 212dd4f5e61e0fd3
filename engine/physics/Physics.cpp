/*
 * Casts rays by testing the enabled colliders one by one. The other queries all end in RaycastAll,
 * which filters, collects and sorts the hits; the screen and pointer versions first turn a pixel
 * position into a ray through the camera.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"

namespace engine {

Transform* RaycastHit::transform() const
{
    Collider* c = collider.get();
    return c ? c->transform() : nullptr;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers)
{
    std::vector<RaycastHit> hits;
    // Works on a copy, so the walk doesn't depend on the registry staying unchanged.
    std::vector<Collider*> colliders = Collider::Active();
    for (Collider* c : colliders) {
        GameObject* go = c->gameObject();
        if (!go || !c->isActiveAndEnabled() || !Layers::InMask(go->layer(), layerMask)) continue;
        if (c->isTrigger && triggers == QueryTriggerInteraction::Ignore) continue;
        RaycastHit h;
        if (!c->IntersectRay(ray, maxDistance, &h.distance, &h.normal)) continue;
        h.collider = c;
        h.point = ray.GetPoint(h.distance);
        hits.push_back(h);
    }
    // A stable sort keeps equal distances in the order the colliders were enabled, which decides
    // ties in Raycast.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit* hit, float maxDistance, int layerMask, QueryTriggerInteraction triggers)
{
    auto hits = RaycastAll(ray, maxDistance, layerMask, triggers);
    if (hits.empty()) return false;
    // Written on a hit alone; after a miss the caller's struct keeps its old contents.
    if (hit) *hit = hits.front();
    return true;
}

bool Physics::RaycastFromScreen(const Camera& camera, Vector2 screenPoint, RaycastHit* hit, float maxDistance, int layerMask)
{
    Ray ray = camera.ScreenPointToRay(screenPoint);
    // Limits the reach to the depth between the clip planes: near 0.3 and far 1000 allow at most
    // 999.7, even with the infinite default.
    float far = camera.farClipPlane - camera.nearClipPlane;
    return Raycast(ray, hit, std::min(maxDistance, far), layerMask);
}

bool Physics::RaycastPointer(const Camera& camera, const PointerEvent& event, RaycastHit* hit, float maxDistance,
                             int layerMask)
{
    if (event.usedByUi) return false;
    return RaycastFromScreen(camera, event.position, hit, maxDistance, layerMask);
}

bool Physics::RaycastTap(const Camera& camera, RaycastHit* hit, float maxDistance, int layerMask)
{
    // The first Down event decides the result. If the UI used it, the answer is false and later
    // presses are not tried.
    for (const PointerEvent& e : Input::Events()) {
        if (e.phase != PointerPhase::Down) continue;
        if (e.usedByUi) return false;
        return RaycastFromScreen(camera, e.position, hit, maxDistance, layerMask);
    }
    return false;
}

} // namespace engine
