/*
 * A counter manager that holds raw pointers to its linked controllers and does not own them;
 * linking changes the list that ShowText later passes on.
 */
#pragma once
// Visitors who come to pawn items; also their counter.

#include <vector>

#include "game/core/DataManagerAbstract.h"

class PawnShopPawnPeopleManager : public DataManagerAbstract {
public:
    DataManagersTypes ManagerType() const override { return DataManagersTypes::PawnShopPeople; }
    void ConnectController(DataController* dataController, bool Disconect) override;
    void ShowText(int OldValue, int NewValue, int MaxValue_, bool JustInitializing, int waitbefore) override;

    std::vector<DataController*> ConnectedControllers;
};
