/*
 * Turns the press state and the interactable state into a colour on the target graphic. The
 * pointer, switch and enable handlers update that state and then run UpdateTint. LateUpdate runs
 * it again, which picks up changes made elsewhere, such as in a canvas group above.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::SetInteractable(bool on)
{
    interactable_ = on;
    // A control switched off in mid-press must not come back pressed.
    if (!on) pressed_ = false;
    UpdateTint();
}

bool Selectable::IsInteractable() const
{
    return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

RectTransform* Selectable::rectTransform() const
{
    return gameObject() ? dynamic_cast<RectTransform*>(gameObject()->transform()) : nullptr;
}

void Selectable::OnPointerDown(PointerEventData&)
{
    if (!IsInteractable()) return;
    pressed_ = true;
    UpdateTint();
}

void Selectable::OnPointerUp(PointerEventData&)
{
    pressed_ = false;
    UpdateTint();
}

void Selectable::LateUpdate() { UpdateTint(); }

void Selectable::OnEnable() { UpdateTint(); }

void Selectable::OnDisable()
{
    pressed_ = false;
    // White is the neutral tint, so the graphic returns to its own colour.
    if (Graphic* g = targetGraphic.get(); g && tintTargetGraphic) g->stateTint = Color::white();
}

void Selectable::UpdateTint()
{
    Graphic* g = targetGraphic.get();
    if (!g || !tintTargetGraphic) return;
    if (!IsInteractable())
        g->stateTint = colors.disabled;
    else if (pressed_)
        g->stateTint = colors.pressed;
    else
        g->stateTint = colors.normal;
}

} // namespace engine
