#pragma once
// What the lower layers ask of the pawn shop: its sell and pawn countdowns, the sell-offer
// panel's extra countdown, and a look at whether pawning opens at the player's level.

#include "game/core/services/TimeShowerHost.h"

class PawnShopService : public TimeShowerHost {
public:
    virtual void ConnectVirtualTimeShower(UI_Panel_RemainingTimeShower* timeShower) = 0;
    virtual void DisconnectVirtualTimeShower() = 0;
    virtual void TryEnablePawning() = 0;
};
