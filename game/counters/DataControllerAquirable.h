#pragma once
// An on-screen counter that may carry a buy-more button: once created, the
// button runs the counter's own buy-more action and the click sound.

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/counters/DataController.h"

class DataControllerAquirable : public DataController {
public:
    engine::Ref<engine::Button> BuyMoreButton;  // may be absent

    virtual void SetBuyMoreButtonEvent() = 0;
    void ShowHideAquirableButton(bool show);

    void Awake() override;
    // Awake does it; a builder that sets the button after the display woke calls it again.
    void BindBuyMoreButton();
};
