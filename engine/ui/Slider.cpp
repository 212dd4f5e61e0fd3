/*
 * Keeps one number within a range, turns it into anchors for the fill and the handle, and turns a
 * pointer position back into that number. Value changes go through Set, which clamps, drops
 * unchanged values, moves the visuals and then notifies. Pointer input reaches it by way of
 * UpdateFromPointer and SetNormalizedValue.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Clamp(float v) const
{
    // A range given backwards, such as 10 to 0, still clamps to 0..10.
    v = Mathf::Clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (whole_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify)
{
    v = Clamp(v);
    if (v == value_) return;
    value_ = v;
    // The visuals move first, so a listener finds the slider already in its new state.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const
{
    if (Mathf::Approximately(min_, max_)) return 0;
    return Mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float n) { SetValue(Mathf::LerpUnclamped(min_, max_, Mathf::Clamp01(n))); }

void Slider::SetRange(float min, float max)
{
    min_ = min;
    max_ = max;
    Set(value_, true);
    // Set returns early when the value still fits, yet its fraction may differ: 5 sits at 0.5 in
    // 0..10 but at 0.25 in 0..20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on)
{
    whole_ = on;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(SliderDirection d)
{
    direction_ = d;
    UpdateVisuals();
}

void Slider::OnEnable()
{
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals()
{
    const float n = normalizedValue();
    const int ax = axis();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        // A reversed fill grows from the far end: at n = 0.3 it covers 0.7 to 1.
        if (reversed())
            (ax == 0 ? mn.x : mn.y) = 1 - n;
        else
            (ax == 0 ? mx.x : mx.y) = n;
        fill->SetAnchors(mn, mx);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        const float at = reversed() ? 1 - n : n;
        (ax == 0 ? mn.x : mn.y) = at;
        (ax == 0 ? mx.x : mx.y) = at;
        handle->SetAnchors(mn, mx);
    }
}

void Slider::UpdateFromPointer(Vector2 screenPoint)
{
    // The area the fill or handle moves in: their parent, else the slider.
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.get()) area = h->parentRect();
    if (!area)
        if (RectTransform* f = fillRect.get()) area = f->parentRect();
    if (!area) area = rectTransform();
    if (!area) return;
    Vector2 local;
    if (!area->ScreenPointToLocalPoint(screenPoint, &local)) return;
    Rect r = area->rect();
    const int ax = axis();
    float size = ax == 0 ? r.width : r.height;
    // Guards the division below against a collapsed area.
    if (size <= 0) return;
    float t = Mathf::Clamp01(((ax == 0 ? local.x - r.x : local.y - r.y)) / size);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e)
{
    Selectable::OnPointerDown(e);
    if (IsInteractable()) UpdateFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e)
{
    if (IsInteractable()) UpdateFromPointer(e.position);
}

} // namespace engine
