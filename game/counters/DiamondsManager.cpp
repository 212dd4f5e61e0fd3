/*
 * Keeps the diamond displays as weak handles and hands connecting and showing to the shared list
 * functions, which read the stored number themselves.
 */
#include "game/counters/DiamondsManager.h"

#include "game/counters/DataControllerList.h"

void DiamondsManager::ConnectController(DataController* dataController, bool Disconect)
{
    ConnectControllerInList(*this, ControllerList, dataController, Disconect);
}

void DiamondsManager::ShowText(int OldValue, int /*NewValue*/, int MaxValue_, bool JustInitializing, int waitbefore)
{
    ShowTextInList(*this, ControllerList, OldValue, MaxValue_, JustInitializing, waitbefore);
}
