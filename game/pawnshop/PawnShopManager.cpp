#include "game/pawnshop/PawnShopManager.h"

#include "game/core/DataControllerList.h"

void PawnShopManager::ConnectController(DataController* dataController, bool Disconect)
{
    ConnectControllerInList(ConnectedControllers, dataController, Disconect);
}

void PawnShopManager::ShowText(int OldValue, int NewValue, int MaxValue_, bool JustInitializing, int waitbefore)
{
    ShowTextInList(ConnectedControllers, OldValue, NewValue, MaxValue_, JustInitializing, waitbefore);
}
