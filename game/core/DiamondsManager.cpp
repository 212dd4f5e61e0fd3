#include "game/core/DiamondsManager.h"

#include "game/core/DataControllerList.h"

void DiamondsManager::ConnectController(DataController* dataController, bool Disconect)
{
    ConnectControllerInList(ConnectedControllers, dataController, Disconect);
}

void DiamondsManager::ShowText(int OldValue, int NewValue, int MaxValue_, bool JustInitializing, int waitbefore)
{
    ShowTextInList(ConnectedControllers, OldValue, NewValue, MaxValue_, JustInitializing, waitbefore);
}
