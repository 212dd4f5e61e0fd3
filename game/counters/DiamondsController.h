#pragma once
// The diamonds display.

#include "game/counters/DataController.h"

class DiamondsController : public DataController {
public:
    DataManagersTypes ConnectTo() const override { return DataManagersTypes::diamondsManager; }
};
