/*
 * Builds vector animations for UI rectangles and computes where a rectangle must go to leave
 * another one's area. Moves, turns and scales are passed on to AnimateTransformExtensions;
 * anchored position and size get setters of their own here, which hold a Ref and skip the write
 * once the rectangle is gone. AnimateRect picks a builder by enum value, and AnimateOutOfRect
 * works out a target and then uses AnimatePosition or AnimateAnchoredPosition.
 */
#include "game/animation/AnimateRectTransformExtensions.h"

#include "game/animation/AnimateTransformExtensions.h"

using engine::Rect;
using engine::RectTransform;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

namespace {

// The rectangle's local size scaled by its world scale, centred on its world position.
Rect WorldRect(const RectTransform* r)
{
    // Takes the pivot as the middle and leaves rotation out. A size of 200 by 100 at scale 0.5,
    // placed at (10, 20), becomes 100 by 50 with its minimum corner at (-40, -5).
    const Vector2 size = r->rect().size();
    const Vector3 scale = r->lossyScale();
    const Vector3 at = r->position();
    const float w = size.x * scale.x;
    const float h = size.y * scale.y;
    return Rect(at.x - w / 2.0f, at.y - h / 2.0f, w, h);
}

} // namespace

std::shared_ptr<AnimateVector> AnimateRectTransformExtensions::AnimateLocalScale(RectTransform* rect, float InTime,
                                                                                 Vector3 to)
{
    return AnimateTransformExtensions::AnimateLocalScale(rect, InTime, to);
}

std::shared_ptr<AnimateVector> AnimateRectTransformExtensions::AnimatePosition(RectTransform* rect, float InTime,
                                                                               Vector3 to)
{
    return AnimateTransformExtensions::AnimatePosition(rect, InTime, to);
}

std::shared_ptr<AnimateVector> AnimateRectTransformExtensions::AnimateLocalPosition(RectTransform* rect, float InTime,
                                                                                    Vector3 to)
{
    return AnimateTransformExtensions::AnimateLocalPosition(rect, InTime, to);
}

std::shared_ptr<AnimateVector> AnimateRectTransformExtensions::AnimateRotation(RectTransform* rect, float InTime,
                                                                               Vector3 toAngles)
{
    return AnimateTransformExtensions::AnimateRotation(rect, InTime, toAngles);
}

std::shared_ptr<AnimateVector> AnimateRectTransformExtensions::AnimateLocalRotation(RectTransform* rect, float InTime,
                                                                                    Vector3 toAngles)
{
    return AnimateTransformExtensions::AnimateLocalRotation(rect, InTime, toAngles);
}

// A null rectangle still gives an animation, starting at zero and writing nothing.
std::shared_ptr<AnimateVector> AnimateRectTransformExtensions::AnimateAnchoredPosition(RectTransform* rect,
                                                                                       float InTime, Vector3 to)
{
    Ref<RectTransform> ref(rect);
    return std::make_shared<AnimateVector>(
        [ref](Vector3 v) {
            if (RectTransform* r = ref.get()) r->SetAnchoredPosition3D(v);
        },
        rect ? rect->anchoredPosition3D() : Vector3{}, to, InTime);
}

std::shared_ptr<AnimateVector> AnimateRectTransformExtensions::AnimateRectSize(RectTransform* rect, float InTime,
                                                                               Vector3 to)
{
    Ref<RectTransform> ref(rect);
    const Vector2 size = rect ? rect->sizeDelta() : Vector2{};
    return std::make_shared<AnimateVector>(
        [ref](Vector3 v) {
            if (RectTransform* r = ref.get()) r->SetSizeDelta({v.x, v.y});
        },
        Vector3{size.x, size.y, 0}, to, InTime);
}

// For the two rotation types, to holds Euler angles, and for AnimateRectSize it holds a size
// delta.
std::shared_ptr<AnimateVector> AnimateRectTransformExtensions::AnimateRect(RectTransform* rect, RectAnimType type,
                                                                           float InTime, Vector3 to)
{
    switch (type) {
    case RectAnimType::AnimateAnchoredPosition: return AnimateAnchoredPosition(rect, InTime, to);
    case RectAnimType::AnimatePosition: return AnimatePosition(rect, InTime, to);
    case RectAnimType::AnimateLocalPosition: return AnimateLocalPosition(rect, InTime, to);
    case RectAnimType::AnimateRotation: return AnimateRotation(rect, InTime, to);
    case RectAnimType::AnimateLocalRotation: return AnimateLocalRotation(rect, InTime, to);
    case RectAnimType::AnimateLocalScale: return AnimateLocalScale(rect, InTime, to);
    case RectAnimType::AnimateRectSize: return AnimateRectSize(rect, InTime, to);
    }
    return nullptr;
}

// Unlike the single-property builders, this one returns nullptr for a null rectangle, so callers
// must check before chaining. Without HideCornersRect the target stays the current position, and
// the animation runs from a place to itself.
std::shared_ptr<AnimateVector> AnimateRectTransformExtensions::AnimateOutOfRect(RectTransform* rect, float InTime,
                                                                                RectTransform* HideCornersRect,
                                                                                HideAnimTo hideTo, bool UseOffset)
{
    if (!rect) return nullptr;
    if (hideTo == HideAnimTo::GoToBegin) return AnimateAnchoredPosition(rect, InTime, Vector3::zero());

    const Vector3 at = rect->position();
    Vector3 target = at;
    if (HideCornersRect) {
        // Both rectangles are measured in world units, so the distances can be added straight to
        // the world position.
        const Rect a = WorldRect(rect);
        const Rect b = WorldRect(HideCornersRect);
        float d1 = 0, d2 = 0;
        switch (hideTo) {
        // With the moving rectangle at x 100 to 200 and the other at 0 to 400, d1 is 200 and
        // brings the right edge to 0. UseOffset adds a d2 of 100, the old inside gap on that side,
        // giving -200 to -100. If the rectangle already lies beyond the edge, both stay 0 and
        // nothing moves.
        case HideAnimTo::Left:
            if (b.xMin() < a.xMax()) d1 = a.xMax() - b.xMin();
            if (UseOffset && b.xMin() < a.xMin()) d2 = a.xMin() - b.xMin();
            target.x = at.x - d1 - d2;
            break;
        // The same numbers give d1 300, for 400 to 500, and with UseOffset d2 200, for 600 to 700.
        case HideAnimTo::Right:
            if (a.xMin() < b.xMax()) d1 = b.xMax() - a.xMin();
            if (UseOffset && a.xMax() < b.xMax()) d2 = b.xMax() - a.xMax();
            target.x = at.x + d1 + d2;
            break;
        case HideAnimTo::Up:
            if (a.yMin() < b.yMax()) d1 = b.yMax() - a.yMin();
            if (UseOffset && a.yMax() < b.yMax()) d2 = b.yMax() - a.yMax();
            target.y = at.y + d1 + d2;
            break;
        case HideAnimTo::Down:
            if (b.yMin() < a.yMax()) d1 = a.yMax() - b.yMin();
            if (UseOffset && b.yMin() < a.yMin()) d2 = a.yMin() - b.yMin();
            target.y = at.y - d1 - d2;
            break;
        // Handled by the early return above; listed so that the switch names each enumerator.
        case HideAnimTo::GoToBegin: break;
        }
    }
    return AnimatePosition(rect, InTime, target);
}
