/*
 * Keeps the appraisal count's widgets in ConnectedControllers and leaves joining, leaving and
 * showing a changed count to the shared list helpers.
 */
#include "game/auction/PowerUpShowerApprisal.h"

#include "game/core/DataControllerList.h"

void PowerUpShowerApprisal::ConnectController(DataController* dataController, bool Disconect)
{
    ConnectControllerInList(ConnectedControllers, dataController, Disconect);
}

void PowerUpShowerApprisal::ShowText(int OldValue, int NewValue, int MaxValue_, bool JustInitializing, int waitbefore)
{
    ShowTextInList(ConnectedControllers, OldValue, NewValue, MaxValue_, JustInitializing, waitbefore);
}
