/*
 * Computes world placement by walking up the parent chain on each call, and writes it by
 * converting world values into the parent's space. The hierarchy itself lives in GameObject, so
 * parent, child, sibling and path queries go there and come back as transforms. SetParent joins
 * both sides: it captures the world values, relinks the object, restores the values, notifies the
 * subtree and last lets the Engine activate or deactivate it.
 */
#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Transform* Transform::parent() const
{
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    return p ? p->transform() : nullptr;
}

Matrix4x4 Transform::localToWorldMatrix() const
{
    Matrix4x4 m = localMatrix();
    // Ancestors multiply from the left, so a point passes through the local matrix first and the
    // root's last: under root A and parent B the result is A * B * local.
    for (Transform* p = parent(); p; p = p->parent()) m = p->localMatrix() * m;
    return m;
}

Vector3 Transform::position() const
{
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 pos)
{
    Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(pos) : pos);
}

Quaternion Transform::rotation() const
{
    Quaternion q = localRotation_;
    for (Transform* p = parent(); p; p = p->parent()) q = p->localRotation_ * q;
    return q;
}

void Transform::SetRotation(Quaternion q)
{
    Transform* p = parent();
    SetLocalRotation(p ? Quaternion::Inverse(p->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const
{
    Vector3 s = localScale_;
    // Scales multiply per axis and ignore rotation, so under a rotated parent with uneven scale
    // this only approximates the real matrix.
    for (Transform* p = parent(); p; p = p->parent()) s = Vector3::Scale(p->localScale_, s);
    return s;
}

void Transform::LookAt(Vector3 target, Vector3 worldUp)
{
    Vector3 dir = target - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation stays as it is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    GameObject* go = gameObject();
    if (!go) return;
    GameObject* np = newParent ? newParent->gameObject() : nullptr;
    if (np == go->parent()) return;
    // Meeting this object on the way up means a cycle, and the loops over parent() would then
    // never end.
    for (GameObject* g = np; g; g = g->parent())
        if (g == go) {
            Log::Error(Log::Str("SetParent: '", go->name, "' cannot become a child of its own descendant"));
            return;
        }
    // Must be read before the relink, because these getters walk the current parents.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    bool was = go->activeInHierarchy();
    go->SetParentInternal(np, go->scene());
    if (np && np->constructing()) go->Walk([](GameObject& g) { g.constructing_ = true; });
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
        // World scale 6 under parent scale 2 gives local 3. A zero parent axis keeps the world
        // value instead of dividing by zero.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        SetLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
    } else {
        // The local values stay, but the world placement moved, so the version must still be
        // bumped.
        Changed();
    }
    go->Walk([](GameObject& g) {
        if (g.transform()) g.transform()->OnParentChanged();
    });
    if (go->constructing()) return;
    bool now = go->activeInHierarchy();
    Engine* e = Engine::Current();
    if (!e || was == now) return;
    if (now)
        e->Activate(go);
    else
        e->Deactivate(go, false);
}

size_t Transform::childCount() const { return gameObject() ? gameObject()->childCount() : 0; }

Transform* Transform::GetChild(size_t index) const
{
    GameObject* c = gameObject() ? gameObject()->GetChild(index) : nullptr;
    return c ? c->transform() : nullptr;
}

Transform* Transform::Find(const std::string& path) const
{
    GameObject* c = gameObject() ? gameObject()->Find(path) : nullptr;
    return c ? c->transform() : nullptr;
}

int Transform::GetSiblingIndex() const { return gameObject() ? gameObject()->SiblingIndex() : -1; }

void Transform::SetSiblingIndex(int index)
{
    if (gameObject()) gameObject()->SetSiblingIndex(index);
    Changed();
}

void Transform::SetAsLastSibling()
{
    if (!gameObject()) return;
    GameObject* p = gameObject()->parent();
    size_t n = p ? p->childCount() : gameObject()->scene()->roots().size();
    SetSiblingIndex(static_cast<int>(n) - 1);
}

bool Transform::IsChildOf(const Transform* other) const
{
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent())
        if (t == other) return true;
    return false;
}

Transform* Transform::root() const
{
    const Transform* t = this;
    while (t->parent()) t = t->parent();
    return const_cast<Transform*>(t);
}

} // namespace engine
