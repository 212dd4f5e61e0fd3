/*
 * Hands both counter calls to shared list helpers, giving each this manager's own
 * ConnectedControllers, so linking and showing work on the same list.
 */
#include "game/pawnshop/PawnShopPawnPeopleManager.h"

#include "game/counters/DataControllerList.h"

void PawnShopPawnPeopleManager::ConnectController(DataController* dataController, bool Disconect)
{
    ConnectControllerInList(ConnectedControllers, dataController, Disconect);
}

void PawnShopPawnPeopleManager::ShowText(int OldValue, int NewValue, int MaxValue_, bool JustInitializing, int waitbefore)
{
    ShowTextInList(ConnectedControllers, OldValue, NewValue, MaxValue_, JustInitializing, waitbefore);
}
