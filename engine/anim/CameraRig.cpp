/*
 * Moves cameras towards a goal worked out from a followed point or from the box around a group.
 * Enabled rigs put themselves on a shared list, and one engine system settles that list in its
 * late update through SettleAll. Settle and SnapToGoal both take the goal from GoalPosition and
 * GoalOrthographicSize, so they differ only in how far they go.
 */
#include "engine/anim/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {
std::vector<CameraRig*>& Rigs()
{
    static std::vector<CameraRig*> rigs;
    return rigs;
}

class RigSystem : public EngineSystem {
public:
    void OnLateUpdate() override { CameraRig::SettleAll(); }
};
} // namespace

void CameraRig::OnEnable()
{
    static RigSystem system;
    if (Engine* e = Engine::Current()) e->AddSystem(&system);
    auto& list = Rigs();
    // A second OnEnable must not list the rig twice, or it would settle twice a frame.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void CameraRig::OnDisable()
{
    auto& list = Rigs();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// The list holds plain pointers, so a rig must leave it before its memory goes, even if it was not
// disabled first.
CameraRig::~CameraRig() { OnDisable(); }

Camera* CameraRig::camera() const { return GetComponent<Camera>(); }

// Returns false and leaves *out alone when the group has no live member. follow joins the box only
// once a member is in it.
bool CameraRig::GroupBounds(Bounds* out) const
{
    bool any = false;
    Vector3 r{memberRadius, memberRadius, memberRadius};
    auto add = [&](const Ref<Transform>& t) {
        if (!t) return;
        Vector3 p = t->position();
        Bounds b(p, r * 2.0f);
        if (!any) *out = b;
        else out->Encapsulate(b);
        any = true;
    };
    for (const auto& m : group) add(m);
    if (any) add(follow);
    return any;
}

Vector3 CameraRig::GoalPosition() const
{
    const Vector3 forward = offset.sqrMagnitude() > 0 ? (-offset).normalized() : Vector3::forward();
    Bounds b;
    Camera* cam = camera();
    if (!GroupBounds(&b)) return follow ? follow->position() + offset : transform()->position();
    if (!cam || cam->orthographic) return b.center + offset;
    // Far enough back that the group's box fits the view's height and width.
    const float aspect = cam->aspect() > 0 ? cam->aspect() : 1.0f;
    const float tanHalf = std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float halfHeight = std::max(b.extents.y, b.extents.x / aspect) * framingPadding;
    // With a 60 degree view tanHalf is about 0.577. A box with extents y 6 and z 1, not wider than
    // the view, and padding 1.1 needs 6.6 / 0.577 + 1, about 12.4, which beats an offset of length
    // 10. A smaller box keeps the offset's distance.
    const float distance = std::max(offset.magnitude(), halfHeight / std::max(tanHalf, 1e-4f) + b.extents.z);
    return b.center - forward * distance;
}

float CameraRig::GoalOrthographicSize() const
{
    Camera* cam = camera();
    Bounds b;
    if (!cam) return 0;
    if (!GroupBounds(&b)) return cam->orthographicSize;
    const float aspect = cam->aspect() > 0 ? cam->aspect() : 1.0f;
    return std::max(b.extents.y, b.extents.x / aspect) * framingPadding;
}

void CameraRig::SnapToGoal()
{
    Transform* t = transform();
    t->SetPosition(GoalPosition());
    if (offset.sqrMagnitude() > 0) t->SetRotation(Quaternion::LookRotation((-offset).normalized()));
    Camera* cam = camera();
    if (cam && cam->orthographic && !group.empty()) cam->orthographicSize = GoalOrthographicSize();
}

void CameraRig::Settle(float dt)
{
    if (damping <= 0 || dt <= 0) {
        SnapToGoal();
        return;
    }
    // Exponential approach: the same path whatever the frame rate.
    const float k = 1.0f - std::exp(-dt / damping);
    // For damping 0.5 and dt 0.1 k is about 0.18; two steps of 0.05 towards a resting goal end at
    // the same place.
    Transform* t = transform();
    t->SetPosition(Vector3::Lerp(t->position(), GoalPosition(), k));
    if (offset.sqrMagnitude() > 0)
        t->SetRotation(Quaternion::Slerp(t->rotation(), Quaternion::LookRotation((-offset).normalized()), k));
    Camera* cam = camera();
    if (cam && cam->orthographic && !group.empty())
        cam->orthographicSize = Mathf::Lerp(cam->orthographicSize, GoalOrthographicSize(), k);
}

void CameraRig::SettleAll()
{
    // Copied into Refs, so a rig destroyed during the loop reads as null and changes to the live
    // list do not disturb it.
    std::vector<Ref<CameraRig>> rigs(Rigs().begin(), Rigs().end());
    for (auto& r : rigs) {
        CameraRig* rig = r.get();
        if (!rig || !rig->isActiveAndEnabled()) continue;
        rig->Settle(rig->useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
}

} // namespace engine
