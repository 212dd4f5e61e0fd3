/*
 * Ties the stored energy count to its displays: the base class changes the number under
 * energyManager, then calls ShowText here to pass it on.
 */
#pragma once
// The energy counter.

#include <vector>

#include "game/core/DataManagerAbstract.h"

class EnergyManager : public DataManagerAbstract {
public:
    DataManagersTypes ManagerType() const override { return DataManagersTypes::energyManager; }
    void ConnectController(DataController* dataController, bool Disconect) override;
    void ShowText(int OldValue, int NewValue, int MaxValue_, bool JustInitializing, int waitbefore) override;

    std::vector<DataController*> ConnectedControllers;
};
