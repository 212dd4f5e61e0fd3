#pragma once
// A button: a click on it runs its click listeners, in the order they were
// added, when it is interactable. Assign a new UiEvent to onClick to replace
// every listener, the scene builder's included.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

using ClickEvent = UiEvent<>;

class Button : public Selectable, public PointerClickHandler {
public:
    ClickEvent onClick;

    void OnPointerClick(PointerEventData& e) override;
    // A click from code; refused like a tap when the button is not interactable.
    bool Press();
};

} // namespace engine
