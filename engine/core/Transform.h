/*
 * Stores local values and a change counter, and derives the rest. World setters convert their
 * input and end in the local setters, which finish in Changed, so the counter and the
 * OnTransformChanged hook cover both routes. World getters and conversions go through rotation()
 * or localToWorldMatrix(), so their cost grows with the depth of the hierarchy.
 */
#pragma once
// Position, rotation and scale of an object relative to its parent. World
// values are computed from the hierarchy on demand, so they are right at once
// after any change.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Without a GameObject a transform acts as a root: parent() is null and world values equal the
// local ones.
class Transform : public Component {
public:
    Transform() = default;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; Changed(); }
    Quaternion localRotation() const { return localRotation_; }
    // Normalizing on each store keeps rounding errors from building up over repeated Rotate calls.
    void SetLocalRotation(Quaternion q) { localRotation_ = q.normalized(); Changed(); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; Changed(); }

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    Matrix4x4 localMatrix() const { return Matrix4x4::TRS(localPosition_, localRotation_, localScale_); }
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    // The matrix, and for the inverse its inversion too, is computed anew per call, so fetch it
    // once when converting many points.
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    // Uses rotation alone, so position and scale have no effect on a direction.
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    // Multiplying on the right turns about the object's own axes, whereas Translate moves along
    // world axes.
    void Rotate(Vector3 euler) { SetLocalRotation(localRotation_ * Quaternion::Euler(euler)); }
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::up());

    Transform* parent() const;
    // Reparenting keeps the world placement unless worldPositionStays is false.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const;
    Transform* GetChild(size_t index) const;
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;
    Transform* root() const;

    // Bumped on every change of this transform; renderers and layouts use it.
    uint64_t version() const { return version_; }

protected:
    // Runs inside the setter, after the new value and version are in place. A reparent that keeps
    // the world placement calls it three times on this object, before OnParentChanged.
    virtual void OnTransformChanged() {}
    // Called after this object moved to a new parent.
    virtual void OnParentChanged() {}

private:
    friend class GameObject;
    // Touches this transform alone: a moved parent leaves its children's versions unchanged, so a
    // cache of world values must watch the ancestors as well.
    void Changed()
    {
        ++version_;
        OnTransformChanged();
    }
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    uint64_t version_ = 0;
};

} // namespace engine
