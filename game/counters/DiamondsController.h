#pragma once
// The diamonds display.

#include "game/core/DataController.h"

class DiamondsController : public DataController {
public:
    DataManagersTypes ConnectTo() const override { return DataManagersTypes::diamondsManager; }
};
