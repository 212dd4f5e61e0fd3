#pragma once
// Lets a tap on the tutorial's focus hole reach the highlighted control
// below: pointer down, up and click are sent on to the target when it lies
// under the pointer.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

class PassTruClicks : public engine::Component,
                      public engine::PointerDownHandler,
                      public engine::PointerUpHandler,
                      public engine::PointerClickHandler,
                      public engine::BeginDragHandler,
                      public engine::DragHandler,
                      public engine::EndDragHandler,
                      public engine::PointerForwarder {
public:
    bool Enabled = true;
    engine::Ref<engine::GameObject> newTarget;

    void SetTarget(engine::GameObject* Terget) { newTarget = Terget; }

    void OnPointerDown(engine::PointerEventData& e) override { Forward(engine::PointerEventKind::Down, e); }
    void OnPointerUp(engine::PointerEventData& e) override { Forward(engine::PointerEventKind::Up, e); }
    void OnPointerClick(engine::PointerEventData& e) override { Forward(engine::PointerEventKind::Click, e); }
    engine::GameObject* forwardTarget() const override { return Enabled ? newTarget.get() : nullptr; }
    // Drags stay here: the hole is for taps.
    void OnBeginDrag(engine::PointerEventData&) override {}
    void OnDrag(engine::PointerEventData&) override {}
    void OnEndDrag(engine::PointerEventData&) override {}

private:
    void Forward(engine::PointerEventKind kind, engine::PointerEventData& e);
};
