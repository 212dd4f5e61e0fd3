/*
 * Animates the overlay's canvas alpha, hole size and hole position. The routines run on unscaled
 * time, so they go on while the game's clock is slowed or stopped. MoveToTargetAndOpenHole
 * measures its target first, then runs the size and position routines side by side. Without a
 * canvas group or a hole the matching routine ends at once.
 */
#include "game/tutorial/UI_TutorialController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/animation/AnimateCanvasGroupExtensions.h"
#include "game/animation/AnimateRectTransformExtensions.h"

using engine::Ref;
using engine::Routine;
using engine::Vector2;
using engine::Vector3;

namespace {
// Around a framed target, so its edge stays in the light.
constexpr float kFrameMargin = 24.0f;
} // namespace

void UI_TutorialController::ResetCanvasAlpha()
{
    SetInteractable(true);
    if (canvasGroup) canvasGroup->SetAlpha(0);
}

void UI_TutorialController::SetInteractable(bool on)
{
    if (canvasGroup) canvasGroup->SetInteractable(on);
}

void UI_TutorialController::ForwardHoleTapsTo(engine::GameObject* target)
{
    // The graphic takes taps exactly while there is a target, so both are switched here together.
    if (HolePasstruClicks) HolePasstruClicks->SetTarget(target);
    if (HoleGraphic) HoleGraphic->raycastTarget = target != nullptr;
}

void UI_TutorialController::ResetHole(Vector2 newSize)
{
    if (!MovingHole) return;
    const float depth = MovingHole->localPosition().z;
    MovingHole->SetLocalPosition(Vector3(0, 0, depth));
    MovingHole->SetSizeDelta(newSize);
}

Routine UI_TutorialController::FadeInOutCanvas(bool FadeIn, float fadeInOutValue)
{
    Ref<UI_TutorialController> self(this);
    if (!canvasGroup) co_return;
    if (FadeIn) SetInteractable(false);
    auto fade = AnimateCanvasGroupExtensions::AnimateAlpha(canvasGroup.get(), FadeIn ? FadeInCanvasTime : FadeOutCanvasTime,
                                                           fadeInOutValue);
    fade->withUnscaledDeltaTime(true);
    co_await fade->Run();
    // The overlay may be destroyed while the fade runs. After a fade-in it stays not interactive
    // until something else switches it on.
    if (self && !FadeIn) self->SetInteractable(true);
}

Routine UI_TutorialController::OpenCloseHole(Vector3 Size, float intTime)
{
    if (!MovingHole) co_return;
    auto size = AnimateRectTransformExtensions::AnimateRectSize(MovingHole.get(), intTime, Vector3(Size.x, Size.y, 0));
    size->withUnscaledDeltaTime(true);
    co_await size->Run();
}

Routine UI_TutorialController::MoveToTarget(Vector3 position)
{
    if (!MovingHole) co_return;
    auto move = AnimateRectTransformExtensions::AnimatePosition(MovingHole.get(), MoveToTargetTime, position);
    move->withUnscaledDeltaTime(true);
    co_await move->Run();
}

Routine UI_TutorialController::MoveToTargetAndOpenHole(Ref<engine::RectTransform> target, Vector3 Size)
{
    if (!target) co_return;
    const Vector3 position = CentreOf(target.get());
    // Both sides must be zero or less for the target's own size to count. A target of 100 by 40
    // overlay units then gets a hole of 124 by 64; a given size such as 200 by 0 is taken as it
    // stands.
    if (Size.x <= 0 && Size.y <= 0) {
        const Vector2 own = SizeOnOverlay(target.get());
        Size = Vector3(own.x + kFrameMargin, own.y + kFrameMargin, 0);
    }
    // Started together, waited on together.
    engine::RoutineHandle open = StartRoutine(OpenCloseHole(Size, OpenHoleTime));
    engine::RoutineHandle move = StartRoutine(MoveToTarget(position));
    co_await open;
    co_await move;
}

Vector3 UI_TutorialController::CentreOf(const engine::RectTransform* target)
{
    const auto corners = target->worldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre wherever the pivot
    // sits.
    return (corners[0] + corners[2]) * 0.5f;
}

Vector2 UI_TutorialController::SizeOnOverlay(const engine::RectTransform* target) const
{
    const auto* own = dynamic_cast<const engine::RectTransform*>(transform());
    if (!own) return {};
    const engine::Matrix4x4 toLocal = own->worldToLocalMatrix();
    const auto corners = target->worldCorners();
    // Measured in the overlay's local space, so a target under a differently scaled parent still
    // gets a matching size; the absolute values cover a mirrored target.
    const Vector3 a = toLocal.MultiplyPoint3x4(corners[0]), b = toLocal.MultiplyPoint3x4(corners[2]);
    return {std::abs(b.x - a.x), std::abs(b.y - a.y)};
}
