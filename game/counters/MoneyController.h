#pragma once
// The money display.

#include "game/counters/DataController.h"

class MoneyController : public DataController {
public:
    DataManagersTypes ConnectTo() const override { return DataManagersTypes::moneyManager; }
};
