/*
 * Scrolls content inside a view by changing the content's anchored position. Dragging places it
 * directly from the pointer, and LateUpdate then carries on with inertia, the elastic pull or
 * clamping, and reports changes to listeners. Both rely on viewBounds_ and contentBounds_, which
 * UpdateBounds measures in the view's local space and which must be refreshed after a move or
 * resize before offsets are computed. prevPosition_ is the position last seen, used for drag
 * velocity and for noticing changes.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// Moves towards the target like a critically damped spring, using an approximation of the
// exponential decay that stays stable for long steps. The caller must pass dt above zero, since
// the overshoot branch divides by it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt)
{
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Past the target, so it stops there with zero velocity instead of swinging back.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}
} // namespace

// Falls back to the object's own rectangle when no viewport is set; null if that has a plain
// Transform.
RectTransform* ScrollRect::viewRect() const
{
    if (RectTransform* v = viewport.get()) return v;
    return gameObject() ? dynamic_cast<RectTransform*>(gameObject()->transform()) : nullptr;
}

void ScrollRect::UpdateBounds()
{
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (!view) return;
    Rect vr = view->rect();
    viewBounds_ = {vr.min(), vr.max()};
    if (!c) {
        contentBounds_ = {};
        return;
    }
    // Content corners in the viewport's space.
    auto corners = c->worldCorners();
    Matrix4x4 toView = view->worldToLocalMatrix();
    // Starts inverted so the first corner sets both ends. All four are needed, because a rotated
    // content can have its extremes at any of them.
    Vector2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}, mx = -mn;
    for (const auto& w : corners) {
        Vector3 p = toView.MultiplyPoint3x4(w);
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    // A content smaller than the view counts as the view's size, placed by its pivot.
    Vector2 size = mx - mn, pivot = c->pivot();
    Vector2 excess = viewBounds_.size() - size;
    for (int axis = 0; axis < 2; ++axis)
        if (AxisOf(excess, axis) > 0) {
            // Padding goes where the pivot says: a view of 100 and content of 60 leave 40, and
            // pivot 1 puts all of it below the minimum. Small content therefore rests against its
            // pivot side instead of counting as out of bounds.
            Axis(mn, axis) -= AxisOf(excess, axis) * AxisOf(pivot, axis);
            Axis(mx, axis) += AxisOf(excess, axis) * (1 - AxisOf(pivot, axis));
        }
    contentBounds_ = {mn, mx};
}

// The correction that brings the content back over the view if it were first moved by delta; zero
// when it already covers it. A view from 0 to 100 and content from 20 to 320 give -20. Locked axes
// give zero.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const
{
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 mn = contentBounds_.min + delta, mx = contentBounds_.max + delta;
    if (horizontal) {
        if (mn.x > viewBounds_.min.x)
            offset.x = viewBounds_.min.x - mn.x;
        else if (mx.x < viewBounds_.max.x)
            offset.x = viewBounds_.max.x - mx.x;
    }
    if (vertical) {
        if (mx.y < viewBounds_.max.y)
            offset.y = viewBounds_.max.y - mx.y;
        else if (mn.y > viewBounds_.min.y)
            offset.y = viewBounds_.min.y - mn.y;
    }
    return offset;
}

// Resistance beyond an edge: the result grows ever more slowly and stays below viewSize. An
// overshoot of 100 in a view of 100 gives about 35.5. The sign follows the overshoot.
float ScrollRect::RubberDelta(float over, float viewSize)
{
    if (viewSize <= 0) return 0;
    return (1 - 1 / ((std::fabs(over) * 0.55f / viewSize) + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p)
{
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    // A locked axis keeps its present value, whatever the caller worked out for it.
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (!(p == cur)) {
        c->SetAnchoredPosition(p);
        UpdateBounds();
    }
}

// 0 shows the content's left or bottom end and 1 the right or top end. With content 300, view 100
// and 50 hidden before the view's minimum it is 50 / 200 = 0.25.
Vector2 ScrollRect::normalizedPosition()
{
    UpdateBounds();
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float contentSize = AxisOf(contentBounds_.size(), axis), viewSize = AxisOf(viewBounds_.size(), axis);
        // Nothing is hidden, so the division below would be by zero; the answer is one end or the
        // other.
        if (contentSize <= viewSize) {
            Axis(out, axis) = AxisOf(viewBounds_.min, axis) > AxisOf(contentBounds_.min, axis) ? 1.0f : 0.0f;
            continue;
        }
        Axis(out, axis) = (AxisOf(viewBounds_.min, axis) - AxisOf(contentBounds_.min, axis)) / (contentSize - viewSize);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 value)
{
    RectTransform* c = content.get();
    if (!c) return;
    // Pending layout is settled first, so the bounds are measured with current sizes.
    UiSystem::Get().UpdateLayout();
    UpdateBounds();
    Vector2 pos = c->anchoredPosition();
    bool changed = false;
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
        float hidden = AxisOf(contentBounds_.size(), axis) - AxisOf(viewBounds_.size(), axis);
        // The inverse of normalizedPosition: 0.25 of 200 hidden puts the content's minimum 50
        // before the view's.
        float wantMin = AxisOf(viewBounds_.min, axis) - AxisOf(value, axis) * hidden;
        float delta = wantMin - AxisOf(contentBounds_.min, axis);
        // Tiny differences are ignored, so setting the current value again causes no event.
        if (std::fabs(delta) > 0.01f) {
            Axis(pos, axis) += delta;
            changed = true;
        }
    }
    if (changed) {
        c->SetAnchoredPosition(pos);
        UpdateBounds();
        velocity_ = {};
        onValueChanged.Invoke(normalizedPosition());
    }
    // Recorded after the event, so LateUpdate does not report the same move a second time.
    prevPosition_ = c->anchoredPosition();
    hasPrev_ = true;
}

// A press stops content that is still gliding.
void ScrollRect::OnPointerDown(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e)
{
    RectTransform* view = viewRect();
    if (!isActiveAndEnabled() || !view || !content) return;
    UpdateBounds();
    // The start is kept in the view's space, which does not move along with the content.
    if (!view->ScreenPointToLocalPoint(e.position, &pointerStartLocal_)) return;
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e)
{
    RectTransform* view = viewRect();
    if (!dragging_ || !isActiveAndEnabled() || !view || !content) return;
    Vector2 local;
    if (!view->ScreenPointToLocalPoint(e.position, &local)) return;
    UpdateBounds();
    // Measured from the start of the drag, not from the last event, so the resistance applied
    // below does not build up from one event to the next.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        // The offset has put the content back on the edge; this lets it out again by the damped
        // amount. Pulled 100 too far in a view of 100, it ends about 35.5 past the edge.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

// velocity_ is kept, and LateUpdate goes on from it.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable()
{
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate()
{
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    // Unscaled time, so scrolling does not depend on the game's time scale.
    const float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({0, 0});
    if (!dragging_ && dt > 0 && (!(offset == Vector2{}) || !(velocity_ == Vector2{}))) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // The elastic pull wins over inertia on an axis that is out of bounds; the other axis
            // can still glide.
            if (movementType == MovementType::Elastic && AxisOf(offset, axis) != 0) {
                float speed = AxisOf(velocity_, axis);
                Axis(position, axis) = SmoothDamp(AxisOf(position, axis), AxisOf(position, axis) + AxisOf(offset, axis),
                                                  speed, elasticity, dt);
                // Below one unit per second it counts as stopped, which lets the whole block be
                // skipped once the content is in place.
                if (std::fabs(speed) < 1) speed = 0;
                Axis(velocity_, axis) = speed;
            } else if (inertia) {
                // decelerationRate is the share of speed left after one second, whatever the frame
                // rate: with 0.25, half is left after half a second.
                Axis(velocity_, axis) *= std::pow(decelerationRate, dt);
                if (std::fabs(AxisOf(velocity_, axis)) < 1) Axis(velocity_, axis) = 0;
                Axis(position, axis) += AxisOf(velocity_, axis) * dt;
            } else {
                Axis(velocity_, axis) = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Inertia may have carried the content over an edge, so the new position is corrected
            // before it is set.
            offset = CalculateOffset(position - c->anchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0 && hasPrev_) {
        Vector2 fresh = (c->anchoredPosition() - prevPosition_) / dt;
        // Blended over several frames, so one jerky frame does not decide the speed at release. At
        // dt 0.02 the new value weighs 0.2.
        velocity_ = Vector2::Lerp(velocity_, fresh, dt * 10);
    }
    if (!hasPrev_ || !(c->anchoredPosition() == prevPosition_)) {
        // The first pass only records the position; listeners hear of changes after that.
        if (hasPrev_) onValueChanged.Invoke(normalizedPosition());
        prevPosition_ = c->anchoredPosition();
        hasPrev_ = true;
    }
}

} // namespace engine
