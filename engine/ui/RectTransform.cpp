/*
 * Turns anchors, pivot, anchored position and size delta into a cached rectangle and a matching
 * local position. The setters change those values and end in Recalculate, which reads the parent's
 * cached rectangle, stores its own, moves the transform and then descends to the children. Moves
 * made from outside come back through OnTransformChanged, which derives the anchored position from
 * them; syncing_ keeps the two directions apart. Size changes are reported separately, when
 * NotifyResizeIfChanged is called.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
Vector2 LerpEach(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
} // namespace

// Null for a root and also for a parent with a plain Transform; callers then count the parent as a
// zero-sized rectangle at the origin.
RectTransform* RectTransform::parentRect() const { return dynamic_cast<RectTransform*>(parent()); }

// The point anchored_ is measured from, in the parent's space. With a parent spanning -100 to 100,
// anchors 0 and 1 and pivot 0.25 it is -50. It reads the parent's cached rect_, so a parent must
// be recalculated before its children.
Vector2 RectTransform::AnchorReference() const
{
    RectTransform* p = parentRect();
    if (!p) return {0, 0};
    const Rect& pr = p->rect_;
    return pr.min() + Vector2::Scale(pr.size(), LerpEach(anchorMin_, anchorMax_, pivot_));
}

void RectTransform::SyncLocalPosition()
{
    Vector2 ref = AnchorReference();
    Vector3 lp = localPosition();
    Vector3 want(ref.x + anchored_.x, ref.y + anchored_.y, lp.z);
    if (!(want == lp)) {
        // While this is set OnTransformChanged leaves anchored_ alone; otherwise it would derive
        // it back from our own move.
        syncing_ = true;
        SetLocalPosition(want);
        syncing_ = false;
    }
    syncedLocal_ = want;
}

void RectTransform::Recalculate()
{
    RectTransform* p = parentRect();
    syncedParent_ = gameObject() ? gameObject()->parent() : nullptr;
    Vector2 ps = p ? p->rect_.size() : Vector2{0, 0};
    // The anchors give a share of the parent and sizeDelta_ adds to it: parent 200, anchors 0.25
    // to 0.75 and delta -20 give 80.
    Vector2 size = Vector2::Scale(ps, anchorMax_ - anchorMin_) + sizeDelta_;
    Rect r(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
    bool changed = !(r == rect_);
    rect_ = r;
    SyncLocalPosition();
    // Children depend only on rect_, so they are skipped when it stays equal. A pivot change
    // counts too, as it shifts the rectangle's origin.
    if (changed && gameObject())
        for (const auto& ch : gameObject()->children())
            if (auto* rt = dynamic_cast<RectTransform*>(ch->transform())) rt->Recalculate();
    UiSystem::MarkLayoutDirty();
}

void RectTransform::Apply() { Recalculate(); }

// sizeDelta_ and anchored_ are kept, so the rectangle itself changes: under a 200 wide parent,
// moving the minimum from 0.5 to 0 adds 100 to the width.
void RectTransform::SetAnchorMin(Vector2 v)
{
    anchorMin_ = v;
    Apply();
}

void RectTransform::SetAnchorMax(Vector2 v)
{
    anchorMax_ = v;
    Apply();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max)
{
    anchorMin_ = min;
    anchorMax_ = max;
    Apply();
}

// anchored_ is kept, so the rectangle shifts until its new pivot lies on the old spot.
void RectTransform::SetPivot(Vector2 v)
{
    pivot_ = v;
    Apply();
}

void RectTransform::SetAnchoredPosition(Vector2 v)
{
    anchored_ = v;
    Apply();
}

void RectTransform::SetAnchoredPosition3D(Vector3 v)
{
    anchored_ = {v.x, v.y};
    Vector3 lp = localPosition();
    // Depth is not part of anchored_. It goes straight to the local position, and
    // SyncLocalPosition then preserves it.
    if (lp.z != v.z) {
        syncing_ = true;
        SetLocalPosition({lp.x, lp.y, v.z});
        syncing_ = false;
    }
    Apply();
}

void RectTransform::SetSizeDelta(Vector2 v)
{
    sizeDelta_ = v;
    Apply();
}

// Moves the lower left corner and keeps offsetMax. With pivot 0.5, delta 100 and position 0 the
// offsets are -50 and 50; asking for -30 gives delta 80 and position 10, so the upper one is still
// 50.
void RectTransform::SetOffsetMin(Vector2 v)
{
    Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    anchored_ += Vector2::Scale(offset, Vector2::one() - pivot_);
    Apply();
}

void RectTransform::SetOffsetMax(Vector2 v)
{
    Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    anchored_ += Vector2::Scale(offset, pivot_);
    Apply();
}

void RectTransform::Stretch(float left, float bottom, float right, float top)
{
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    // offsetMin = (left, bottom), offsetMax = (-right, -top)
    sizeDelta_ = {-(left + right), -(bottom + top)};
    // Solves offsetMin for the position: left 10, right 30 and pivot 0.5 give delta -40 and
    // position -10, hence offsets 10 and -30.
    anchored_ = {left + sizeDelta_.x * pivot_.x, bottom + sizeDelta_.y * pivot_.y};
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size)
{
    RectTransform* p = parentRect();
    Vector2 ps = p ? p->rect_.size() : Vector2{0, 0};
    // Takes off what the anchors already give: for size 150 with half of a 200 parent the delta is
    // 50. A later resize of the parent changes the size again.
    Axis(sizeDelta_, axis) = size - AxisOf(ps, axis) * (AxisOf(anchorMax_, axis) - AxisOf(anchorMin_, axis));
    Apply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size)
{
    int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    bool end = edge == RectEdge::Top || edge == RectEdge::Right;
    float anchor = end ? 1.0f : 0.0f;
    Axis(anchorMin_, axis) = anchor;
    Axis(anchorMax_, axis) = anchor;
    Axis(sizeDelta_, axis) = size;
    float pv = AxisOf(pivot_, axis);
    // Places the pivot so that the near edge sits at the inset: top, inset 10, size 40 and pivot
    // 0.5 give -30, with the top edge at -10.
    Axis(anchored_, axis) = end ? -inset - size * (1 - pv) : inset + size * pv;
    Apply();
}

Rect RectTransform::rect() const
{
    const void* p = gameObject() ? gameObject()->parent() : nullptr;
    if (p != syncedParent_) const_cast<RectTransform*>(this)->Recalculate();  // placed without a notice
    return rect_;
}

std::array<Vector3, 4> RectTransform::worldCorners() const
{
    // Must come before the matrix is read, since rect() may recalculate and move the local
    // position.
    Rect r = rect();
    Matrix4x4 m = localToWorldMatrix();
    return {m.MultiplyPoint3x4({r.xMin(), r.yMin(), 0}), m.MultiplyPoint3x4({r.xMin(), r.yMax(), 0}),
            m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0}), m.MultiplyPoint3x4({r.xMax(), r.yMin(), 0})};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const
{
    auto c = worldCorners();
    std::copy(c.begin(), c.end(), out);
}

// The axis-aligned bounds of the corners, so a rotated rectangle gives a larger box than itself.
Rect RectTransform::worldRect() const
{
    auto c = worldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Takes the pixel as a world position, sends a line along world z through it and finds where that
// line meets local z = 0. On failure *local is left untouched.
bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2* local) const
{
    Matrix4x4 inv = worldToLocalMatrix();
    Vector3 o = inv.MultiplyPoint3x4({screenPoint.x, screenPoint.y, 0});
    Vector3 d = inv.MultiplyVector({0, 0, 1});
    if (std::fabs(d.z) < 1e-6f) return false;
    float t = -o.z / d.z;
    *local = {o.x + d.x * t, o.y + d.y * t};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const
{
    Vector2 lp;
    if (!ScreenPointToLocalPoint(screenPoint, &lp)) return false;
    Rect r = rect();
    return lp.x >= r.xMin() && lp.x <= r.xMax() && lp.y >= r.yMin() && lp.y <= r.yMax();
}

// Ids count up from 1 and are not reused after a removal.
int RectTransform::AddResizeListener(std::function<void()> fn)
{
    int id = nextListener_++;
    resizeListeners_.push_back({id, std::move(fn)});
    return id;
}

void RectTransform::RemoveResizeListener(int id)
{
    std::erase_if(resizeListeners_, [id](const Listener& l) { return l.id == id; });
}

bool RectTransform::NotifyResizeIfChanged()
{
    Vector2 s = rect().size();
    if (notified_ && s == notifiedSize_) return false;
    notified_ = true;
    // Stored before the callbacks run, so a nested call with the same size returns at once.
    notifiedSize_ = s;
    GameObject* go = gameObject();
    if (!go) return true;
    // Gathered first because a handler may add or remove components; each reference is checked
    // again before its call.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : go->components())
        if (dynamic_cast<RectResizeHandler*>(c.get())) handlers.emplace_back(c.get());
    for (auto& h : handlers)
        if (Component* c = h.get(); c && c->isActiveAndEnabled())
            dynamic_cast<RectResizeHandler*>(c)->OnRectTransformDimensionsChange();
    // A copy, so listeners can add or remove others while running. One removed during the round
    // still gets this call.
    auto listeners = resizeListeners_;
    for (auto& l : listeners) l.fn();
    return true;
}

void RectTransform::OnTransformChanged()
{
    UiSystem::MarkLayoutDirty();
    if (syncing_) return;
    Vector3 lp = localPosition();
    const void* parentNow = gameObject() ? gameObject()->parent() : nullptr;
    // Re-parented without keeping the world placement: the anchored values stay.
    if (parentNow != syncedParent_ && lp == syncedLocal_) return;
    // An outside move becomes a new anchored position: reference (10, 0) and local (30, 5) give
    // (20, 5). A change of z alone leaves it as it is.
    if (lp.x != syncedLocal_.x || lp.y != syncedLocal_.y) anchored_ = Vector2{lp.x, lp.y} - AnchorReference();
    syncedLocal_ = lp;
}

void RectTransform::OnParentChanged() { Recalculate(); }

void RectTransform::OnEnable() { UiSystem::MarkLayoutDirty(); }

void RectTransform::OnDisable()
{
    UiSystem::MarkLayoutDirty();
    notified_ = false;  // coming back counts as a first layout again
}

} // namespace engine
