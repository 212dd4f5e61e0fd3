#pragma once
// The diamonds display.

#include "game/counters/DataControllerAquirable.h"

class DiamondsController : public DataControllerAquirable {
public:
    DataManagersTypes ConnectTo() const override { return DataManagersTypes::diamondsManager; }
    // Opens the store on Gems.
    void SetBuyMoreButtonEvent() override;
};
