/*
 * Keeps the list of enabled colliders and intersects rays with boxes that may be moved, turned and
 * scaled. Colliders enter the list in OnEnable and leave it in OnDisable or on destruction, and
 * ray queries walk it through Active. The box test moves the ray into the box's space, where the
 * faces line up with the axes, then carries the normal back to the world.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"

namespace engine {

namespace {
std::vector<Collider*>& Registry()
{
    static std::vector<Collider*> colliders;
    return colliders;
}
void Unregister(Collider* c)
{
    auto& v = Registry();
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
}
} // namespace

const std::vector<Collider*>& Collider::Active() { return Registry(); }

void Collider::OnEnable()
{
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}

void Collider::OnDisable() { Unregister(this); }

// The list holds raw pointers, so a dying collider must leave it. Removing one that has already
// left does nothing.
Collider::~Collider() { Unregister(this); }

Bounds BoxCollider::bounds() const
{
    Transform* t = transform();
    if (!t) return Bounds(center, size);
    Matrix4x4 m = t->localToWorldMatrix();
    Vector3 h = size * 0.5f;
    Bounds out;
    out.center = m.MultiplyPoint3x4(center);
    // Absolute values add up each turned half-axis's reach: half-sizes of 1 turned 45 degrees
    // about z reach about 1.414 along x and y.
    for (int row = 0; row < 3; ++row)
        out.extents[row] = std::fabs(m.at(row, 0) * h.x) + std::fabs(m.at(row, 1) * h.y) + std::fabs(m.at(row, 2) * h.z);
    return out;
}

bool BoxCollider::IntersectRay(const Ray& ray, float maxDistance, float* distance, Vector3* normal) const
{
    Transform* t = transform();
    if (!t) return false;
    Matrix4x4 toWorld = t->localToWorldMatrix();
    Matrix4x4 toLocal = toWorld.inverse();
    // The ray's parameter is kept through the affine map, so t stays a world distance.
    Vector3 o = toLocal.MultiplyPoint3x4(ray.origin);
    Vector3 d = toLocal.MultiplyVector(ray.direction);
    Vector3 h = Vector3(std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)) * 0.5f;
    Vector3 mn = center - h, mx = center + h;
    // Narrows the span of t in which the ray is between both faces of every axis so far. For a box
    // from -1 to 1 and a ray from x = -5 heading +x, the x faces give 4 and 6, so it enters at 4
    // with normal -x.
    float tEnter = -std::numeric_limits<float>::infinity(), tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0;
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to these faces can't cross them: it misses if it starts outside them,
        // otherwise this axis sets no limit.
        if (std::fabs(d[a]) < 1e-12f) {
            if (o[a] < mn[a] || o[a] > mx[a]) return false;
            continue;
        }
        float t0 = (mn[a] - o[a]) / d[a], t1 = (mx[a] - o[a]) / d[a];
        float sign = -1.0f;  // entering through the min face
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1.0f;
        }
        if (t0 > tEnter) {
            tEnter = t0;
            enterAxis = a;
            enterSign = sign;
        }
        tExit = std::min(tExit, t1);
        if (tEnter > tExit) return false;
    }
    // A negative entry means the ray starts inside the box or has it behind.
    if (enterAxis < 0 || tEnter < 0 || tEnter > maxDistance) return false;
    if (distance) *distance = tEnter;
    if (normal) {
        Vector3 ln;
        ln[enterAxis] = enterSign;
        // Normals go through the inverse transpose.
        Vector3 wn{toLocal.at(0, 0) * ln.x + toLocal.at(1, 0) * ln.y + toLocal.at(2, 0) * ln.z,
                   toLocal.at(0, 1) * ln.x + toLocal.at(1, 1) * ln.y + toLocal.at(2, 1) * ln.z,
                   toLocal.at(0, 2) * ln.x + toLocal.at(1, 2) * ln.y + toLocal.at(2, 2) * ln.z};
        *normal = wn.normalized();
    }
    return true;
}

} // namespace engine
