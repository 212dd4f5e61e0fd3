#pragma once
// X-ray power-up count.

#include <vector>

#include "game/core/DataManagerAbstract.h"

class PowerUpShowerXray : public DataManagerAbstract {
public:
    DataManagersTypes ManagerType() const override { return DataManagersTypes::powerUpXrayShower; }
    void ConnectController(DataController* dataController, bool Disconect) override;
    void ShowText(int OldValue, int NewValue, int MaxValue_, bool JustInitializing, int waitbefore) override;

    std::vector<DataController*> ConnectedControllers;
};
