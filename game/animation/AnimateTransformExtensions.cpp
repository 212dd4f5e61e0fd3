#include "game/animation/AnimateTransformExtensions.h"

using engine::Ref;
using engine::Transform;
using engine::Vector3;

namespace {
Vector3 Read(Transform* t, Vector3 (Transform::*get)() const) { return t ? (t->*get)() : Vector3{}; }
} // namespace

std::shared_ptr<AnimateVector> AnimateTransformExtensions::AnimateLocalScale(Transform* target, float InTime, Vector3 to)
{
    Ref<Transform> ref(target);
    return std::make_shared<AnimateVector>(
        [ref](Vector3 v) {
            if (Transform* t = ref.get()) t->SetLocalScale(v);
        },
        Read(target, &Transform::localScale), to, InTime);
}

std::shared_ptr<AnimateVector> AnimateTransformExtensions::AnimatePosition(Transform* target, float InTime, Vector3 to)
{
    Ref<Transform> ref(target);
    return std::make_shared<AnimateVector>(
        [ref](Vector3 v) {
            if (Transform* t = ref.get()) t->SetPosition(v);
        },
        Read(target, &Transform::position), to, InTime);
}

std::shared_ptr<AnimateVector> AnimateTransformExtensions::AnimateLocalPosition(Transform* target, float InTime,
                                                                                Vector3 to)
{
    Ref<Transform> ref(target);
    return std::make_shared<AnimateVector>(
        [ref](Vector3 v) {
            if (Transform* t = ref.get()) t->SetLocalPosition(v);
        },
        Read(target, &Transform::localPosition), to, InTime);
}

std::shared_ptr<AnimateVector> AnimateTransformExtensions::AnimateRotation(Transform* target, float InTime,
                                                                           Vector3 toAngles)
{
    Ref<Transform> ref(target);
    return std::make_shared<AnimateVector>(
        [ref](Vector3 v) {
            if (Transform* t = ref.get()) t->SetEulerAngles(v);
        },
        Read(target, &Transform::eulerAngles), toAngles, InTime);
}

std::shared_ptr<AnimateVector> AnimateTransformExtensions::AnimateLocalRotation(Transform* target, float InTime,
                                                                                Vector3 toAngles)
{
    Ref<Transform> ref(target);
    return std::make_shared<AnimateVector>(
        [ref](Vector3 v) {
            if (Transform* t = ref.get()) t->SetLocalEulerAngles(v);
        },
        Read(target, &Transform::localEulerAngles), toAngles, InTime);
}
