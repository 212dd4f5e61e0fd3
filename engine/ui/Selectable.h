#pragma once
// Base of the controls: the interactable switch, the press state, and a colour
// tint on the target graphic that shows normal, pressed and disabled states.
// A control takes input only when it is interactable, enabled, active and no
// canvas group above it is non-interactable.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Graphic;
class RectTransform;

struct ColorBlock {
    Color normal = Color::white();
    Color pressed{0.78431374f, 0.78431374f, 0.78431374f, 1};
    Color disabled{0.78431374f, 0.78431374f, 0.78431374f, 0.5f};
};

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    bool tintTargetGraphic = true;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable here and now, canvas groups included.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    RectTransform* rectTransform() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void UpdateTint();
    bool interactable_ = true;
    bool pressed_ = false;
};

} // namespace engine
