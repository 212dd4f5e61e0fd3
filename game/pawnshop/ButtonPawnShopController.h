#pragma once
// The city map's pawn-shop button as the pawn-shop manager sees it: it shows
// the shop's state and plays the shop's opening when the shop unlocks.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/core/records/PawnShopData.h"

class ButtonPawnShopController : public engine::Component {
public:
    PawnShopButtonState ShownState = PawnShopButtonState::DISABLED;

    virtual void ProcessPawnShopState(PawnShopButtonState state) { ShownState = state; }
    // The button's own show of the shop opening; ends at once here.
    virtual engine::Routine TurnOnPawnShop();
};
