#pragma once
// A value between a minimum and a maximum (0..1 by default), optionally whole
// numbers, shown by a fill rectangle and a handle and changed by pressing or
// dragging along it. Any change to a different value notifies the listeners,
// from code too; SetValueWithoutNotify is for code that must stay silent.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public DragHandler {
public:
    UiEvent<float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Keeps the value inside the new range (notifying when it moves).
    void SetRange(float min, float max);
    bool wholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool on);
    SliderDirection direction() const { return direction_; }
    void SetDirection(SliderDirection d);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEnable() override;

    // Places the fill and the handle for the current value.
    void UpdateVisuals();

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void UpdateFromPointer(Vector2 screenPoint);
    bool reversed() const { return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom; }
    int axis() const { return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1; }

    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
};

} // namespace engine
