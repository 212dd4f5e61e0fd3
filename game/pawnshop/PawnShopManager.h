#pragma once
// The pawn shop; also the inventory counter.

#include <vector>

#include "game/core/DataManagerAbstract.h"

class PawnShopManager : public DataManagerAbstract {
public:
    DataManagersTypes ManagerType() const override { return DataManagersTypes::Inventory; }
    void ConnectController(DataController* dataController, bool Disconect) override;
    void ShowText(int OldValue, int NewValue, int MaxValue_, bool JustInitializing, int waitbefore) override;

    std::vector<DataController*> ConnectedControllers;

    // Asked after every level-up sequence.
    virtual void TryEnablePawning() {}
};
