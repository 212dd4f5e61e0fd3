/*
 * Both methods work on ConnectedControllers through the shared list helpers: one changes which
 * widgets are connected, the other shows them the X-ray count.
 */
#include "game/auction/PowerUpShowerXray.h"

#include "game/core/DataControllerList.h"

void PowerUpShowerXray::ConnectController(DataController* dataController, bool Disconect)
{
    ConnectControllerInList(ConnectedControllers, dataController, Disconect);
}

void PowerUpShowerXray::ShowText(int OldValue, int NewValue, int MaxValue_, bool JustInitializing, int waitbefore)
{
    ShowTextInList(ConnectedControllers, OldValue, NewValue, MaxValue_, JustInitializing, waitbefore);
}
