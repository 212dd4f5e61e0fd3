/*
 * Leaves both connecting and showing to the shared list functions, which work on
 * ConnectedControllers and tell each display of a change.
 */
#include "game/core/EnergyManager.h"

#include "game/core/DataControllerList.h"

void EnergyManager::ConnectController(DataController* dataController, bool Disconect)
{
    ConnectControllerInList(ConnectedControllers, dataController, Disconect);
}

void EnergyManager::ShowText(int OldValue, int NewValue, int MaxValue_, bool JustInitializing, int waitbefore)
{
    ShowTextInList(ConnectedControllers, OldValue, NewValue, MaxValue_, JustInitializing, waitbefore);
}
