/*
 * Keeps the money displays in one list, which the connect and show calls work through and
 * ParticleToTarget searches for a place to fly coins to.
 */
#pragma once
// The money counter.

#include <vector>

#include "engine/core/Object.h"
#include "game/core/DataManagerAbstract.h"

class MoneyManager : public DataManagerAbstract {
public:
    DataManagersTypes ManagerType() const override { return DataManagersTypes::moneyManager; }
    void ConnectController(DataController* dataController, bool Disconect) override;
    void ShowText(int OldValue, int NewValue, int MaxValue_, bool JustInitializing, int waitbefore) override;

    // Order matters: the first display a player can see becomes the coin target.
    std::vector<engine::Ref<DataController>> ControllerList;
};
