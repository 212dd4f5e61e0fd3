#pragma once
// A counter display with an optional buy-more button beside it: the button's
// handlers are the display's own (what buying more of it opens) and a click.

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/counters/DataController.h"

class DataControllerAquirable : public DataController {
public:
    engine::Ref<engine::Button> BuyMoreButton;

    void Awake() override;
    // Awake does it; a builder that sets the button after the display woke calls it again.
    void BindBuyMoreButton();
    virtual void SetBuyMoreButtonEvent() {}
    void ShowHideAquirableButton(bool show);
};
