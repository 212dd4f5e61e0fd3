#pragma once
// A scroll view: its content rectangle moves inside the viewport when
// dragged, keeps moving with inertia after release, and springs back when
// pulled past its edges (elastic) or stops at them (clamped). The normalised
// position is 0 at the left/bottom end and 1 at the right/top end.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler,
                   public PointerDownHandler {
public:
    Ref<RectTransform> content;
    // The visible area; the scroll view's own rectangle when unset.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    // Share of the velocity kept after one second.
    float decelerationRate = 0.135f;
    UiEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, normalizedPosition().y}); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({normalizedPosition().x, v}); }
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }
    RectTransform* viewRect() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Box {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    static float RubberDelta(float overStretching, float viewSize);

    Box viewBounds_, contentBounds_;
    Vector2 velocity_;
    Vector2 pointerStartLocal_, contentStartPosition_, prevPosition_;
    bool dragging_ = false;
    bool hasPrev_ = false;
};

} // namespace engine
