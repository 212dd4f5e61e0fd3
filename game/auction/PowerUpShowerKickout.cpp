/*
 * Passes the kick-out count's widget connections and display updates to the shared list helpers,
 * with ConnectedControllers as the list both work on.
 */
#include "game/auction/PowerUpShowerKickout.h"

#include "game/core/DataControllerList.h"

void PowerUpShowerKickout::ConnectController(DataController* dataController, bool Disconect)
{
    ConnectControllerInList(ConnectedControllers, dataController, Disconect);
}

void PowerUpShowerKickout::ShowText(int OldValue, int NewValue, int MaxValue_, bool JustInitializing, int waitbefore)
{
    ShowTextInList(ConnectedControllers, OldValue, NewValue, MaxValue_, JustInitializing, waitbefore);
}
