#pragma once
// Kick-out power-up count.

#include <vector>

#include "game/core/DataManagerAbstract.h"

class PowerUpShowerKickout : public DataManagerAbstract {
public:
    DataManagersTypes ManagerType() const override { return DataManagersTypes::powerUpKickOfShower; }
    void ConnectController(DataController* dataController, bool Disconect) override;
    void ShowText(int OldValue, int NewValue, int MaxValue_, bool JustInitializing, int waitbefore) override;

    std::vector<DataController*> ConnectedControllers;
};
