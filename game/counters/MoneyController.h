#pragma once
// The money display.

#include "game/counters/DataControllerAquirable.h"

class MoneyController : public DataControllerAquirable {
public:
    DataManagersTypes ConnectTo() const override { return DataManagersTypes::moneyManager; }
    // Opens the store on Money.
    void SetBuyMoreButtonEvent() override;
};
