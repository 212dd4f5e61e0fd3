/*
 * Plays a timed blend from one object's pose to another's as a routine. The start pose and
 * duration are read once, the target's pose is read again each frame, and a final copy removes
 * what the blend leaves over.
 */
#include "game/animation/AnimateToTransform.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

engine::Routine BlendTo(engine::Ref<AnimateToTransform> self, engine::Ref<engine::GameObject> target)
{
    using engine::Quaternion;
    using engine::Vector3;
    if (!self || !self->AnimatedTransform || !target) co_return;
    // Kept in a local so that assigning AnimatedTransform during the blend does not switch objects
    // halfway.
    engine::Ref<engine::GameObject> moved = self->AnimatedTransform;
    const float inTime = self->inTime;
    const Vector3 startPosition = moved->transform()->position();
    const Quaternion startRotation = moved->transform()->rotation();
    const Vector3 startScale = moved->transform()->localScale();
    float t = 0;
    // A duration of zero or less skips the loop, so the division below never sees it and the copy
    // happens at once.
    while (t < inTime) {
        if (!moved || !target) co_return;
        t += engine::Time::deltaTime();
        const float s = engine::Mathf::SmoothStep(0.0f, 1.0f, t / inTime);
        engine::Transform* to = target->transform();
        moved->transform()->SetPosition(Vector3::Lerp(startPosition, to->position(), s));
        moved->transform()->SetRotation(Quaternion::Lerp(startRotation, to->rotation(), s));
        moved->transform()->SetLocalScale(Vector3::Lerp(startScale, to->localScale(), s));
        co_await engine::NextFrame();
    }
    // Either object may have been destroyed during the last wait, so the loop's check is repeated.
    if (!moved || !target) co_return;
    moved->transform()->SetPosition(target->transform()->position());
    moved->transform()->SetRotation(target->transform()->rotation());
    moved->transform()->SetLocalScale(target->transform()->localScale());
    co_await engine::NextFrame();
}

} // namespace

engine::Routine AnimateToTransform::AnimateTransformTo(engine::GameObject* GoToTransform)
{
    return BlendTo(engine::Ref<AnimateToTransform>(this), engine::Ref<engine::GameObject>(GoToTransform));
}
