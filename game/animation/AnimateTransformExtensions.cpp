/*
 * Builds each transform animation from a getter and setter pair: the public functions pick the
 * pair, and AnimateBetween reads the start through the getter and wraps the setter in a lambda.
 * The lambda holds a Ref instead of the raw pointer and resolves it on each write.
 */
#include "game/animation/AnimateTransformExtensions.h"

using engine::Ref;
using engine::Transform;
using engine::Vector3;

namespace {
// From the transform's current value to `to`; a transform gone meanwhile is skipped.
std::shared_ptr<AnimateVector> AnimateBetween(Transform* target, Vector3 (Transform::*get)() const,
                                              void (Transform::*set)(Vector3), Vector3 to, float InTime)
{
    // get and set must name the same property in the same space, or the object would jump when the
    // animation starts. A null target gives a zero start and a setter that does nothing.
    Ref<Transform> ref(target);
    return std::make_shared<AnimateVector>(
        [ref, set](Vector3 v) {
            if (Transform* t = ref.get()) (t->*set)(v);
        },
        target ? (target->*get)() : Vector3{}, to, InTime);
}
} // namespace

std::shared_ptr<AnimateVector> AnimateTransformExtensions::AnimateLocalScale(Transform* target, float InTime, Vector3 to)
{
    return AnimateBetween(target, &Transform::localScale, &Transform::SetLocalScale, to, InTime);
}

std::shared_ptr<AnimateVector> AnimateTransformExtensions::AnimatePosition(Transform* target, float InTime, Vector3 to)
{
    return AnimateBetween(target, &Transform::position, &Transform::SetPosition, to, InTime);
}

std::shared_ptr<AnimateVector> AnimateTransformExtensions::AnimateLocalPosition(Transform* target, float InTime,
                                                                                Vector3 to)
{
    return AnimateBetween(target, &Transform::localPosition, &Transform::SetLocalPosition, to, InTime);
}

// The three angles are interpolated as plain numbers: 350 to 10 passes 180 halfway, and 0 to 720
// makes two full turns.
std::shared_ptr<AnimateVector> AnimateTransformExtensions::AnimateRotation(Transform* target, float InTime,
                                                                           Vector3 toAngles)
{
    return AnimateBetween(target, &Transform::eulerAngles, &Transform::SetEulerAngles, toAngles, InTime);
}

std::shared_ptr<AnimateVector> AnimateTransformExtensions::AnimateLocalRotation(Transform* target, float InTime,
                                                                                Vector3 toAngles)
{
    return AnimateBetween(target, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles, toAngles, InTime);
}
